/*
 * Lets native code hold Lua values and call into scripts. A Reference keeps its value in the
 * registry through a Slot, which also holds on to the State. A Scope opens the stack for work, and
 * operands pushed after it are used up by Call, GetField or SetField. What is left goes when the
 * Scope ends, and the last Scope of a closed State frees it.
 */
#include "binding/reference.h"

#include "binding/state.h"

namespace Binding {
namespace {

// Enough for the operands of any one step of marshalling.
constexpr int kSpareSlots = 12;

[[noreturn, gnu::noinline]] void Refuse(const char* reason) {
    throw Support::StateError(reason);
}

[[noreturn, gnu::noinline]] void ThrowScriptError(lua_State* lua, std::string& traceback) {
    std::string message = lua_isstring(lua, -1)
                              ? Read<std::string>(lua, -1)
                              : fmt::format("(error object is a {})", luaL_typename(lua, -1));
    // The exchange empties the stored traceback, so a later error cannot show this one.
    throw ScriptError(message, std::exchange(traceback, {}));
}

}  // namespace

Reference::Slot::Slot(lua_State* lua, int index)
    : state(State::Of(lua).shared_from_this()),
      identity(lua_topointer(lua, index)),
      type(lua_type(lua, index)) {
    lua_checkstack(lua, 3);
    lua_pushvalue(lua, index);
    key = luaL_ref(lua, LUA_REGISTRYINDEX);
}

Reference::Slot::~Slot() {
    state->Release(key);
}

Reference::Reference(lua_State* lua, int index) : mSlot(std::make_shared<Slot>(lua, index)) {}

Reference::operator bool() const {
    return mSlot && mSlot->state->IsOpen();
}

int Reference::LuaType() const {
    return mSlot ? mSlot->type : LUA_TNIL;
}

void Reference::Push(lua_State* lua) const {
    // A coroutine has its own lua_State but the same registry. In another State the key would name
    // an unrelated value, so nil is pushed.
    if (mSlot && (mSlot->state->mLua == lua || mSlot->state.get() == &State::Of(lua)))
        lua_rawgeti(lua, LUA_REGISTRYINDEX, mSlot->key);
    else
        lua_pushnil(lua);
}

Scope::Scope(State* state, int slotsNeeded) {
    if (!state || !state->IsOpen())
        return;
    if (std::this_thread::get_id() != state->mThread)
        Refuse("Can't call lua function in bg thread");
    if (!lua_checkstack(state->mLua, slotsNeeded + kSpareSlots))
        Refuse("the script stack is full");
    if (state->mHasPending.load(std::memory_order_relaxed))
        state->ReleasePending();

    // Set after the checks, since a constructor that throws gets no destructor call to undo the
    // count.
    mState = state;
    mLua = state->mLua;
    ++state->mScopes;
    lua_rawgeti(mLua, LUA_REGISTRYINDEX, state->mMessageHandler);
    mHandler = lua_gettop(mLua);
}

[[gnu::flatten]] Scope::Scope(const Reference& reference, int slotsNeeded)
    : Scope(reference.GetState(), slotsNeeded) {
    if (mLua)
        lua_rawgeti(mLua, LUA_REGISTRYINDEX, reference.mSlot->key);
}

Scope::~Scope() {
    if (!mLua)
        return;
    // If the stack held 4 values before, the handler is at 5, and this cuts it back to 4.
    lua_settop(mLua, mHandler - 1);
    if (--mState->mScopes == 0 && !mState->IsOpen())
        mState->Free();
}

void Scope::Call(int arguments, int results) const {
    if (mState->ProtectedCall(arguments, results, mHandler) != 0)
        ThrowScriptError(mLua, mState->mTraceback);
}

void Scope::GetField() const {
    if (lua_istable(mLua, -2)) {
        lua_pushvalue(mLua, -1);
        lua_rawget(mLua, -3);
        // A raw hit is final, and so is a miss without a metatable: table, key, value becomes
        // value, key, and the pop leaves the value.
        if (!lua_isnil(mLua, -1) || !lua_getmetatable(mLua, -3)) {
            lua_replace(mLua, -3);
            lua_pop(mLua, 1);
            return;
        }
        lua_pop(mLua, 2);
    }
    lua_rawgeti(mLua, LUA_REGISTRYINDEX, mState->mGetField);
    lua_insert(mLua, -3);
    Call(2, 1);
}

void Scope::SetField() const {
    lua_rawgeti(mLua, LUA_REGISTRYINDEX, mState->mSetField);
    // Moves the function below table, key and value, the order that a call needs.
    lua_insert(mLua, -4);
    Call(3, 0);
}

}  // namespace Binding
