/*
 * Converts script tables to JSON and back, and writes JSON as text. Outward, ToJson walks a table
 * recursively with a Conversion that carries the open tables and the error mode, and Write turns
 * the result into text. Inward, JsonToLuaTable and ToScriptValue call each other for nested
 * values, within one VM. The TextForm overloads give the plain text used for keys and single
 * values, which differs from the JSON form: a true flag is "True" in one and "true" in the other.
 */
#include "sdk/sdk_tools.h"

#include <algorithm>
#include <cmath>

#include "binding/state.h"
#include "core/base/log.h"
#include "support/json.h"
#include "support/text.h"

namespace Game {

using Binding::Table;
using Binding::Value;
using Support::Json;

namespace {

std::string TextForm(double number) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", 5.0 gives "5" and
    // 1e20 gives "1E+20".
    return fmt::format("{:.15G}", number);
}

std::string TextForm(bool flag) {
    return flag ? "True" : "False";
}

std::string TextForm(const Value& value) {
    if (const auto number = value.AsNumber())
        return TextForm(*number);
    if (const auto flag = value.AsBool())
        return TextForm(*flag);
    return value.ToText();
}

std::string TextForm(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_float())
        return TextForm(value.get<double>());
    return value.is_boolean() ? TextForm(value.get<bool>()) : SdkTools::WriteJson(value);
}

void WriteString(std::string& out, std::string_view text) {
    // The two lists run in parallel: the newline is at index 2 of the first, and index 2 of the
    // second gives the letter n.
    constexpr std::u32string_view kEscaped = U"\"\\\n\r\t\f\b";
    constexpr std::string_view kEscapes = "\"\\nrtfb";
    const auto writeUnit = [&](std::uint32_t unit) { out += fmt::format("\\u{:04X}", unit); };

    out += '"';
    while (!text.empty()) {
        const char32_t character = Support::TakeCharacter(text);
        if (const std::size_t at = kEscaped.find(character); at != std::u32string_view::npos) {
            out += {'\\', kEscapes[at]};
        } else if (character >= ' ' && character <= '~') {
            out += static_cast<char>(character);
        } else if (character <= 0xFFFF) {
            writeUnit(character);
        } else {
            // Beyond 0xFFFF a character needs a surrogate pair. For U+1F600 the remainder 0xF600
            // shifted by 10 is 0x3D, giving D83D, and the low ten bits, 0x200, give DE00.
            writeUnit(0xD800 + ((character - 0x10000) >> 10));
            writeUnit(0xDC00 + (character & 0x3FF));
        }
    }
    out += '"';
}

std::string WriteDouble(double number) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(number))
        return "null";
    const std::string text = TextForm(number);
    // The fraction keeps a double apart from an integer: "3" becomes "3.0", while "0.5" and
    // "1E+20" stay as they are.
    return text.find_first_of(".E") == std::string::npos ? text + ".0" : text;
}

void Write(std::string& out, const Json& value) {
    if (value.is_structured()) {
        out += value.is_object() ? '{' : '[';
        for (auto item = value.begin(); item != value.end(); ++item) {
            if (item != value.begin())
                out += ',';
            if (value.is_object()) {
                WriteString(out, item.key());
                out += ':';
            }
            Write(out, *item);
        }
        out += value.is_object() ? '}' : ']';
    } else if (value.is_string()) {
        WriteString(out, value.get_ref<const std::string&>());
    } else {
        out += value.is_number_float() ? WriteDouble(value.get<double>()) : value.dump();
    }
}

struct Conversion {
    std::vector<const void*> open;  // the tables that are being converted, outermost first
    bool mustBeWhole = false;
};

Json ToJson(const Table& table, Conversion& conversion);

Json ToJson(const Value& value, Conversion& conversion) {
    if (auto text = value.AsText())
        return std::move(*text);
    if (const auto number = value.AsNumber())
        return *number;
    if (const auto flag = value.AsBool())
        return *flag;
    const Table table = value.AsTable();
    // Refuses three cases: no table, such as nil or a function; nesting at the depth limit; and a
    // table that is still open, as in t.self = t, which would never end. A table reached twice
    // side by side is no cycle and is converted twice.
    if (!table || std::ssize(conversion.open) >= Support::kMaxJsonDepth ||
        std::ranges::count(conversion.open, table.Identity()) > 0)
        throw SdkTools::ConversionError(value.TypeName());
    return ToJson(table, conversion);
}

