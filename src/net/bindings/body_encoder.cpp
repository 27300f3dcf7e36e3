/*
 * Turns a script table into the bytes of a message body by walking the layout, not the table: the
 * layout sets the order, and keys of a record that it does not name are ignored. Record fetches
 * each field onto the Lua stack, Value picks the wire form by its type, and Array writes a count
 * and calls Record again for each element. Bytes go straight into the caller's buffer, so an error
 * midway leaves the earlier fields in it.
 */
#include "binding/value.h"
#include "net/bindings/body_codec.h"
#include "net/protocol/wire_values.h"

namespace Game {
namespace {

// For each level: the record, the array, the copy of its values, and a key and value of the walk.
constexpr int kStackSlots = 5 * (FieldList::kMaxArrayDepth + 1);

class Encoder {
public:
    Encoder(const Binding::Scope& scope, Support::Bytes& out) : mScope(scope), mLua(scope.Lua()), mOut(out) {}

    // The table on top of the stack.
    void Record(const std::vector<Field>& fields) {
        const int record = lua_gettop(mLua);
        for (const Field& field : fields) {
            Binding::Push(mLua, field.Name);
            lua_rawget(mLua, record);
            if (lua_isnil(mLua, -1)) {  // its metatable may have it
                lua_pushvalue(mLua, record);
                Binding::Push(mLua, field.Name);
                mScope.GetField();
            }
            Value(field);
            // Drops the value and whatever was left above it; Array, for one, leaves its copy of
            // the values on the stack. The next field then starts from the same height.
            lua_settop(mLua, record);
        }
    }

private:
    void Value(const Field& field) {
        switch (field.Type) {
        case FieldType::Int8:
        case FieldType::UInt8:
            // Signed and unsigned kinds share a case because the cast keeps just the low bits: -1
            // and 255 both go out as the byte 0xFF, and 300 as 44, without an error.
            return Integer<std::uint8_t>(field);
        case FieldType::Int16:
        case FieldType::UInt16:
            return Integer<std::uint16_t>(field);
        case FieldType::Int32:
        case FieldType::UInt32:
            return Integer<std::uint32_t>(field);
        case FieldType::String:
            // The exact type is tested because lua_isstring would accept a number too.
            Expect(field, lua_type(mLua, -1) == LUA_TSTRING, "a string");
            return AppendWireCounted<std::uint16_t>(
                field.Name, Support::AsBytes(Binding::Read<std::string_view>(mLua, -1)), mOut);
        case FieldType::Byte:
            Expect(field, Binding::Convert<Binding::ByteArray>::Match(mLua, -1) == Binding::Fit::Exact,
                   "a byte array");
            return AppendWireCounted<std::int32_t>(field.Name,
                                                   Binding::Read<Binding::ByteArray>(mLua, -1).bytes, mOut);
        case FieldType::Array:
            return Array(field);
        }
    }

    template <class T>
    void Integer(const Field& field) {
        Expect(field, lua_type(mLua, -1) == LUA_TNUMBER, "a number");
        Support::AppendInteger(mOut, static_cast<T>(WrapToInteger(lua_tonumber(mLua, -1))));
    }

    void Array(const Field& field) {
        Expect(field, lua_istable(mLua, -1), "a table");
        const int array = lua_gettop(mLua);
        const std::size_t length = lua_objlen(mLua, array);
        AppendWireCount<std::uint16_t>(field.Name, length, mOut);
        // The values are copied first: an element's metamethod could change the array under the walk.
        lua_createtable(mLua, static_cast<int>(length), 0);
        int count = 0;
        for (lua_pushnil(mLua); lua_next(mLua, array);)
            lua_rawseti(mLua, array + 1, ++count);
        // lua_next also visits keys outside the sequence: {a, b, x = c} has the length 2 but 3
        // values and is refused. The count is in the buffer by then.
        if (std::cmp_not_equal(count, length))
            throw Support::ArgumentError("\"{}\" has the length {} but {} values", field.Name, length, count);
        for (int index = 1; index <= count; ++index) {
            lua_rawgeti(mLua, array + 1, index);
            Expect(field, lua_istable(mLua, -1), "a table for each element");
            Record(field.SubFields);
            lua_pop(mLua, 1);
        }
    }

    void Expect(const Field& field, bool isRight, std::string_view wanted) const {
        if (!isRight)
            throw Support::ArgumentError("\"{}\" needs {}, not {}", field.Name, wanted,
                                         luaL_typename(mLua, -1));
    }

    const Binding::Scope& mScope;
    lua_State* mLua;
    Support::Bytes& mOut;
};

}  // namespace

void EncodeBody(const FieldList& spec, const Binding::Table& data, Support::Bytes& out) {
    // Tested before the scope, so a missing table is an error only when the layout has fields to
    // read.
    if (spec.Fields.empty())
        return;
    const Binding::Scope scope(data, kStackSlots);
    if (!scope)
        throw Support::NullError("there is no table of values");
    Encoder(scope, out).Record(spec.Fields);
}

}  // namespace Game
