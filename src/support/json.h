#pragma once

// Headers that only name Json include support/json_fwd.h.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/json_fwd.h"

namespace Support {

inline constexpr int kMaxJsonDepth = 64;

// Throws FormatError, also for nesting deeper than maxDepth. A byte order mark is skipped.
Json ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);
std::optional<Json> TryParseJson(std::string_view text);

// Meets a document as it is written, one event at a time (the library's SAX interface), so that a member
// named twice is met twice. It may throw to refuse the document.
class JsonEventReader : public nlohmann::json_sax<Json> {
public:
    bool binary(binary_t& /*value*/) final { return true; }  // not in JSON text
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& /*error*/) final;

private:
    friend void ReadJsonEvents(std::string_view text, JsonEventReader& reader, const std::string& cutMessage);

    std::size_t mErrorAt = 0;  // 1 past the end when the text ended too early
};

// Hands the document to `reader`, skipping comments and a byte order mark. A text that is no JSON throws
// FormatError: `cutMessage` when it ends too early, else naming the byte.
void ReadJsonEvents(std::string_view text, JsonEventReader& reader, const std::string& cutMessage);

// On one line unless `indent` is given. Bytes that are not UTF-8 become U+FFFD instead of an error.
std::string ToJsonText(const Json& value, int indent = -1);

// Null when `object` is no object or has no such member.
const Json* FindMember(const Json& object, std::string_view key);

[[noreturn]] void ThrowWrongKind(std::string_view key, const Json& value);

// A member that may be left out or null. Throws FormatError, naming the key, when it is of another kind.
template <class T>
T MemberOr(const Json& object, std::string_view key, T fallback) {
    const Json* member = FindMember(object, key);
    if (!member || member->is_null())
        return fallback;
    try {
        return member->get<T>();
    } catch (const Json::exception&) {
        ThrowWrongKind(key, *member);
    }
}

inline std::string MemberOr(const Json& object, std::string_view key, const char* fallback) {
    return MemberOr<std::string>(object, key, fallback);
}

}  // namespace Support
