#pragma once

#include <string>
#include <vector>

namespace Game {

// The wire forms of a message's values (docs/formats.md).
enum class FieldType { Int8, UInt8, Int16, UInt16, Int32, UInt32, String, Byte, Array };

struct Field {
    std::string Name;  // the value's key in the script table
    FieldType Type = FieldType::Int8;
    std::vector<Field> SubFields;  // of each element of an Array
};

// The layout of one command's body: its values, in order. It never changes once it is loaded.
struct FieldList {
    static constexpr int kMaxArrayDepth = 10;

    std::vector<Field> Fields;
};

}  // namespace Game
