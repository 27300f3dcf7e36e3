#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "binding/value.h"

namespace Binding {

// The main state of a Lua VM, started and closed by a Server. A handle may outlive the VM: what value.h
// says of threads, errors and a closed VM holds here too. On another thread every operation throws
// "Can't call lua function in bg thread".
class State : public std::enable_shared_from_this<State> {
public:
    // Gets the module name as the script wrote it, and may change the name that error messages show.
    // None leaves the module to package.path.
    using ModuleLoader =
        std::function<std::optional<Support::Bytes>(const std::string& name, std::string& fullName)>;

    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    // The VM that was started last, while it is open; else null.
    static std::shared_ptr<State> Current();
    static State& Of(lua_State* lua);

    bool IsOpen() const { return mIsOpen.load(std::memory_order_relaxed); }
    Registry& GetRegistry() const;  // throws once the VM is gone

    // A dotted name walks nested tables. Where one is missing, reading gives nil and writing throws.
    template <class T = Value>
    T GetGlobal(std::string_view name) {
        const Scope scope(this);
        if (!scope)
            return T();
        PushGlobal(scope, name);
        return Detail::ReadTop<T>(scope);
    }
    template <class T>
    void SetGlobal(std::string_view name, const T& value) {
        if (const Scope scope(this); scope) {
            PushTableAndKey(scope, name);
            Push(scope.Lua(), value);
            scope.SetField();
        }
    }

    Table NewTable();

    // Compiles a chunk. Outside values belong in the arguments of its call (`...`), never in its text.
    Function Load(std::string_view chunk, std::string_view chunkName = "chunk");
    // Compiles and runs a chunk, and gives all its results.
    std::vector<Value> DoString(std::string_view chunk, std::string_view chunkName = "chunk");
    // Calls the scripts' `require`.
    Value Require(std::string_view module);
    // `require` asks it before it searches package.path.
    void SetModuleLoader(ModuleLoader loader);

    // Whether the table or object at the dotted name `receiver` has something other than nil and false at
    // `method`: what a script's `if receiver.method then` asks.
    bool HasMethod(std::string_view receiver, std::string_view method);
    // Calls receiver:method(args...), the receiver being the table or object at a dotted name, if both are
    // there, and gives its first result. Gives none when one is missing, or when the script fails, which is
    // logged. Never throws.
    template <class... Args>
    std::optional<Value> CallMethodOf(std::string_view receiver, std::string_view method,
                                      const Args&... args) {
        try {
            const Scope scope(this, sizeof...(Args));
            if (scope && PushMethod(scope, receiver, method))
                return Detail::Call<Value>(scope, 1, args...);
        } catch (const std::exception& error) {
            Detail::LogFailure(error);
        }
        return std::nullopt;
    }
    // The same for global.Instance:method(args...).
    template <class... Args>
    std::optional<Value> CallInstance(std::string_view global, std::string_view method, const Args&... args) {
        return CallMethodOf(std::string(global) + ".Instance", method, args...);
    }

    void CollectGarbage();

    // Any thread, but not a signal handler. The script that is running raises "interrupted" at its next
    // instruction, as the stand-alone interpreter does on Ctrl-C, and the error unwinds as any other. Nothing
    // happens while no script runs, nor to a later one. Code inside a coroutine is not reached: the VM's
    // coroutines have hooks of their own.
    static void InterruptScript();

private:
    friend class Reference;
    friend class Scope;
    friend class Server;

    State() = default;
    static std::shared_ptr<State> Open();
    // Takes effect at once; the VM is freed when the last Scope has ended.
    void Close();
    void Free();

    void Release(int key);
    void ReleasePending();

    static void PushGlobal(const Scope& scope, std::string_view name);
    static void PushTableAndKey(const Scope& scope, std::string_view name);
    // On success the method lies on top of its receiver.
    static bool PushMethod(const Scope& scope, std::string_view receiver, std::string_view method);
    static int RecordTraceback(lua_State* lua);
    static int LoadModule(lua_State* lua);
    static void Interrupt(lua_State* lua, lua_Debug* where);
    // A call into the scripts, numbered for InterruptScript when it is the outermost.
    int ProtectedCall(int arguments, int results, int handler);

    lua_State* mLua = nullptr;
    std::shared_ptr<State> mSelf;  // until the VM is freed
    std::unique_ptr<Registry> mRegistry;
    const std::thread::id mThread = std::this_thread::get_id();
    std::atomic<bool> mIsOpen = false;
    int mScopes = 0;
    int mCallDepth = 0;
    std::uint32_t mCallCount = 0;
    // The number of the outermost call under way, 0 for none; and the one that an interrupt is meant for.
    // Another thread sets the hook, so it may fire in a later call, which must go on.
    std::atomic<std::uint32_t> mRunningCall = 0;
    std::atomic<std::uint32_t> mInterruptedCall = 0;
    ModuleLoader mLoader;
    std::string mTraceback;  // of the error that is being raised

    // Keys in the Lua registry of the functions that Scope needs.
    int mMessageHandler = 0;
    int mGetField = 0;
    int mSetField = 0;

    std::mutex mPendingMutex;
    std::vector<int> mPending;  // references dropped on other threads
    std::atomic<bool> mHasPending = false;
};

}  // namespace Binding
