/*
 * Gives scripts a userdata that stands for a native map or list and forwards indexing, assignment,
 * length, calls and tostring to the container's InPlaceOps. PushInPlace builds the box and
 * attaches a metatable that the views of a VM share; those metamethods find the box at index 1 and
 * turn C++ exceptions into Lua errors. CopyInPlace goes the other way and swaps a view for a plain
 * table, for callers that want a copy.
 */
#include "binding/marshal/in_place.h"

#include "binding/registry.h"

namespace Binding::Detail {
namespace {

struct ViewBox {
    static constexpr std::uint64_t kMagic = 0x4D6F7276'76696577;

    std::uint64_t magic;
    const InPlaceOps* ops;
    void* target;
    // Shares ownership of whatever holds the target; empty for a static container, which needs no
    // owner.
    std::shared_ptr<const void> keep;
};

// The key of the views' metatable in the Lua registry.
const char kMetatable = 0;

ViewBox* ToView(lua_State* lua, int index) {
    auto* box = static_cast<ViewBox*>(lua_touserdata(lua, index));
    // The size is compared before magic is read, so a smaller userdata is not read past its end. A
    // light userdata has length 0 and stops there too.
    return box && lua_objlen(lua, index) == sizeof(ViewBox) && box->magic == ViewBox::kMagic ? box : nullptr;
}

[[noreturn]] void Raise(lua_State* lua, const std::string& message) {
    // The message goes in as an argument, so a percent sign in it is not taken for a format.
    luaL_error(lua, "%s", message.c_str());
    __builtin_unreachable();
}

std::string NameOf(lua_State* lua, const ViewBox& view) {
    return view.ops->name(Registry::Of(lua));
}

// Runs one operation on the view at index 1, and turns what it throws into a script error.
template <class F>
int Guarded(lua_State* lua, F operation) {
    // The operations must leave the view at index 1: it keeps the box from being collected while
    // they run, and the handler below still uses it.
    ViewBox* view = ToView(lua, 1);
    if (!view)
        Raise(lua, "a map or list view expected");
    try {
        return operation(*view);
    } catch (const std::exception& error) {
        Raise(lua, fmt::format("{}: {}", NameOf(lua, *view), error.what()));
    }
}

int Index(lua_State* lua) {
    return Guarded(lua, [lua](ViewBox& view) {
        // Fixes the stack at view and key, so a missing key becomes nil and reads as nil.
        lua_settop(lua, 2);
        view.ops->get(lua, view.target, 2);
        return 1;
    });
}

int Assign(lua_State* lua) {
    return Guarded(lua, [lua](ViewBox& view) {
        if (!view.ops->set)
            throw Support::StateError("scripts only read it");
        // Sets the layout that ops->set expects, with the key at 2 and the entry at 3. A nil entry
        // stays valid, as it means removal; a nil key is refused.
        lua_settop(lua, 3);
        if (lua_isnil(lua, 2))
            throw ValueError("a key expected, got nil", 2);
        view.ops->set(lua, view.target);
        return 0;
    });
}

int Length(lua_State* lua) {
    return Guarded(lua, [lua](ViewBox& view) {
        Push(lua, view.ops->count(view.target));
        return 1;
    });
}

int Describe(lua_State* lua) {
    return Guarded(lua, [lua](ViewBox& view) {
        Push(lua, NameOf(lua, view));
        return 1;
    });
}

// Upvalues: the view, the list of its keys when the walk began, and the number of those already given.
int Step(lua_State* lua) {
    const auto count = static_cast<int>(lua_objlen(lua, lua_upvalueindex(2)));
    for (auto at = static_cast<int>(lua_tonumber(lua, lua_upvalueindex(3))); at < count;) {
        lua_pushnumber(lua, ++at);
        // The position is stored before the lookup, so the next step goes on from here.
        lua_replace(lua, lua_upvalueindex(3));
        // Drops the loop's own arguments, because Index expects exactly the view at 1 and the key
        // at 2.
        lua_settop(lua, 0);
        lua_pushvalue(lua, lua_upvalueindex(1));
        lua_rawgeti(lua, lua_upvalueindex(2), at);
        Index(lua);
        // Nil means that the entry has gone since the walk began, so it is skipped. With keys 1,
        // 2, 3 and the last entry removed during the walk, the third step finds nil, leaves the
        // loop and returns nothing, which ends the script's for loop.
        if (!lua_isnil(lua, -1))
            return 2;
    }
    return 0;
}

int Walk(lua_State* lua) {
    return Guarded(lua, [lua](ViewBox& view) {
        // Leaves only the view, so that view, keys and 0 are the three upvalues of Step, in that
        // order. As an upvalue the view stays alive as long as the iterator.
        lua_settop(lua, 1);
        view.ops->pushKeys(lua, view.target);
        lua_pushnumber(lua, 0);
        lua_pushcclosure(lua, Step, 3);
        return 1;
    });
}

int Finalize(lua_State* lua) {
    if (ViewBox* view = ToView(lua, 1)) {
        view->magic = 0;
        // Lua frees only the raw block, so the destructor is called by hand to release keep.
        view->~ViewBox();
    }
    return 0;
}

void PushMetatable(lua_State* lua) {
    // The address of kMetatable is the key, not its content, so no other registry entry can clash
    // with it.
    lua_pushlightuserdata(lua, const_cast<char*>(&kMetatable));
    lua_rawget(lua, LUA_REGISTRYINDEX);
    if (!lua_isnil(lua, -1))
        return;
    lua_pop(lua, 1);
    lua_createtable(lua, 0, 7);
    using Entry = std::pair<const char*, lua_CFunction>;
    for (const auto& [name, function] : {Entry{"__index", Index},
                                         {"__newindex", Assign},
                                         {"__len", Length},
                                         {"__call", Walk},
                                         {"__tostring", Describe},
                                         {"__gc", Finalize}}) {
        lua_pushcfunction(lua, function);
        lua_setfield(lua, -2, name);
    }
    // With this field set, getmetatable gives scripts false and setmetatable raises an error, so
    // they cannot get at __gc or replace the functions.
    lua_pushboolean(lua, false);
    lua_setfield(lua, -2, "__metatable");
    lua_pushlightuserdata(lua, const_cast<char*>(&kMetatable));
    lua_pushvalue(lua, -2);
    lua_rawset(lua, LUA_REGISTRYINDEX);
}

}  // namespace

// For a list of 3, writing at 5 gives the second message, as 4 is the place to append; assigning
// nil at 2 gives the first, as only 3 can go.
void ThrowOutsideList(double index, std::size_t size, bool removing) {
    if (removing)
        throw Support::ArgumentError(
            fmt::format("only the last entry of a list of {} can be taken out, not {}", size, index));
    throw Support::ArgumentError(
        fmt::format("{} is no index of a list of {} or the one after it", index, size));
}

void PushInPlace(lua_State* lua, const InPlaceOps& ops, void* target, std::shared_ptr<const void> keep) {
    // Four slots are the most in use at once: the userdata, the metatable, and a key and value
    // while the metatable is stored.
    lua_checkstack(lua, 4);
    // The box keeps the address of ops, which must therefore outlive the view. It is built before
    // the metatable is attached, so __gc does not meet an unbuilt box.
    new (lua_newuserdata(lua, sizeof(ViewBox))) ViewBox{ViewBox::kMagic, &ops, target, std::move(keep)};
    PushMetatable(lua);
    lua_setmetatable(lua, -2);
}

bool IsInPlace(lua_State* lua, int index) {
    return ToView(lua, index) != nullptr;
}

void CopyInPlace(lua_State* lua, int index) {
    const ViewBox* view = ToView(lua, index);
    if (!view)
        return;
    index = AbsoluteIndex(lua, index);
    lua_checkstack(lua, 8);
    const auto count = static_cast<int>(view->ops->count(view->target));
    lua_createtable(lua, 0, count);
    const int copy = lua_gettop(lua);
    view->ops->pushKeys(lua, view->target);
    const int keys = lua_gettop(lua);
    for (int at = 1; at <= static_cast<int>(lua_objlen(lua, keys)); ++at) {
        lua_rawgeti(lua, keys, at);
        view->ops->get(lua, view->target, -1);
        // Takes the key and the entry off the stack together, so each round starts level. A list
        // of two entries ends as a table with the keys 1 and 2, which OpenList accepts.
        lua_rawset(lua, copy);
    }
    // Drops the key list, so that the copy is on top for lua_replace to move into the view's slot.
    lua_settop(lua, copy);
    lua_replace(lua, index);
}

}  // namespace Binding::Detail
