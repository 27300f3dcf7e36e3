#include "patch/manifest/manifest_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <simdjson.h>

#include "support/error.h"
#include "support/paths.h"
#include "support/text.h"

namespace Game {

using Support::FormatError;
namespace ondemand = simdjson::ondemand;

// One pass over the text. Every value is read, also those that nobody asks for, so that a manifest is
// refused for any fault of its JSON, wherever it stands. Depths count the containers that are open around
// a value.
class ManifestJson::Reader {
public:
    Reader(ManifestJson& target, Shape shape) : mTarget(target), mShape(shape) {}

    void Read(std::string_view text, std::size_t roomAfter) {
        try {
            simdjson::padded_string copy;
            simdjson::padded_string_view padded(text.data(), text.size(), text.size() + roomAfter);
            if (roomAfter < simdjson::SIMDJSON_PADDING) {
                copy = simdjson::padded_string(text);
                padded = copy;
            }
            ondemand::parser parser;
            ondemand::document document = parser.iterate(padded);
            if (mShape == Shape::Entries)
                TopEntries(document);
            else
                TopGroups(document);
            if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
                throw FormatError("syntax error: {}", simdjson::error_message(simdjson::TRAILING_CONTENT));
        } catch (const simdjson::simdjson_error& error) {
            // Also raised when the outermost container opens, if the text does not close it at its end.
            if (error.error() == simdjson::INCOMPLETE_ARRAY_OR_OBJECT)
                throw FormatError("Unexpected end when reading Object.");
            throw FormatError("syntax error: {}", error.what());
        }
    }

private:
    static constexpr int kMaxDepth = 6;

    void TopEntries(ondemand::document& document) { Group(document, {}, false); }

    void TopGroups(ondemand::document& document) {
        switch (document.type().value()) {
        case ondemand::json_type::object:
            break;
        case ondemand::json_type::array:
            Unexpected("StartArray");
        default:
            Unexpected(Kind(document));
        }
        ondemand::object top = document.get_object();
        Open();
        for (ondemand::field member : top) {
            const std::string_view name = member.unescaped_key();
            if (mTarget.IsGroup(name))
                Group(member.value(), name, true);
            else
                Member(member.value(), mTarget.TopField(name));
        }
        Close();
    }

    // Where an array of entries belongs. A null there stands for no group, except as the whole text.
    template <class Value>
    void Group(Value& value, std::string_view name, bool mayBeNull) {
        switch (value.type().value()) {
        case ondemand::json_type::array: {
            ondemand::array entries = value.get_array();
            mTarget.BeginGroup(name);
            Open();
            Entries(entries);
            return;
        }
        case ondemand::json_type::object:
            Unexpected("StartObject");
        case ondemand::json_type::null:
            if (mayBeNull) {
                Kind(value);
                return;
            }
            [[fallthrough]];
        default:
            Unexpected(Kind(value));
        }
    }

    // Objects become entries and nulls are passed over; nothing else may stand here.
    void Entries(ondemand::array& entries) {
        for (ondemand::value element : entries) {
            switch (element.type().value()) {
            case ondemand::json_type::object: {
                ondemand::object entry = element.get_object();
                mTarget.BeginEntry();
                Open();
                for (ondemand::field member : entry) {
                    const std::string_view name = member.unescaped_key();
                    Member(member.value(), mTarget.EntryField(name));
                }
                mTarget.EndEntry();
                Close();
                break;
            }
            case ondemand::json_type::null:
                Kind(element);
                break;
            case ondemand::json_type::array:
                Unexpected("StartArray");
            default:
                Unexpected(Kind(element));
            }
        }
        Close();
    }

    // A text goes to `field`, when there is one; any other value is only checked.
    void Member(ondemand::value& value, std::string* field) {
        if (value.type().value() == ondemand::json_type::string) {
            const std::string_view text = value.get_string();
            if (field)
                *field = text;
        } else {
            Ignore(value);
        }
    }

    void Ignore(ondemand::value& value) {
        switch (value.type().value()) {
        case ondemand::json_type::object:
            Open();
            for (ondemand::field member : value.get_object()) {
                static_cast<void>(member.unescaped_key().value());
                Ignore(member.value());
            }
            Close();
            break;
        case ondemand::json_type::array:
            Open();
            for (ondemand::value element : value.get_array())
                Ignore(element);
            Close();
            break;
        default:
            Kind(value);
        }
    }

    // Checks a scalar whole, and names its kind.
    template <class Value>
    static const char* Kind(Value& value) {
        switch (value.type().value()) {
        case ondemand::json_type::string:
            static_cast<void>(value.get_string().value());
            return "String";
        case ondemand::json_type::boolean:
            static_cast<void>(value.get_bool().value());
            return "Boolean";
        case ondemand::json_type::number: {
            ondemand::number number;
            if (value.get_number().get(number) == simdjson::SUCCESS)
                return number.get_number_type() == ondemand::number_type::floating_point_number ? "Float"
                                                                                                : "Integer";
            if (!IsLongInteger(value.raw_json_token()))
                throw simdjson::simdjson_error(simdjson::NUMBER_ERROR);
            return "Float";
        }
        case ondemand::json_type::null:
            if (!value.is_null().value())
                throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
            return "Null";
        default:
            throw simdjson::simdjson_error(simdjson::INCORRECT_TYPE);
        }
    }

    // An integer of more than 64 bits stands for the nearest double, if there is one.
    static bool IsLongInteger(std::string_view token) {
        token = token.substr(0, token.find_last_not_of(" \t\n\r") + 1);
        const std::string_view digits = token.substr(token.starts_with('-') ? 1 : 0);
        if (digits.empty() || digits.front() == '0' ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        double number = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
        return error == std::errc() && end == token.data() + token.size() && std::isfinite(number);
    }

    void Open() {
        if (++mDepth > kMaxDepth)
            throw FormatError("the manifest is nested deeper than {}", kMaxDepth);
    }
    void Close() { --mDepth; }

    [[noreturn]] static void Unexpected(const char* kind) {
        throw FormatError("Unexpected token when converting Object: {}", kind);
    }

    ManifestJson& mTarget;
    const Shape mShape;
    int mDepth = 0;
};

void ManifestJson::Read(std::string_view text, Shape shape, std::size_t roomAfter) {
    static_assert(kRoomAfter >= simdjson::SIMDJSON_PADDING);
    if (text.empty()) {
        text = "{}";
        roomAfter = 0;
    }
    const char* const end = text.data() + text.size() + roomAfter;
    // The client's other JSON documents may begin with a byte order mark and end at a zero byte, and so
    // may a manifest.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    text = text.substr(0, text.find('\0'));
    Reader(*this, shape).Read(text, static_cast<std::size_t>(end - (text.data() + text.size())));
}

void ManifestJson::CheckSafe(std::string_view member, std::string_view text) {
    // Tens of thousands of texts for each manifest: one pass finds out most of what there is to know.
    bool hasControl = false;
    bool hasAngle = false;
    for (const unsigned char c : text) {
        hasControl |= c < 0x20 || c == 0x7F;
        hasAngle |= c == '<';
    }
    if (hasControl || (hasAngle && Support::Contains(text, "<#>")) ||
        (!text.empty() && !Support::IsSafeRelativePath(text)))
        throw FormatError("the {} {:?} is not safe in a manifest", member, text);
}

}  // namespace Game
