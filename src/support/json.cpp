#include "support/json.h"

#include "support/error.h"

namespace Support {
namespace {

// Copying and printing a tree recurse, so its depth is bounded before it is built.
void CheckDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            inString = !inString;
        else if (inString)
            i += c == '\\' ? 1 : 0;
        else if (c == ']' || c == '}')
            --depth;
        else if ((c == '[' || c == '{') && ++depth > maxDepth)
            throw FormatError("JSON is nested deeper than {}", maxDepth);
    }
}

}  // namespace

Json ParseJson(std::string_view text, int maxDepth) {
    CheckDepth(text, maxDepth);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The library's own message quotes the text, which may hold a secret.
        throw FormatError("invalid JSON at byte {}", error.byte);
    } catch (const Json::exception&) {
        throw FormatError("invalid JSON: a number is out of range");
    }
}

std::optional<Json> TryParseJson(std::string_view text) {
    try {
        return std::optional<Json>(std::in_place, ParseJson(text));
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

bool JsonEventReader::parse_error(std::size_t position, const std::string& /*lastToken*/,
                                  const nlohmann::detail::exception& /*error*/) {
    mErrorAt = position;
    return false;
}

void ReadJsonEvents(std::string_view text, JsonEventReader& reader, const std::string& cutMessage) {
    reader.mErrorAt = 0;
    if (Json::sax_parse(text, &reader, Json::input_format_t::json, true, true))
        return;
    // The library's own message quotes the text, which may hold a secret.
    if (reader.mErrorAt > text.size())
        throw FormatError(cutMessage);
    throw FormatError("invalid JSON at byte {}", reader.mErrorAt);
}

std::string ToJsonText(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

void ThrowWrongKind(std::string_view key, const Json& value) {
    throw FormatError("\"{}\" has a value of the wrong kind ({})", key, value.type_name());
}

}  // namespace Support
