#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Game {

// A field holds none when the host's message lacked its key.
struct LoginResult {
    using Field = std::optional<std::string>;

    Field uid = "";
    Field userid = "";
    Field username = "";
    Field token = "";
    Field gid = "";
    Field pid = "";
    Field timestamp = "";
    Field extension = "";
    Field unionTag = "";
    Field unionUID = "";
    Field loginResultText = "";  // the host's whole message

    // One object with the members of kLoginResultFields.
    std::string ToJson() const;
};

inline constexpr std::array<std::pair<const char*, LoginResult::Field LoginResult::*>, 11> kLoginResultFields{
    {
        {"uid", &LoginResult::uid},
        {"userid", &LoginResult::userid},
        {"username", &LoginResult::username},
        {"token", &LoginResult::token},
        {"gid", &LoginResult::gid},
        {"pid", &LoginResult::pid},
        {"timestamp", &LoginResult::timestamp},
        {"extension", &LoginResult::extension},
        {"unionTag", &LoginResult::unionTag},
        {"unionUID", &LoginResult::unionUID},
        {"loginResultText", &LoginResult::loginResultText},
    }};

using StringAction = std::function<void(const std::string&)>;
using LoginCallback = std::function<void(std::shared_ptr<LoginResult>)>;

}  // namespace Game
