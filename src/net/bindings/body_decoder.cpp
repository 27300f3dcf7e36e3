#include <array>

#include "binding/state.h"
#include "net/bindings/body_codec.h"
#include "net/protocol/wire_values.h"
#include "support/text.h"

namespace Game {
namespace {

// For each level: the record, a key, the array and a spare.
constexpr int kStackSlots = 4 * (FieldList::kMaxArrayDepth + 2);

constexpr std::string_view kTempPrefix = "___temptable";
constexpr std::array<std::string_view, FieldList::kMaxArrayDepth> kTempGlobals{
    "___temptable1", "___temptable2", "___temptable3", "___temptable4", "___temptable5",
    "___temptable6", "___temptable7", "___temptable8", "___temptable9", "___temptable10"};

// It sets everything raw, so no script runs while it works, and a guard on the globals does not trip.
class Decoder {
public:
    Decoder(lua_State* lua, Support::ByteReader& reader) : mLua(lua), mReader(reader) {}

    // Makes the table on top of the stack a global; it stays on the stack.
    void Publish(std::string_view name) {
        lua_pushlstring(mLua, name.data(), name.size());
        lua_pushvalue(mLua, -2);
        lua_rawset(mLua, LUA_GLOBALSINDEX);
    }

    // Into the table on top of the stack, which lies inside `depth` arrays.
    void Record(const std::vector<Field>& fields, std::size_t depth) {
        for (const Field& field : fields) {
            lua_pushlstring(mLua, field.Name.data(), field.Name.size());
            if (field.Type == FieldType::Array) {
                Array(field, depth);
            } else {
                PushValue(field.Type);
                lua_rawset(mLua, -3);
            }
        }
    }

private:
    void PushValue(FieldType type) {
        switch (type) {
        case FieldType::Int8:
            return lua_pushnumber(mLua, mReader.Read<std::int8_t>());
        case FieldType::UInt8:
            return lua_pushnumber(mLua, mReader.Read<std::uint8_t>());
        case FieldType::Int16:
            return lua_pushnumber(mLua, mReader.Read<std::int16_t>());
        case FieldType::UInt16:
            return lua_pushnumber(mLua, mReader.Read<std::uint16_t>());
        case FieldType::Int32:
            return lua_pushnumber(mLua, mReader.Read<std::int32_t>());
        case FieldType::UInt32:
            return lua_pushnumber(mLua, mReader.Read<std::uint32_t>());
        case FieldType::String:
            return Binding::Push(mLua, ReadWireString(mReader, mRepaired));
        default:
            return Binding::Push(mLua, ReadWireBytes(mReader));
        }
    }

    // The record and the array's key are on the stack; the key is consumed. Each element is made the
    // temporary global of its depth before it is read, and enters the array once it is whole, so a body
    // that ends inside an array leaves the whole elements in it and the broken one in the global.
    void Array(const Field& field, std::size_t depth) {
        if (depth >= kTempGlobals.size())
            throw Support::FormatError("arrays are nested more than {} deep", kTempGlobals.size());
        const int count = mReader.Read<std::uint16_t>();
        // The count comes from outside: room is made for it only when the bytes left could hold it.
        const bool fits =
            static_cast<std::size_t>(count) * LeastWireSize(field.SubFields) <= mReader.Remaining();
        lua_createtable(mLua, fits ? count : 0, 0);
        lua_insert(mLua, -2);
        lua_pushvalue(mLua, -2);
        lua_rawset(mLua, -4);
        const int array = lua_gettop(mLua);
        for (int index = 1; index <= count; ++index) {
            lua_createtable(mLua, 0, static_cast<int>(field.SubFields.size()));
            Publish(kTempGlobals[depth]);
            try {
                Record(field.SubFields, depth + 1);
            } catch (const Support::FormatError& error) {
                throw Support::FormatError("\"{}\" element {} of {}: {}", field.Name, index, count,
                                           error.what());
            }
            lua_rawseti(mLua, array, index);
        }
        lua_pop(mLua, 1);
    }

    lua_State* mLua;
    Support::ByteReader& mReader;
    std::string mRepaired;
};

// A path below one of the temporary globals goes on at the next depth.
std::size_t DepthOf(std::string_view path) {
    const std::string_view root = path.substr(0, path.find('.'));
    if (!root.starts_with(kTempPrefix))
        return 0;
    return Support::ParseNumber<std::size_t>(root.substr(kTempPrefix.size())).value_or(0);
}

}  // namespace

void DecodeBody(Binding::State& state, std::string_view path, const FieldList& spec,
                Support::ByteReader& reader) {
    const Binding::Table target = state.GetGlobal(path).AsTable();
    const Binding::Scope scope(target, kStackSlots);
    if (!scope)
        throw Support::FormatError("there is no table at \"{}\"", path);
    Decoder(scope.Lua(), reader).Record(spec.Fields, DepthOf(path));
}

void DecodeBodyIntoGlobal(Binding::State& state, std::string_view name, const FieldList& spec,
                          Support::ByteReader& reader) {
    if (const Binding::Scope scope(&state, kStackSlots); scope) {
        lua_createtable(scope.Lua(), 0, static_cast<int>(spec.Fields.size()));
        Decoder decoder(scope.Lua(), reader);
        decoder.Publish(name);
        decoder.Record(spec.Fields, 0);
    }
}

}  // namespace Game