Json ToJson(const Table& table, Conversion& conversion) {
    Json object = Json::object();
    conversion.open.push_back(table.Identity());
    try {
        for (const auto& [key, value] : table.Entries()) {
            Json member;
            try {
                member = ToJson(value, conversion);
            } catch (SdkTools::ConversionError& error) {
                // With mustBeWhole each table on the way out puts its key in front: in
                // {a={b=print}} the inner one sets "b" and the outer one makes it "a.b".
                error.field = TextForm(key) + (error.field.empty() ? "" : "." + error.field);
                throw;
            }
            // The number 1 and the text "1" share one member name, so whichever comes later
            // replaces the other.
            object[TextForm(key)] = std::move(member);
        }
    } catch (const std::exception& error) {
        // Otherwise the error stops here: this table keeps the members converted so far, and the
        // outer table goes on with its next entry.
        if (conversion.mustBeWhole)
            throw;
        Log::Exception(error);
    }
    conversion.open.pop_back();
    return object;
}

Value ToScriptValue(const Json& value, Binding::State& state) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return value.get<double>();
    if (value.is_boolean())
        return value.get<bool>();
    // Nested tables must come from the same VM as the table that will hold them.
    return SdkTools::JsonToLuaTable(value, &state);
}

}  // namespace

std::vector<Value> SdkTools::LuaDoString(std::string_view luaString) {
    const std::shared_ptr<Binding::State> state = Binding::State::Current();
    if (luaString.empty() || !state)
        return {};
    try {
        return state->DoString(luaString);
    } catch (const std::exception& error) {
        Log::Info("lua doString: {}", luaString);
        Log::Exception(error);
        return {};
    }
}

Json SdkTools::LuaTableToJsonData(const Table& table) {
    Conversion conversion;
    Json object = ToJson(table, conversion);
    // Only the outer table turns into null when empty; an empty table inside it stays {}.
    return object.empty() ? Json() : std::move(object);
}

Json SdkTools::ToJsonData(const Table& table) {
    return LuaTableToJsonData(table);
}

std::string SdkTools::LuaTableToJson(const Table& table) {
    const Json data = LuaTableToJsonData(table);
    return data.is_null() ? "" : WriteJson(data);
}

std::string SdkTools::GetJsonText(const Table& table) {
    return LuaTableToJson(table);
}

Json SdkTools::ToWholeJsonData(const Table& table) {
    Conversion conversion{.mustBeWhole = true};
    return ToJson(table, conversion);
}

std::string SdkTools::WriteJson(const Json& value) {
    std::string text;
    Write(text, value);
    return text;
}

Table SdkTools::JsonToLuaTable(const Json& data, Binding::State* state) {
    // The shared pointer keeps the VM alive until the table is filled.
    const std::shared_ptr<Binding::State> vm = state ? state->shared_from_this() : Binding::State::Current();
    if (data.is_null() || !vm)
        return {};
    Table table;
    // An element or member without content is left out, and said so.
    const auto put = [&](const auto& key, const Json& value) {
        if (value.is_null())
            Log::Error("json解析异常: {}", WriteJson(value));
        else
            table.Set(key, ToScriptValue(value, *vm));
    };
    try {
        table = vm->NewTable();
        if (data.is_array()) {
            // The index counts null elements too, so positions hold: [5,null,7] gives the entries
            // 1 and 3.
            int index = 0;
            for (const Json& element : data)
                put(++index, element);
        } else if (data.is_object()) {
            for (const auto& member : data.items())
                put(member.key(), member.value());
        } else {
            // A bare value still gives a table, with its text at 1: for the number 5 that is "5".
            table.Set(1, TextForm(data));
            Log::Error("json解析异常: {0}", WriteJson(data));
        }
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    return table;
}

Table SdkTools::ToLuaTable(const Json& json, Binding::State* state) {
    return JsonToLuaTable(json, state);
}

bool SdkTools::JsonContainsKey(const Json& json, std::string_view key) {
    return Support::FindMember(json, key) != nullptr;
}

std::optional<std::string> SdkTools::GetJsonValue(const Json& json, std::string_view key) {
    if (!json.is_object() && !json.is_null())
        Log::Exception(Support::FormatError("a JSON {} has no member \"{}\"", json.type_name(), key));
    const Json* member = Support::FindMember(json, key);
    // A null member counts as missing here, although JsonContainsKey finds it.
    if (!member || member->is_null())
        return std::nullopt;
    if (!member->is_string())
        Log::Exception(
            Support::FormatError("the member \"{}\" is a {}, not a string", key, member->type_name()));
    return TextForm(*member);
}

bool SdkTools::TryGetValue(const Json& json, std::string_view key, std::string& value) {
    const std::optional<std::string> found = GetJsonValue(json, key);
    // Overwritten on failure too, so a default set by the caller does not survive.
    value = found.value_or("");
    return found.has_value();
}

std::optional<std::string> SdkTools::GetTableValue(const Table& table, std::string_view key) {
    try {
        if (const Value entry = table.Get(key); !entry.IsNil())
            return TextForm(entry);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    return std::nullopt;
}

bool SdkTools::TryGetTableValue(const Table& table, std::string_view key, std::string& value) {
    const std::optional<std::string> found = GetTableValue(table, key);
    value = found.value_or("");
    return found.has_value();
}

}  // namespace Game
