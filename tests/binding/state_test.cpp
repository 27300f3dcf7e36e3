/*
 * Drives a VM from the native side: running chunks, reading and writing globals, loading modules,
 * calling script functions, and closing or interrupting the VM while references or scripts are
 * still active. The fixture starts each test with an empty list of bindings, and tests that need
 * native functions add them to the registry under App. Failures reach native code as exceptions,
 * except in the guarded calls and callbacks, which log or return an empty result. Several tests go
 * on using the state after an error or after closing, since it must stay usable or at least
 * harmless.
 */
#include <thread>

#include <gmock/gmock.h>

#include "binding/registry.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_scripts.h"

namespace {

using Binding::Function;
using Binding::ScriptError;
using Binding::Table;
using Binding::Value;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The order of the members matters: state refers into lua, so it must come after it, and log comes
// first so that it outlives the VM.
class State : public testing::Test {
protected:
    Testing::LogCapture log;
    Testing::TestScripts lua{std::initializer_list<Binding::BindAction>{}};
    Binding::State& state = *lua.State;
};

TEST_F(State, AScriptErrorCarriesItsTextAndTraceback) {
    try {
        state.DoString(
            "local function inner() error('boom') end\nlocal function outer() inner() end\nouter()", "m");
        FAIL();
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "m:1: boom");
        EXPECT_THAT(error.StackTrace(), HasSubstr("m:2: in function 'outer'"));
    }
    // Awkward ways to fail: a syntax error, error values without text, recursion that is no tail
    // call and so fills the stack, a __tostring that raises an error itself, and a yield outside a
    // coroutine. Each must still arrive as a ScriptError.
    for (const char* chunk : {"not lua", "error({})", "error()", "local function f() return 1 + f() end f()",
                              "error(setmetatable({}, {__tostring = error}))", "coroutine.yield()"})
        EXPECT_THROW(state.DoString(chunk), ScriptError) << chunk;
    // Checked after all the failures above, since each of them could have left its error value on
    // the stack.
    EXPECT_EQ(lua_gettop(Binding::Scope(&state).Lua()), 1) << "the stack leaks";
}

TEST_F(State, GlobalsAndFieldsFollowMetatablesAndSurviveTheirErrors) {
    ASSERT_TRUE(
        lua.Passes("a = {b = setmetatable({}, {__index = {c = 5}}), n = 1}"
                   "strict = setmetatable({}, {__index = error, __newindex = error})"));
    // The last step is found only through __index, so a raw lookup would give nil here.
    EXPECT_EQ(state.GetGlobal<int>("a.b.c"), 5);
    EXPECT_TRUE(state.GetGlobal("a.missing.c").IsNil());
    // Reading through a value that cannot be indexed, here the number 1, gives nil like an absent
    // field. Writing through an absent step is an error, as shown below.
    EXPECT_TRUE(state.GetGlobal("a.n.c").IsNil());
    state.SetGlobal("a.b.d", "set");
    EXPECT_TRUE(lua.Passes("equal(a.b.d, 'set')"));

    EXPECT_THROW(state.SetGlobal("a.missing.c", 1), ScriptError);
    // Here the metamethod itself raises the error, inside what looks like a plain native read, so
    // it has to be caught and turned into an exception.
    EXPECT_THROW(state.GetGlobal("strict.x"), ScriptError);
    EXPECT_THROW(state.GetGlobal<Table>("strict").Set("x", 1), ScriptError);
    EXPECT_THROW(state.NewTable().Set(nullptr, 1), ScriptError);
    EXPECT_THROW(state.GetGlobal<Table>("a.n"), Binding::ValueError);
}

