// The binding layer beside hand-written C API code that makes the same checks: the types and ranges of the
// arguments, the class and life of the object, an open VM, exceptions turned into script errors, and for a
// call into a script the thread, the stack space and a traceback.

#include <thread>

#include "bench/figures.h"
#include "binding/registry.h"
#include "binding/server.h"
#include "binding/state.h"

namespace {

// A run makes 200,000 calls, so with 101 runs each side of a ratio makes 20.2 million, and the
// cost of reading the clock twice a run is spread thin.
constexpr int kRounds = 200'000;
constexpr int kRuns = 101;
constexpr double kLimit = 1.25;

struct Counter {
    // Kept out of line, so that both bindings make a real call to the same body and neither gains
    // by folding it into its wrapper.
    [[gnu::noinline]] static int Add(int a, int b) { return a + b; }
    [[gnu::noinline]] double Scaled(double factor) const { return Count * factor; }

    int Count = 1;
};

void BindCounter(Binding::Registry& registry) {
    registry.Class<Counter>("Counter")
        .StaticMethod("Add", &Counter::Add)
        .Method("Scaled", &Counter::Scaled)
        .Property("Count", &Counter::Count);
}

namespace ByHand {

// Upvalue 1 of each function is the metatable, and upvalue 2 the table of members.
constexpr int kCountProperty = 1;
// Nothing here clears it. It is there so that each call by hand pays for the load and the branch.
std::atomic<bool> sIsOpen = true;

// Compares the type itself, since lua_isnumber would also accept a string such as "2".
// luaL_typerror does not return.
double CheckNumber(lua_State* lua, int index) {
    if (lua_type(lua, index) != LUA_TNUMBER)
        luaL_typerror(lua, index, "number");
    return lua_tonumber(lua, index);
}

int CheckInt(lua_State* lua, int index) {
    const double number = CheckNumber(lua, index);
    // The bounds lie one outside int's range and are themselves refused, so 2147483647.5 passes
    // and is cut to 2147483647, while 2147483648 fails. NaN fails both comparisons. Without this
    // the cast could be undefined.
    luaL_argcheck(lua, number > -2147483649.0 && number < 2147483648.0, index, "out of range");
    return static_cast<int>(number);
}

Counter& CheckSelf(lua_State* lua) {
    auto* held = static_cast<Counter**>(lua_touserdata(lua, 1));
    // The order matters: *held may be read only once the metatable has proved to be the one in
    // upvalue 1, as another userdata's block need not hold a pointer.
    if (!held || !lua_getmetatable(lua, 1) || !lua_rawequal(lua, -1, lua_upvalueindex(1)) || !*held) {
        luaL_typerror(lua, 1, "Counter");
        __builtin_unreachable();
    }
    return **held;
}

// Body is a template argument, so each instance is a plain lua_CFunction that can call it
// directly, with no lookup.
template <lua_CFunction Body>
int Guard(lua_State* lua) {
    try {
        return sIsOpen.load(std::memory_order_relaxed) ? Body(lua) : luaL_error(lua, "closed");
    } catch (const std::exception& error) {
        return luaL_error(lua, "%s", error.what());
    }
}

int Add(lua_State* lua) {
    lua_pushnumber(lua, Counter::Add(CheckInt(lua, 1), CheckInt(lua, 2)));
    return 1;
}

int Scaled(lua_State* lua) {
    const double factor = CheckNumber(lua, 2);
    lua_pushnumber(lua, CheckSelf(lua).Scaled(factor));
    return 1;
}

// The members table holds a function for a method and a number for a property. "Scaled" returns
// its function at once, which checks the object when called; "Count" yields 1 and reads the field.
// An unknown name yields nil, which converts to 0, so property numbers must not be 0.
int Index(lua_State* lua) {
    lua_pushvalue(lua, 2);
    lua_rawget(lua, lua_upvalueindex(2));
    if (lua_isfunction(lua, -1))
        return 1;
    if (lua_tointeger(lua, -1) != kCountProperty)
        return luaL_error(lua, "no member %s", lua_tostring(lua, 2));
    lua_pushnumber(lua, CheckSelf(lua).Count);
    return 1;
}

// The arguments are object, name and value, hence index 3. Assigning to "Scaled" is refused too,
// since a function converts to 0.
int Assign(lua_State* lua) {
    lua_pushvalue(lua, 2);
    lua_rawget(lua, lua_upvalueindex(2));
    if (lua_tointeger(lua, -1) != kCountProperty)
        return luaL_error(lua, "no member %s", lua_tostring(lua, 2));
    CheckSelf(lua).Count = CheckInt(lua, 3);
    return 0;
}

// Defines the globals HandCounter and byHand.
void Register(lua_State* lua, Counter& counter) {
    // The userdata made below holds only a pointer, so `counter` must outlive every script use of
    // byHand.
    lua_newtable(lua);
    const int metatable = lua_gettop(lua);
    lua_newtable(lua);
    const int members = lua_gettop(lua);
    const auto set = [&](int table, const char* name, lua_CFunction function) {
        // Upvalues are numbered in the order pushed, which must match the indices that the
        // functions above read. `table` has to be an absolute index, as these pushes move the top.
        lua_pushvalue(lua, metatable);
        lua_pushvalue(lua, members);
        lua_pushcclosure(lua, function, 2);
        lua_setfield(lua, table, name);
    };
    set(metatable, "__index", Guard<Index>);
    set(metatable, "__newindex", Guard<Assign>);
    set(members, "Scaled", Guard<Scaled>);
    lua_pushinteger(lua, kCountProperty);
    lua_setfield(lua, members, "Count");

    lua_newtable(lua);
    set(lua_gettop(lua), "Add", Guard<Add>);
    lua_setglobal(lua, "HandCounter");
    *static_cast<Counter**>(lua_newuserdata(lua, sizeof(Counter*))) = &counter;
    lua_pushvalue(lua, metatable);
    lua_setmetatable(lua, -2);
    lua_setglobal(lua, "byHand");
}

struct ScriptMethod {
    [[gnu::noinline]] double Call(double argument) const {
        if (!sIsOpen.load(std::memory_order_relaxed) || std::this_thread::get_id() != thread ||
            !lua_checkstack(lua, 4))
            throw Support::StateError("cannot call");
        const int top = lua_gettop(lua);
        // The traceback goes below the function, at top + 1, which is where lua_pcall is told to
        // find its handler. With function, self and argument that makes the four slots checked
        // above.
        lua_rawgeti(lua, LUA_REGISTRYINDEX, traceback);
        lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
        lua_rawgeti(lua, LUA_REGISTRYINDEX, self);
        lua_pushnumber(lua, argument);
        if (lua_pcall(lua, 2, 1, top + 1) != 0 || lua_type(lua, -1) != LUA_TNUMBER)
            throw Support::Error("the call failed");
        // Read before the stack is cut back, which drops both the result and the traceback.
        const double result = lua_tonumber(lua, -1);
        lua_settop(lua, top);
        return result;
    }

