/*
 * Does the parts of value conversion that need no template type: it rates how well a Lua value
 * suits an integer, text or bytes, reads and pushes text and bytes, names types for messages, and
 * opens tables for the list and map converters. The match functions only rate a value, while the
 * readers throw ValueError with its stack index. Reading can change the slot: a number read as
 * text becomes a string there, and a view becomes a plain table.
 */
#include <cmath>

#include "binding/registry.h"

namespace Binding {

// A registered object is reported by its class name, since its Lua type would only say userdata.
void ThrowExpected(lua_State* lua, int index, std::string_view expected) {
    const Detail::Box* box = Detail::ToBox(lua, index);
    throw ValueError(fmt::format("{} expected, got {}", expected,
                                 box ? box->info->name.c_str() : luaL_typename(lua, index)),
                     index);
}

namespace Detail {

// Tests the Lua type itself, so the string "2" gives None although Lua could convert it. 2.0 is
// Exact and 2.5 Loose, which lets an overload for fractions win.
Fit MatchInteger(lua_State* lua, int index) {
    if (lua_type(lua, index) != LUA_TNUMBER)
        return Fit::None;
    const double number = lua_tonumber(lua, index);
    return number == std::trunc(number) ? Fit::Exact : Fit::Loose;
}

Fit MatchText(lua_State* lua, int index) {
    const int type = lua_type(lua, index);
    return type == LUA_TSTRING                       ? Fit::Exact
           : type == LUA_TNUMBER || type == LUA_TNIL ? Fit::Loose
                                                     : Fit::None;
}

Fit MatchBytes(lua_State* lua, int index) {
    return lua_type(lua, index) == LUA_TSTRING ? Fit::Loose
                                               : MatchObject(lua, index, typeid(Support::Bytes), true);
}

// The view points into Lua's own string, so it holds only while that value stays reachable, for
// instance on the stack. Nil reads as empty text, but an absent argument throws.
std::string_view ReadText(lua_State* lua, int index) {
    std::size_t size = 0;
    if (const char* text = lua_tolstring(lua, index, &size))
        return {text, size};
    if (!lua_isnil(lua, index))
        ThrowExpected(lua, index, "string");
    return "";
}

Support::ByteView ReadBytes(lua_State* lua, int index) {
    if (lua_type(lua, index) == LUA_TSTRING || lua_isnil(lua, index))
        return Support::AsBytes(ReadText(lua, index));
    return Convert<ByteArray>::Read(lua, index).bytes;
}

void PushBytes(lua_State* lua, Support::Bytes bytes) {
    PushShared(lua, typeid(Support::Bytes), typeid(Support::Bytes),
               std::make_shared<Support::Bytes>(std::move(bytes)));
}

// The size is in bytes: 4 and unsigned gives "uint", and a size other than 1, 2 or 4 counts as
// long.
std::string IntegerName(bool isSigned, std::size_t size) {
    if (size == 1)
        return isSigned ? "sbyte" : "byte";
    return fmt::format("{}{}", isSigned ? "" : "u", size == 2 ? "short" : size == 4 ? "int" : "long");
}

std::string ClassName(const Registry& registry, const std::type_info& type) {
    // An opaque class has a name too, and making one changes nothing that was declared.
    return const_cast<Registry&>(registry).InfoOf(type).name;
}

// Unlike ClassName it only looks the type up, so an undeclared event is not registered by being
// named. The listener text must contain a "(", or substr throws: "f(int)" gives "Event(int)".
std::string EventName(const Registry& registry, const std::type_info& type, std::string_view listener) {
    const Type declared = registry.Find(type);
    return declared ? declared->name : fmt::format("Event{}", listener.substr(listener.find('(')));
}

void ThrowOutOfRange(lua_State* lua, int index) {
    throw ValueError(fmt::format("the number {} is out of range", lua_tonumber(lua, index)), index);
}

void PushTable(lua_State* lua, std::size_t items, std::size_t fields) {
    lua_checkstack(lua, 8);
    lua_createtable(lua, static_cast<int>(items), static_cast<int>(fields));
}

bool OpenTable(lua_State* lua, int index) {
    // Must come first: MatchTypeOrNil rates an absent value like nil, so IsGiven would let a
    // missing argument pass as an empty table.
    if (lua_isnone(lua, index))
        ThrowExpected(lua, index, "table");
    lua_checkstack(lua, 8);
    // Before the type check, which would refuse a view because it is userdata.
    CopyInPlace(lua, index);
    return IsGiven(lua, index, LUA_TTABLE);
}

int OpenList(lua_State* lua, int index) {
    if (!OpenTable(lua, index))
        return 0;
    // The walk pushes keys and values, which would shift a relative index.
    index = AbsoluteIndex(lua, index);
    const auto length = static_cast<double>(lua_objlen(lua, index));
    for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 1)) {
        // A key that is no number becomes 0 and fails the range test. For {"a", "b"} the keys 1
        // and 2 pass; with x = 1 added, the key "x" throws.
        const double key = lua_type(lua, -2) == LUA_TNUMBER ? lua_tonumber(lua, -2) : 0;
        if (key >= 1 && key <= length && key == std::trunc(key))
            continue;
        const std::string name = lua_type(lua, -2) == LUA_TSTRING
                                     ? fmt::format("\"{}\"", lua_tostring(lua, -2))
                                 : lua_type(lua, -2) == LUA_TNUMBER ? fmt::format("{}", lua_tonumber(lua, -2))
                                                                    : std::string(luaL_typename(lua, -2));
        // Leaves the stack as the walk found it. The name was copied before, as the key's text may
        // go once it is popped.
        lua_pop(lua, 2);
        throw ValueError(fmt::format("list expected, got a table with the key {}", name), index);
    }
    return static_cast<int>(length);
}

bool IsGiven(lua_State* lua, int index, int type) {
    const Fit fit = MatchTypeOrNil(lua, index, type);
    if (fit == Fit::None)
        ThrowExpected(lua, index, lua_typename(lua, type));
    return fit == Fit::Exact;
}

}  // namespace Detail

Fit Convert<ByteArray>::Match(lua_State* lua, int index) {
    return Detail::MatchObject(lua, index, typeid(Support::Bytes), false);
}

ByteArray Convert<ByteArray>::Read(lua_State* lua, int index) {
    return {*static_cast<Support::Bytes*>(Detail::ReadObject(lua, index, typeid(Support::Bytes)))};
}

}  // namespace Binding
