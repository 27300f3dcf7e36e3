#pragma once

#include <memory>

#include "binding/fwd.h"

namespace Binding {

// Keeps one script value alive. Copies share it, and may be made and dropped on any thread. It does not
// keep the VM open: once that has closed, the reference is dead and using it does nothing.
class Reference {
public:
    Reference() = default;
    Reference(lua_State* lua, int index);

    // False when it is empty or dead.
    explicit operator bool() const;
    bool operator==(const Reference& other) const { return Identity() == other.Identity(); }

    // The same for all references to one value; null when empty.
    const void* Identity() const { return mSlot ? mSlot->identity : nullptr; }
    // The VM that the value lives in; null when empty.
    State* GetState() const { return mSlot ? mSlot->state.get() : nullptr; }
    int LuaType() const;

    // Pushes nil when it is empty, dead or of another VM.
    void Push(lua_State* lua) const;

private:
    friend class Scope;

    struct Slot {
        Slot(lua_State* lua, int index);
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot();

        std::shared_ptr<State> state;
        const void* identity;
        int type;
        int key;
    };

    std::shared_ptr<const Slot> mSlot;
};

// The one way from native code into the VM. While it lives the VM is not freed, even if it is closed, and
// when it ends the stack is as it was. It is false, and must not be used, when the VM is closed or missing.
// Throws on any thread but the VM's own.
class Scope {
public:
    explicit Scope(State* state, int slotsNeeded = 0);
    // Starts with the referred value pushed.
    explicit Scope(const Reference& reference, int slotsNeeded = 0);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

    explicit operator bool() const { return mLua != nullptr; }
    lua_State* Lua() const { return mLua; }
    // The stack index of the first value pushed in this scope.
    int Base() const { return mHandler + 1; }

    // As lua_call, lua_gettable and lua_settable with the operands on top of the stack, the table lowest.
    // All operands are consumed, and a script's failure is thrown as ScriptError.
    void Call(int arguments, int results) const;
    void GetField() const;
    void SetField() const;

private:
    State* mState = nullptr;
    lua_State* mLua = nullptr;
    int mHandler = 0;  // stack index of the message handler that records tracebacks
};

}  // namespace Binding
