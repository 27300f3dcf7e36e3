// The table of the hooks that the client calls, the page that lists it for game teams, and what a call does
// when the scripts lack its hook.

#include "script/host/script_hooks.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/files.h"
#include "support/text.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using Binding::Value;

// "receiver method" for each row of the page's tables of hooks, whose first two cells are `receiver` and
// `method`, under the heading "## Hooks".
std::vector<std::string> HooksOnThePage() {
    const std::string page = Support::ReadTextFile(Testing::SourcePath("docs/scripts.md"));
    // The newline on either side makes the heading match as a whole line, not as part of a longer
    // title or of running text.
    const std::size_t start = page.find("\n## Hooks\n");
    EXPECT_NE(start, std::string::npos) << "the page has no section \"## Hooks\"";
    // Starting one character later keeps the heading from finding itself. If Hooks is the last
    // section, find gives npos, the largest size, and min turns it into the end of the page.
    const std::size_t end = std::min(page.find("\n## ", start + 1), page.size());
    std::vector<std::string> hooks;
    for (const std::string& line : Support::Split(page.substr(start, end - start), "\n")) {
        // A row that begins with a bar has an empty piece before it, so the receiver is piece 1
        // and the method piece 2.
        const std::vector<std::string> cells = Support::Split(line, "|");
        const auto code = [&](std::size_t at) {
            const std::string_view cell = at < cells.size() ? Support::Trim(cells[at]) : "";
            // Needs at least one character between the backticks: `a` has size 3 and gives a.
            // Headings, separator rows and plain text give nothing, and the row is skipped.
            return cell.size() > 2 && cell.front() == '`' && cell.back() == '`'
                       ? cell.substr(1, cell.size() - 2)
                       : std::string_view();
        };
        if (!code(1).empty() && !code(2).empty())
            hooks.push_back(fmt::format("{} {}", code(1), code(2)));
    }
    return hooks;
}

TEST(ScriptHooks, ThePageListsExactlyTheHooksThatTheClientCalls) {
    std::vector<std::string> table;
    for (const ScriptHook& hook : kScriptHooks)
        table.push_back(fmt::format("{} {}", hook.owner, hook.method));
    // Order does not matter but number does, so a hook listed twice on the page fails as well.
    EXPECT_THAT(HooksOnThePage(), testing::UnorderedElementsAreArray(table))
        << "docs/scripts.md and kScriptHooks differ";
}

class ScriptHookCall : public testing::Test {
protected:
    Testing::LogCapture log;
    // No bindings are registered, as these hooks are plain Lua tables and functions.
    Testing::TestScripts lua{std::initializer_list<Binding::BindAction>{}};
};

TEST_F(ScriptHookCall, AMissingHookIsSkippedWithADebugLineThatNamesIt) {
    // Being constexpr, the reference is resolved at compile time and must name an object of static
    // storage.
    constexpr const ScriptHook& kHook = Hook("LoginManager.Instance.model", "clear_account_input");
    // The path breaks one step later each time: no global, no Instance, an Instance that cannot be
    // indexed, no method, a name with one letter too many, and a member that is no function.
    for (const char* scripts :
         {"LoginManager = nil", "LoginManager = {}", "LoginManager = {Instance = 1}",
          "LoginManager = {Instance = {model = {}}}",
          "LoginManager = {Instance = {model = {clear_account_inputs = function() called = true end}}}",
          "LoginManager = {Instance = {model = {clear_account_input = false}}}"}) {
        ASSERT_TRUE(lua.Passes(scripts));
        log.Clear();
        EXPECT_FALSE(CallHook(kHook, 1));
        EXPECT_EQ(log.Count("[Debug] The scripts have no LoginManager.Instance.model:clear_account_input, "
                            "so it was not called"),
                  1)
            << scripts;
        // Each log line carries a bracketed tag, so one bracket means that the debug line stands
        // alone, without an error beside it.
        EXPECT_EQ(log.Count("["), 1) << scripts;
    }
    EXPECT_TRUE(lua.Passes("equal(called, nil)"));
}

TEST_F(ScriptHookCall, AHookThatIsThereGetsItsReceiverAndValuesAndItsFailureIsLoggedAsSuch) {
    ASSERT_TRUE(lua.Passes(R"(
        LoginManager = {Instance = {model = {}}}
        function LoginManager.Instance.model:clear_account_input(a, b)
            assert(self == LoginManager.Instance.model)
            return a .. b
        end
    )"));
    // The second value would end a quoted string if arguments were pasted into Lua source. It has
    // to come back as plain text, joined to "x".
    EXPECT_EQ(CallHook(Hook("LoginManager.Instance.model", "clear_account_input"), "x", "') error('"),
              Value("x') error('"));
    EXPECT_EQ(log.Text(), "");

    ASSERT_TRUE(
        lua.Passes("LoginManager.Instance.model.clear_account_input = function() error('broken') end"));
    // The result is false as for a missing hook, so the log has to tell them apart: the error's
    // text and no debug line.
    EXPECT_FALSE(CallHook(Hook("LoginManager.Instance.model", "clear_account_input")));
    EXPECT_TRUE(log.Has("broken"));
    EXPECT_FALSE(log.Has("[Debug]"));
}

// With no VM started the call is false too, but it leaves out the debug line that a missing hook
// gets.
TEST(ScriptHookCallWithoutScripts, CallsNothingAndSaysNothing) {
    const Testing::LogCapture log;
    EXPECT_FALSE(CallHook(Hook("SdkManager.Instance", "OnSdkCallfunc"), "text"));
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
}  // namespace Game
