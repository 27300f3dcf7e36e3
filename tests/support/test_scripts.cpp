/*
 * Runs script chunks in a VM and turns their errors into test assertions. The constructors start
 * the script server with either the full list of bindings or just the given ones; ScriptPasses
 * does the same checks for any open state, such as that of a running client.
 */
#include "tests/support/test_scripts.h"

#include "script/bindings/bind_custom.h"

namespace Testing {
namespace {

// `same` compares tables by content in both directions, so a key missing on either side counts as
// a difference. Tables whose metatable reads as false are equal only if identical. Level 3 in
// `check` skips the helper itself and blames the test's own line. `fails` looks for its text
// literally, not as a pattern, and `show` sorts entries because `pairs` has no fixed order.
constexpr std::string_view kHelpers = R"lua(
    local function show(value)
        if type(value) ~= "table" then
            return type(value) == "string" and ("%q"):format(value) or tostring(value)
        end
        local entries = {}
        for key, item in pairs(value) do entries[#entries + 1] = tostring(key) .. " = " .. show(item) end
        table.sort(entries)
        return "{" .. table.concat(entries, ", ") .. "}"
    end

    local function same(a, b)
        if a == b then return true end
        if type(a) ~= "table" or type(b) ~= "table" or getmetatable(a) == false then return false end
        for key, item in pairs(a) do if not same(item, b[key]) then return false end end
        for key in pairs(b) do if a[key] == nil then return false end end
        return true
    end

    local function check(holds, actual, expected)
        if not holds then error(("expected %s, got %s"):format(show(expected), show(actual)), 3) end
    end

    function equal(actual, expected) check(same(actual, expected), actual, expected) end
    function near(actual, expected) check(math.abs(actual - expected) < 0.001, actual, expected) end
    function fails(text, action, ...)
        local ok, message = pcall(action, ...)
        check(not ok and tostring(message):find(text, 1, true), ok and "no error" or message, text)
    end
)lua";

}  // namespace

TestScripts::TestScripts() {
    Server.Start(Game::BindCustom::GetBindList());
    State = Server.MainState();
}

TestScripts::TestScripts(std::initializer_list<Binding::BindAction> actions) {
    Server.Start(actions);
    State = Server.MainState();
}

testing::AssertionResult TestScripts::Passes(std::string_view chunk) const {
    return ScriptPasses(*State, chunk);
}

testing::AssertionResult ScriptPasses(Binding::State& state, std::string_view chunk) {
    if (!state.IsOpen())
        return testing::AssertionFailure() << "the script VM is closed";
    try {
        // The helpers are defined anew for each chunk, so it works on any state and a chunk that
        // overwrites one cannot spoil the next. Other globals that a chunk sets remain for later
        // chunks.
        state.DoString(kHelpers, "helpers");
        state.DoString(chunk, "test");
        return testing::AssertionSuccess();
    } catch (const std::exception& error) {
        return testing::AssertionFailure() << Support::Describe(error);
    }
}

}  // namespace Testing
