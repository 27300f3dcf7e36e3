#pragma once

// How values cross between C++ and Lua. Each kind of type specialises Convert with:
//
//   static Fit Match(lua_State*, int index);      how well the value suits, to choose among overloads
//   static T Read(lua_State*, int index);         throws ValueError; raises no Lua error
//   static void Push(lua_State*, const T&);
//   static std::string Name(const Registry&);     for messages and the script reference
//
// Include binding/value.h, which has all of them, and not the headers of this folder.

#include <string>
#include <string_view>
#include <type_traits>

#include "binding/fwd.h"
#include "binding/lua.h"

namespace Binding {

enum class Fit { None, Loose, Exact };

enum class NilRule {
    ByMatch,   // Match and Read decide
    Optional,  // an argument may also be left out
    Refused,   // Read gives a null pointer, so a parameter takes nil only when it is declared to
};

// Whether a value is a map or list that scripts reach in place (in_place.h), and whether they may write
// its entries.
enum class InPlaceRule { None, ReadOnly, Writable };

struct ConvertBase {
    static constexpr NilRule kNil = NilRule::ByMatch;
    static constexpr bool kIsClass = false;
    static constexpr InPlaceRule kInPlace = InPlaceRule::None;
};

// The primary template, for registered classes, is in objects.h.
template <class T>
struct Convert;

// The value at a stack index as T. A registered class gives a reference to the script's own object.
template <class T>
decltype(auto) Read(lua_State* lua, int index) {
    return Convert<T>::Read(lua, index);
}

template <class T>
void Push(lua_State* lua, T&& value) {
    Convert<std::decay_t<T>>::Push(lua, static_cast<T&&>(value));
}

[[noreturn]] void ThrowExpected(lua_State* lua, int index, std::string_view expected);

inline int AbsoluteIndex(lua_State* lua, int index) {
    return index < 0 ? lua_gettop(lua) + index + 1 : index;
}

inline Fit MatchTypeOrNil(lua_State* lua, int index, int type) {
    const int found = lua_type(lua, index);
    return found == type ? Fit::Exact : found <= LUA_TNIL ? Fit::Loose : Fit::None;
}

}  // namespace Binding