    lua_State* lua;
    // Registry keys from luaL_ref, so that a call fetches each value by integer and not by name.
    int traceback, function, self;
    std::thread::id thread = std::this_thread::get_id();
};

}  // namespace ByHand

// Both sides run the same compiled chunk and differ only in the class and object passed in. The
// cost of the loop itself is in both times, which pulls the ratio somewhat towards 1.
void CompareLoops(Binding::State& state, const char* name, const char* statement) {
    const Binding::Function loop = state.Load(
        fmt::format("local class, object, rounds = ...; local x; for i = 1, rounds do {} end", statement));
    // The globals are looked up here, once, and not in the timed work. `loop` is held by
    // reference, which is enough because TimeRatio finishes before this function returns.
    const auto run = [&](const char* type, const char* object) {
        return [&loop, a = state.GetGlobal(type), b = state.GetGlobal(object)] {
            loop.Call<void>(a, b, kRounds);
        };
    };
    Bench::Report(fmt::format("binding: {} / by hand", name),
                  Bench::TimeRatio(run("Counter", "bound"), run("HandCounter", "byHand"), kRuns), kLimit,
                  "x");
}

// The script function only returns its argument, so nearly all the time goes into getting in and
// out of the script.
void CompareScriptCalls(Binding::State& state) {
    const auto function = state.Load("return function(self, x) return x end").Call<Binding::Function>();
    const Binding::Table self = state.NewTable();
    const Binding::Scope scope(&state);
    const auto keep = [&](const Binding::Reference& value) {
        value.Push(scope.Lua());
        return luaL_ref(scope.Lua(), LUA_REGISTRYINDEX);
    };
    // The keys must come in the order of the fields: traceback, function, self. The thread is left
    // to its default, the one running here, and Call refuses others.
    const ByHand::ScriptMethod method{
        scope.Lua(), keep(state.GetGlobal<Binding::Function>("debug.traceback")), keep(function), keep(self)};
    const auto repeat = [](auto call) {
        return [call] {
            for (int round = 0; round < kRounds; ++round)
                benchmark::DoNotOptimize(call());
        };
    };
    Bench::Report("binding: native-to-script call / by hand",
                  Bench::TimeRatio(repeat([&] { return function.Call<double>(self, 0.5); }),
                                   repeat([&] { return method.Call(0.5); }), kRuns),
                  kLimit, "x");
}

}  // namespace

BENCH_FIGURES(Binding) {
    Binding::Server server;
    server.Start(std::array<Binding::BindAction, 1>{BindCounter});
    Binding::State& state = *server.MainState();
    // One Counter serves both bindings, so they read and write the same memory.
    const auto counter = std::make_shared<Counter>();
    state.SetGlobal("bound", counter);
    ByHand::Register(Binding::Scope(&state).Lua(), *counter);

    CompareLoops(state, "static call", "x = class.Add(i, 2)");
    CompareLoops(state, "method call", "x = object:Scaled(2)");
    CompareLoops(state, "property read", "x = object.Count");
    CompareLoops(state, "property write", "object.Count = i");
    CompareScriptCalls(state);
}
