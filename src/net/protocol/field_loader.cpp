/*
 * Turns a script table of message layouts into FieldList trees. LoadFieldLists walks the commands
 * and gives each layout to ParseMateField, which calls itself for the fields of an array. Faults
 * travel as exceptions and gain the command number on the way out.
 */
#include "net/protocol/field_loader.h"

#include <algorithm>
#include <array>

#include "binding/value.h"

namespace Game {
namespace {

// In the order of FieldType.
constexpr std::array<std::string_view, 9> kTypeNames{"int8",   "uint8",  "int16", "uint16", "int32",
                                                     "uint32", "string", "byte",  "array"};

Binding::Table RequireTable(const Binding::Value& value, std::string_view what) {
    Binding::Table table = value.AsTable();
    if (!table)
        throw Support::FormatError("{} must be a table, not {}", what, value.TypeName());
    return table;
}

// The depth limit also ends a "fields" table that holds itself.
void ParseMateField(std::vector<Field>& fields, const Binding::Table& mate, int depth) {
    // The outermost fields have depth 0, so ten arrays inside one another pass, and the fields of
    // an eleventh throw.
    if (depth > FieldList::kMaxArrayDepth)
        throw Support::FormatError("arrays are nested more than {} deep", FieldList::kMaxArrayDepth);
    for (const auto& pair : mate.Entries()) {
        const Binding::Table entry = RequireTable(pair.second, "a field");
        const auto typeName = entry.Get<std::string>("type");
        const auto* type = std::ranges::find(kTypeNames, typeName);
        if (type == kTypeNames.end())
            throw Support::FormatError("未知的协议类型[{}]，无法处理", typeName);
        const auto name = entry.Get<std::optional<std::string>>("name");
        if (!name)
            throw Support::FormatError("a field of type {} has no name", typeName);
        // The position in kTypeNames becomes the enum value: "uint16" is found at 3, which is
        // FieldType::UInt16. A new type must therefore take the same place in both lists.
        Field field{*name, static_cast<FieldType>(type - kTypeNames.begin())};
        if (field.Type == FieldType::Array)
            ParseMateField(field.SubFields, RequireTable(entry.Get("fields"), "an array's \"fields\""),
                           depth + 1);
        // Added only after its sub-fields have been read, so a fault inside an array leaves the
        // whole array out of the stored list.
        fields.push_back(std::move(field));
    }
}

}  // namespace

void LoadFieldLists(const Binding::Table& commands, const std::function<void(double, FieldList)>& store) {
    for (const auto& pair : RequireTable(commands, "the list of commands").Entries()) {
        const auto cmd = pair.first.AsNumber();
        if (!cmd)
            throw Support::FormatError("a command must be a number, not {}", pair.first.TypeName());
        FieldList list;
        try {
            ParseMateField(list.Fields, RequireTable(pair.second, "a layout"), 0);
        } catch (const std::exception& e) {
            store(*cmd, std::move(list));
            throw Support::FormatError("command {}: {}", *cmd, e.what());
        }
        store(*cmd, std::move(list));
    }
}

}  // namespace Game
