#pragma once

#include <initializer_list>

#include <gtest/gtest.h>

#include "binding/server.h"
#include "binding/state.h"

namespace Testing {

// A script VM for tests written in Lua. While it lives it is Binding::State::Current(). Tests that touch
// scene objects declare a TestEngine before it.
//
//     TestScripts lua;
//     EXPECT_TRUE(lua.Passes(R"(
//         equal(Engine.Vector3(3, 4).magnitude, 5)
//         fails("number expected", Engine.Vector3.Lerp, Engine.Vector3.one, Engine.Vector3.one, "far")
//     )"));
//
// Besides assert, scripts have:
//     equal(actual, expected)      tables are compared by content
//     near(actual, expected)       numbers within 0.001
//     fails(text, function, ...)   the call must raise an error that contains the text
class TestScripts {
public:
    // With all of the client's classes.
    TestScripts();
    // With only the engine's and these.
    explicit TestScripts(std::initializer_list<Binding::BindAction> actions);

    // Fails with the script's error and traceback.
    testing::AssertionResult Passes(std::string_view chunk) const;

    template <class T = Binding::Value>
    T Eval(std::string_view expression) const {
        return State->Load("return " + std::string(expression)).Call<T>();
    }

    Binding::Server Server;
    std::shared_ptr<Binding::State> State;
};

// The same check, with the same helpers, in a VM that the client has started.
testing::AssertionResult ScriptPasses(Binding::State& state, std::string_view chunk);

}  // namespace Testing
