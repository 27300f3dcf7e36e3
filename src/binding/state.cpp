/*
 * Opens, serves and frees one Lua VM. Open prepares the helper functions that protected calls
 * need, and only then marks the VM open, since a Scope is false before that. Native calls enter
 * through a Scope, walk dotted names with PushGlobal and leave their results in handles. Close
 * refuses new work at once, but Free waits until no Scope is left. Other threads may only queue
 * dropped references and interrupt the running script, so those two paths use locks and atomics.
 */
#include "binding/state.h"

#include <cstdlib>

#include "binding/registry.h"
#include "engine/runtime/engine_log.h"
#include "support/text.h"

namespace Binding {
namespace {

std::atomic<State*> sCurrent = nullptr;
// Keeps the current VM from closing while another thread sets its interrupt.
std::mutex sInterruptMutex;

// Only here so that the VM carries a pointer to its State, where no script can reach it.
void* Allocate(void*, void* block, std::size_t, std::size_t size) {
    if (size != 0)
        return std::realloc(block, size);
    std::free(block);
    return nullptr;
}

// An error outside any protected call, which means that memory ran out. Lua would end the process.
int Panic(lua_State* lua) {
    throw ScriptError(lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "script panic", "");
}

// Takes the upvalues from the top of the stack and gives the registry key under which the closure
// stays alive.
int Keep(lua_State* lua, lua_CFunction function, int upvalues = 0) {
    lua_pushcclosure(lua, function, upvalues);
    return luaL_ref(lua, LUA_REGISTRYINDEX);
}

// The scripts' print goes to the engine's log: a phone has no standard output.
int Print(lua_State* lua) {
    const int count = lua_gettop(lua);
    std::string line;
    for (int index = 1; index <= count; ++index) {
        // The tostring that Open captured, so a script that replaces the global one does not
        // change print.
        lua_pushvalue(lua, lua_upvalueindex(1));
        lua_pushvalue(lua, index);
        lua_call(lua, 1, 1);
        line += index > 1 ? "\t" : "";
        line += lua_isstring(lua, -1) ? Read<std::string_view>(lua, -1) : "?";
        lua_pop(lua, 1);
    }
    Engine::LogInfo(line);
    return 0;
}

int Compile(lua_State* lua, std::string_view chunk, const std::string& name) {
    chunk = Support::WithoutByteOrderMark(chunk);
    return luaL_loadbuffer(lua, chunk.data(), chunk.size(), name.c_str());
}

}  // namespace

State* Detail::CurrentState() {
    return sCurrent;
}

State::~State() = default;

std::shared_ptr<State> State::Current() {
    State* state = sCurrent;
    return state ? state->shared_from_this() : nullptr;
}

State& State::Of(lua_State* lua) {
    void* state = nullptr;
    // Coroutines share the allocator of their VM, so this works for their lua_State too.
    lua_getallocf(lua, &state);
    return *static_cast<State*>(state);
}

Registry& State::GetRegistry() const {
    if (!mRegistry)
        throw Support::StateError("the script VM has been closed");
    return *mRegistry;
}

std::shared_ptr<State> State::Open() {
    std::shared_ptr<State> state(new State);
    lua_State* lua = lua_newstate(Allocate, state.get());
    if (!lua)
        throw Support::Error("there is no memory for the script VM");
    state->mLua = lua;
    // The State owns itself from here until Free, whoever else lets go of it.
    state->mSelf = state;
    state->mRegistry = std::make_unique<Registry>(*state);
    lua_atpanic(lua, Panic);
    luaL_openlibs(lua);

    lua_getglobal(lua, "debug");
    lua_getfield(lua, -1, "traceback");
    state->mMessageHandler = Keep(lua, RecordTraceback, 1);
    // A lookup can run metamethods that fail. As a function it can go through a protected call,
    // with the table at index 1 and the key above it.
    state->mGetField = Keep(lua, [](lua_State* caller) {
        lua_gettable(caller, 1);
        return 1;
    });
    state->mSetField = Keep(lua, [](lua_State* caller) {
        lua_settable(caller, 1);
        return 0;
    });
    lua_getglobal(lua, "tostring");
    lua_pushcclosure(lua, Print, 1);
    lua_setglobal(lua, "print");
    lua_settop(lua, 0);

    state->mIsOpen = true;
    sCurrent = state.get();
    const Scope scope(state.get());
    lua_pushcfunction(lua, LoadModule);
    // Position 2 comes after package.preload and moves the search of package.path to position 3.
    state->Load("table.insert(package.loaders, 2, ...)").Call<void>(Function(lua, -1));
    return state;
}

void State::Close() {
    // A second call finds false here and does nothing.
    if (!mIsOpen.exchange(false))
        return;
    {
        const std::lock_guard lock(sInterruptMutex);
        State* self = this;
        // Clears the pointer only if it is still this VM: one that was opened later stays current.
        sCurrent.compare_exchange_strong(self, nullptr);
    }
    if (mScopes == 0)
        Free();
}

void State::Free() {
    // mSelf may be the last owner, so this copy keeps the members valid to the end of the
    // function.
    const std::shared_ptr<State> self = std::move(mSelf);
    // Finalisers run in here and may still ask for the registry, so it must go afterwards.
    lua_close(std::exchange(mLua, nullptr));
    mRegistry.reset();
    mLoader = nullptr;
}

void State::Release(int key) {
    if (!IsOpen())
        return;
    // luaL_unref pushes values of its own. Without room for them the key is queued, as it is on
    // another thread.
    if (std::this_thread::get_id() == mThread && lua_checkstack(mLua, 2)) {
        luaL_unref(mLua, LUA_REGISTRYINDEX, key);
        return;
    }
    const std::lock_guard lock(mPendingMutex);
    mPending.push_back(key);
    mHasPending = true;
}

void State::ReleasePending() {
    const std::lock_guard lock(mPendingMutex);
    for (const int key : mPending)
        luaL_unref(mLua, LUA_REGISTRYINDEX, key);
    mPending.clear();
    // Cleared under the lock that Release holds to set it, so a key added meanwhile keeps its
    // flag.
    mHasPending = false;
}

int State::RecordTraceback(lua_State* lua) {
    lua_settop(lua, 1);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_pushliteral(lua, "");
    // Level 1 would be this handler; level 2 starts with its caller.
    lua_pushinteger(lua, 2);
    lua_call(lua, 2, 1);
    Of(lua).mTraceback = Support::Trim(Read<std::string_view>(lua, -1));
    // An error object with __tostring becomes its text. Other values go on as they were raised,
    // with the traceback kept apart in mTraceback.
    if (!lua_isstring(lua, 1) && luaL_callmeta(lua, 1, "__tostring"))
        return 1;
    lua_settop(lua, 1);
    return 1;
}

void State::Interrupt(lua_State* lua, lua_Debug*) {
    // Taken off first, or it would fire again at the next step.
    lua_sethook(lua, nullptr, 0, 0);
    const State& state = Of(lua);
    // An interrupt meant for call 7 that fires during call 8 is dropped.
    if (state.mInterruptedCall == state.mRunningCall)
        luaL_error(lua, "interrupted");
}

void State::InterruptScript() {
    const std::lock_guard lock(sInterruptMutex);
    State* const state = sCurrent;
    const std::uint32_t call = state ? state->mRunningCall.load() : 0;
    if (call == 0)
        return;
    // Set before the hook, which might otherwise fire at once and compare an old number.
    state->mInterruptedCall = call;
    // What the stand-alone interpreter does in its signal handler: the VM reads the hook at every step.
    lua_sethook(state->mLua, Interrupt, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
}

int State::ProtectedCall(int arguments, int results, int handler) {
    // Nested calls keep the number of the outermost. As 0 means that nothing runs, the count goes
    // from 4294967295 to 1.
    if (mCallDepth++ == 0)
        mRunningCall = ++mCallCount == 0 ? ++mCallCount : mCallCount;
    const int status = lua_pcall(mLua, arguments, results, handler);
    if (--mCallDepth == 0)
        mRunningCall = 0;
    return status;
}

int State::LoadModule(lua_State* lua) {
    const std::string name = luaL_checkstring(lua, 1);
    const State& state = Of(lua);
    std::string fullName = name;
    std::optional<Support::Bytes> chunk;
    try {
        // Runs a copy, so that a loader that calls SetModuleLoader does not destroy itself while
        // running.
        if (const ModuleLoader loader = state.mLoader; loader && state.IsOpen())
            chunk = loader(name, fullName);
    } catch (const std::exception& error) {
        return luaL_error(lua, "%s", error.what());
    }
    // Given a string, require adds it to its error message and tries the next loader. A chunk that
    // does not compile ends the search with an error.
    if (!chunk)
        lua_pushfstring(lua, "\n\tno module '%s' in the game's scripts", name.c_str());
    else if (Compile(lua, Support::AsText(*chunk), "@" + fullName) != 0)
        return lua_error(lua);
    return 1;
}

void State::PushGlobal(const Scope& scope, std::string_view name) {
    lua_State* lua = scope.Lua();
    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    for (std::size_t start = 0; start <= name.size();) {
        // For "Game.Map" the words are 0 to 4 and 5 to 8; start is then 9, past the size, and the
        // loop ends.
        const std::size_t end = std::min(name.find('.', start), name.size());
        // Only tables are walked, so an object is found as the last word but not passed through.
        if (!lua_istable(lua, -1)) {
            lua_pop(lua, 1);
            lua_pushnil(lua);
            return;
        }
        Push(lua, name.substr(start, end - start));
        scope.GetField();
        start = end + 1;
    }
}

void State::PushTableAndKey(const Scope& scope, std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        lua_pushvalue(scope.Lua(), LUA_GLOBALSINDEX);
    else
        PushGlobal(scope, name.substr(0, dot));
    // Without a dot, npos + 1 wraps to 0 and the whole name is the key.
    Push(scope.Lua(), name.substr(dot + 1));
}

bool State::PushMethod(const Scope& scope, std::string_view receiver, std::string_view method) {
    lua_State* lua = scope.Lua();
    PushGlobal(scope, receiver);
    if (!lua_istable(lua, -1) && !lua_isuserdata(lua, -1))
        return false;
    lua_pushvalue(lua, -1);
    Push(lua, method);
    scope.GetField();
    // Puts the method below the receiver, the order that a call needs with the receiver as first
    // argument.
    lua_insert(lua, -2);
    return lua_toboolean(lua, -2) != 0;
}

bool State::HasMethod(std::string_view receiver, std::string_view method) {
    const Scope scope(this);
    return scope && PushMethod(scope, receiver, method);
}

Table State::NewTable() {
    const Scope scope(this);
    if (!scope)
        return {};
    lua_newtable(mLua);
    // The handle is made before the scope ends and takes the table off the stack.
    return {mLua, -1};
}

Function State::Load(std::string_view chunk, std::string_view chunkName) {
    const Scope scope(this);
    if (!scope)
        return {};
    // The "=" makes messages show the name as it stands, where LoadModule's "@" marks a file name.
    if (Compile(mLua, chunk, fmt::format("={}", chunkName)) != 0)
        throw ScriptError(lua_tostring(mLua, -1), "");
    return {mLua, -1};
}

std::vector<Value> State::DoString(std::string_view chunk, std::string_view chunkName) {
    return Load(chunk, chunkName).Apply({});
}

Value State::Require(std::string_view module) {
    return GetGlobal<Function>("require").Call(module);
}

void State::SetModuleLoader(ModuleLoader loader) {
    if (IsOpen())
        mLoader = std::move(loader);
}

void State::CollectGarbage() {
    if (const Scope scope(this); scope) {
        // A finaliser may fail, so the collection runs inside a protected call. lua_gc gives 0
        // here, which serves as the number of results.
        lua_pushcfunction(mLua, [](lua_State* lua) { return lua_gc(lua, LUA_GCCOLLECT, 0); });
        scope.Call(0, 0);
    }
}

}  // namespace Binding