TEST_F(State, TheGuardedCallPassesValuesAndSkipsWhatIsMissing) {
    ASSERT_TRUE(lua.Passes(R"lua(
        Bare, Empty = {}, {Instance = {}}
        Full = {Instance = {prefix = ">", Echo = function(self, text) return self.prefix .. text end, Fail = error}}
    )lua"));
    // Three stages of absence: no global, no Instance in it, and no Echo in the Instance. None of
    // them counts as an error, so the log stays empty.
    for (const char* global : {"Missing", "Bare", "Empty"})
        EXPECT_FALSE(state.CallInstance(global, "Echo", "x")) << global;
    EXPECT_EQ(log.Text(), "");
    // The text would break out of a quoted string if the call were built as source code. It comes
    // back unchanged because it is passed as a value.
    EXPECT_EQ(state.CallInstance("Full", "Echo", "') error('"), Value(">') error('"));
    EXPECT_FALSE(state.CallInstance("Full", "Fail"));
    EXPECT_TRUE(log.Has("LuaException"));
}

TEST_F(State, RequireAsksTheLoader) {
    state.SetModuleLoader(
        [](const std::string& name, std::string& fullName) -> std::optional<Support::Bytes> {
            // The second parameter is an output. The full name set here is the one that appears in
            // the error for "bad".
            fullName = "scripts/" + name;
            // The percent sign would be taken as a directive if the message were used as a format
            // string.
            if (name == "unreadable")
                throw Support::FileError("100%s broken");
            if (name == "absent")
                return std::nullopt;
            return Support::ToBytes(name == "bad" ? "\nif" : "\xEF\xBB\xBFreturn ...");
        });
    EXPECT_TRUE(lua.Passes(R"lua(
        equal(require("ui/a.b"), "ui/a.b")
        fails("scripts/bad:2:", require, "bad")
        fails("100%s broken", require, "unreadable")
        fails("module 'absent' not found", require, "absent")
    )lua"));
}

TEST_F(State, OtherThreadsMayDropReferencesButNotUseThem) {
    // The weak table does not keep the function alive, so it shows whether the native reference
    // does.
    auto function =
        state.Load("weak = setmetatable({function() end}, {__mode = 'v'}) return weak[1]").Call<Function>();
    state.CollectGarbage();
    EXPECT_TRUE(lua.Passes("assert(weak[1])"));

    // The function is moved into the thread, so its last reference is dropped there. Joining first
    // makes sure that this has happened before the collection below.
    std::jthread([held = std::move(function)] {
        EXPECT_THAT([&] { held.Call(); },
                    ThrowsMessage<Support::Error>("Can't call lua function in bg thread"));
    }).join();
    state.CollectGarbage();
    EXPECT_TRUE(lua.Passes("equal(weak[1], nil)"));
}

TEST_F(State, ReferencesIntoAClosedVmDoNothingAndDoNotReachTheNext) {
    const auto table = lua.Eval<Table>("{1}");
    const auto function = lua.Eval<Function>("error");
    const auto callback = function.AsCallback<int()>();
    const Value object = lua.Eval("ByteArray(1)");
    // Everything taken above now points into a closed VM. Each use from here on must give an empty
    // result instead of touching the old Lua state.
    lua.Server.Dispose();

    EXPECT_FALSE(table || function || Binding::State::Current());
    table.Set(1, 2);
    EXPECT_TRUE(table.Get(1).IsNil() && table.Entries().empty() && function.Call().IsNil());
    EXPECT_EQ(callback(), 0);
    EXPECT_EQ(object.ToText(), "userdata");
    EXPECT_TRUE(state.DoString("return 1").empty());

    // A second VM could easily accept a stale reference as one of its own, so the old table must
    // arrive as nil.
    const Testing::TestScripts next({});
    next.State->SetGlobal("old", table);
    EXPECT_TRUE(next.Passes("equal(old, nil)"));
    EXPECT_EQ(log.Text(), "");
}

TEST_F(State, AScriptMayCloseItsOwnVm) {
    // Stays 0 only if neither the finaliser run by closing nor the later call from the script
    // reaches the native function.
    int calls = 0;
    auto held = std::make_shared<Support::Bytes>();
    state.GetRegistry()
        .Static("App")
        .StaticMethod("Close", [this] { lua.Server.Dispose(); })
        .StaticMethod("Count", [&] { ++calls; });
    const std::weak_ptr<Support::Bytes> watch = held;
    // The VM becomes the only owner, so the weak pointer shows whether closing released what its
    // globals held.
    state.SetGlobal("held", std::exchange(held, nullptr));
    state.DoString("atClose = newproxy(true) getmetatable(atClose).__gc = App.Count");
    // The VM is closed from inside a coroutine, while the outer script is still running. That
    // script then carries on, and its next call into native code has to fail with a message
    // instead of running.
    const auto result =
        state.Load("coroutine.wrap(function() App.Close() end)() return select(2, pcall(App.Count))")
            .Call<std::string>();
    EXPECT_THAT(result, HasSubstr("closed"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(watch.expired());
}

TEST_F(State, AFinaliserThatFailsUnderNativeCodeIsAnError) {
    ASSERT_TRUE(lua.Passes("getmetatable(newproxy(true)).__gc = function() error('late') end"));
    // Creating tables is enough to make the collector run, and with it the finaliser, so the error
    // surfaces in the middle of a native call. The loop is bounded in case it does not.
    const auto allocate = [&] {
        for (int round = 0; round < 1'000'000; ++round)
            state.NewTable();
    };
    EXPECT_THAT(allocate, ThrowsMessage<ScriptError>(HasSubstr("late")));
    EXPECT_TRUE(lua.Passes("equal(coroutine.wrap(function() return #ByteArray(2) end)(), 2)"));
}

TEST_F(State, EndlessRecursionThroughNativeCodeIsAnError) {
    // Each level puts a native call between two Lua calls, so the recursion uses up the native
    // stack too and must be stopped before that runs out.
    state.GetRegistry().Static("App").StaticMethod("Call", [](const Function& function) { function.Call(); });
    EXPECT_TRUE(lua.Passes("local function again() App.Call(again) end fails('stack overflow', again)"));
}

TEST_F(State, AnInterruptFromAnotherThreadEndsTheRunningScriptWithItsTraceback) {
    std::atomic<bool> started = false;
    state.GetRegistry()
        .Static("App")
        .StaticMethod("Started", [&] { started = true; })
        .StaticMethod("Call", [](const Function& function) { function.Call(); });
    // Bounded, so that a missing interrupt fails the test instead of hanging it.
    ASSERT_TRUE(lua.Passes("function spin() App.Started() for i = 1, 3e8 do end return 'finished' end"));
    // An interrupt that finds no script running must not be kept and then end the next one.
    Binding::State::InterruptScript();  // while no script runs
    EXPECT_EQ(state.Load("return 1").Call<int>(), 1);

    // The loop is interrupted once directly and once below a native call. The first chunk stores
    // the result before returning it, because a tail call would drop the main chunk from the
    // expected traceback.
    for (const char* chunk : {"local result = spin() return result", "App.Call(spin)"}) {
        started = false;
        std::jthread interrupter([&](const std::stop_token& stop) {
            // Waits until the script is really running, since an earlier interrupt would have no
            // effect. The stop request lets the thread finish if the chunk fails before it gets
            // there.
            while (!started && !stop.stop_requested())
                std::this_thread::yield();
            Binding::State::InterruptScript();
        });
        try {
            state.DoString(chunk);
            ADD_FAILURE() << chunk << " was not interrupted";
        } catch (const ScriptError& error) {
            EXPECT_THAT(error.what(), HasSubstr("interrupted")) << chunk;
            EXPECT_THAT(error.StackTrace(), HasSubstr("chunk:1: in main chunk")) << chunk;
        }
        // Assigning an empty thread stops and joins the old one, so no late interrupt can hit the
        // next script.
        interrupter = {};
        EXPECT_EQ(state.Load("return 2").Call<int>(), 2) << "the interrupt is spent";
    }
}

}  // namespace
