#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

// The fields of one funnel report, in the order of their first setting.
class LogInfo {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The fields that describe this device and build, behind empty ones for time, signature and step. The
    // first call of an installation chooses and stores the device's id.
    static LogInfo Create();

    // Ignores an empty key.
    void SetByKey(const std::string& key, std::string value);
    std::string GetByKey(std::string_view key) const;

    // key=value&..., without the fields that are empty.
    std::string ToQuery() const;

private:
    Pairs mFields;
};

}  // namespace Game
