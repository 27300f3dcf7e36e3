#pragma once

// Optional values, lists and maps. Containers cross as copies: plain Lua tables, lists indexed from 1. A
// property can hand out the container itself instead: see in_place.h.

#include <array>
#include <atomic>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "binding/marshal/convert.h"

namespace Binding {

template <class T>
struct Convert<std::optional<T>> : ConvertBase {
    static constexpr NilRule kNil = NilRule::Optional;

    static Fit Match(lua_State* lua, int index) {
        return lua_isnoneornil(lua, index) ? Fit::Exact : Convert<T>::Match(lua, index);
    }
    static std::optional<T> Read(lua_State* lua, int index) {
        if (lua_isnoneornil(lua, index))
            return std::nullopt;
        return Convert<T>::Read(lua, index);
    }
    static void Push(lua_State* lua, const std::optional<T>& value) {
        if (value)
            Convert<T>::Push(lua, *value);
        else
            lua_pushnil(lua);
    }
    static std::string Name(const Registry& registry) { return Convert<T>::Name(registry) + "?"; }
};

template <>
struct Convert<std::nullopt_t> : ConvertBase {
    static void Push(lua_State* lua, std::nullopt_t) { lua_pushnil(lua); }
};

template <class T>
struct Convert<std::atomic<T>> : Convert<T> {
    static void Push(lua_State* lua, const std::atomic<T>& value) { Convert<T>::Push(lua, value.load()); }
};

namespace Detail {

// A view of a native map or list (binding/marshal/in_place.h) reads as a table of its entries.
bool IsInPlace(lua_State* lua, int index);
// Where the value at `index` is such a view, puts a plain table with its entries there instead.
void CopyInPlace(lua_State* lua, int index);

// Both make room on the stack for the table's entries.
void PushTable(lua_State* lua, std::size_t items, std::size_t fields);
bool OpenTable(lua_State* lua, int index);  // false for nil; throws for any other value that is no table
// The length of the list at `index`, 0 for nil. A list is a table whose keys are all whole numbers from 1 to
// its length, holes allowed; any other table throws, so that a set or a record never reads as no items.
int OpenList(lua_State* lua, int index);

struct ConvertTable : ConvertBase {
    static Fit Match(lua_State* lua, int index) {
        return lua_isnone(lua, index)  ? Fit::None
               : IsInPlace(lua, index) ? Fit::Exact
                                       : MatchTypeOrNil(lua, index, LUA_TTABLE);
    }
};

// A parameter takes nil as an empty list, and refuses a table that is not a list.
template <class List, class T = std::remove_const_t<typename List::value_type>>
struct ConvertList : ConvertTable {
    static List Read(lua_State* lua, int index) {
        List list;
        const int count = OpenList(lua, index);
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(lua, index, i);
            if (Convert<T>::kNil == NilRule::Refused && lua_isnil(lua, -1))
                ThrowExpected(lua, -1, "object");
            list.insert(list.end(), Convert<T>::Read(lua, -1));
            lua_pop(lua, 1);
        }
        return list;
    }
    template <class Range>
    static void Push(lua_State* lua, const Range& list) {
        PushTable(lua, list.size(), 0);
        int at = 0;
        for (const auto& item : list) {
            Convert<T>::Push(lua, item);
            lua_rawseti(lua, -2, ++at);
        }
    }
    static std::string Name(const Registry& registry) { return Convert<T>::Name(registry) + "[]"; }
};

template <class Map, class K = typename Map::key_type, class V = typename Map::mapped_type>
struct ConvertMap : ConvertTable {
    static Map Read(lua_State* lua, int index) {
        Map map;
        if (!OpenTable(lua, index))
            return map;
        index = AbsoluteIndex(lua, index);
        for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 2)) {
            lua_pushvalue(lua, -2);  // reading a number as text changes it, which would derail lua_next
            map.emplace(Convert<K>::Read(lua, -1), Convert<V>::Read(lua, -2));
        }
        return map;
    }
    static void Push(lua_State* lua, const Map& map) {
        PushTable(lua, 0, map.size());
        for (const auto& entry : map) {
            Convert<K>::Push(lua, entry.first);
            Convert<V>::Push(lua, entry.second);
            if (lua_isnil(lua, -2))
                lua_pop(lua, 2);
            else
                lua_rawset(lua, -3);
        }
    }
    static std::string Name(const Registry& registry) {
        return "map<" + Convert<K>::Name(registry) + ", " + Convert<V>::Name(registry) + ">";
    }
};

}  // namespace Detail

template <class T>
struct Convert<std::vector<T>> : Detail::ConvertList<std::vector<T>> {};
template <class T>
struct Convert<std::span<T>> : Detail::ConvertList<std::vector<std::remove_const_t<T>>> {};
template <class T, std::size_t N>
struct Convert<std::array<T, N>> : Detail::ConvertList<std::vector<T>> {};  // for results only
template <class T>
struct Convert<std::deque<T>> : Detail::ConvertList<std::deque<T>> {};
template <class T>
struct Convert<std::list<T>> : Detail::ConvertList<std::list<T>> {};
template <class... P>
struct Convert<std::set<P...>> : Detail::ConvertList<std::set<P...>> {};
template <class... P>
struct Convert<std::unordered_set<P...>> : Detail::ConvertList<std::unordered_set<P...>> {};
template <class... P>
struct Convert<std::map<P...>> : Detail::ConvertMap<std::map<P...>> {};
template <class... P>
struct Convert<std::unordered_map<P...>> : Detail::ConvertMap<std::unordered_map<P...>> {};

}  // namespace Binding
