#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "binding/value.h"
#include "support/error.h"
#include "support/json_fwd.h"

namespace Game {

// Conversions between script tables and the JSON that the host and the web endpoints speak. Each logs its
// own errors and gives what it has. Main thread only.
class SdkTools {
public:
    // A value that JSON cannot hold, and the keys that lead to it from the outer table, joined by ".".
    class ConversionError : public Support::Error {
    public:
        explicit ConversionError(const std::string& kind) : Error("该类型无法转成JsonData: {}", kind) {}

        std::string field;
    };

    // Runs a chunk and gives all its results; none without a VM or after an error.
    static std::vector<Binding::Value> LuaDoString(std::string_view luaString);

    // Always an object: a list gets the keys "1", "2". Null for no table or an empty one. A value that JSON
    // cannot hold ends the conversion of its table.
    static Support::Json LuaTableToJsonData(const Binding::Table& table);
    static Support::Json ToJsonData(const Binding::Table& table);
    // That value in the form of WriteJson; the empty text for no table or an empty one.
    static std::string LuaTableToJson(const Binding::Table& table);
    static std::string GetJsonText(const Binding::Table& table);
    // Unlike the others it throws a ConversionError for a value that JSON cannot hold. No table gives the
    // empty object.
    static Support::Json ToWholeJsonData(const Binding::Table& table);
    // The form that the host expects: ASCII without white space, and 3.0 for the double 3.
    static std::string WriteJson(const Support::Json& value);

    // A new table, or none for null. Without a state it is made in the running VM.
    static Binding::Table JsonToLuaTable(const Support::Json& data, Binding::State* state = nullptr);
    static Binding::Table ToLuaTable(const Support::Json& json, Binding::State* state = nullptr);

    static bool JsonContainsKey(const Support::Json& json, std::string_view key);
    // A member that is no string gives its text form ("5", "True"), and a logged error.
    static std::optional<std::string> GetJsonValue(const Support::Json& json, std::string_view key);
    static bool TryGetValue(const Support::Json& json, std::string_view key, std::string& value);

    // The entry's text form; none for nil.
    static std::optional<std::string> GetTableValue(const Binding::Table& table, std::string_view key);
    static bool TryGetTableValue(const Binding::Table& table, std::string_view key, std::string& value);

    static bool CheckIsJson(std::string_view) { return false; }
};

}  // namespace Game
