/*
 * Checks how log messages become crash reports and when these reach the host. Parsing and stack
 * cleaning are tested as plain functions, and the reporter itself against a recording host.
 * Reporting needs Init and then the answer "1" from the host, and it ends with Dispose. The
 * reporter is one shared instance, while each fixture test brings its own engine and host.
 */
#include <gmock/gmock.h>

#include "diagnostics/crash_reporter/wobrix.h"
#include "engine/runtime/engine_log.h"
#include "support/error.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_engine.h"

namespace {

using namespace Diagnostics;
using Engine::LogType;
using testing::ElementsAre;
using testing::IsEmpty;

// At level Exception, the word before the first colon becomes the name if it ends in Exception and
// has no space; otherwise the name comes from the level. With nothing after the colon, the whole
// message stays the reason. At level Error, only the "Unhandled Exception:" form is taken apart:
// "System.IO.IOException" gives "IOException", and its frames follow the given stack "S". The last
// field is true where the message holds a Lua traceback. The message of 100,000 colons checks that
// length does not break the parsing.
TEST(CrashReport, NamesAndSplitsTheKnownFormsOfMessages) {
    const struct {
        LogLevel level;
        std::string message;
        CrashReport expected;
    } cases[] = {
        {LogLevel::Exception, "IOException:  disk: full\n", {"IOException", "disk: full", "S"}},
        {LogLevel::Exception, "a::BadException:x y", {"a::BadException", "x y", "S"}},
        {LogLevel::Exception, "IOException:", {"IOException", "IOException:", "S"}},
        {LogLevel::Exception, "An Exception: x", {"EngineException", "An Exception: x", "S"}},
        {LogLevel::Exception, "Fault: x", {"EngineException", "Fault: x", "S"}},
        {LogLevel::Exception, "LuaException: a.lua:1: x", {"LuaException", "a.lua:1: x", "S"}},
        {LogLevel::Exception,
         "LuaException: a.lua:1: x\nstack traceback:\n\tf",
         {"LuaException", "a.lua:1: x\nstack traceback:\n\tf", "a.lua:1: x\nS", true}},
        {LogLevel::Exception,
         "LuaException: stack traceback: f",
         {"LuaException", "stack traceback: f", "S", true}},
        {LogLevel::Error, "IOException: x", {"EngineError", "IOException: x", "S"}},
        {LogLevel::Warring, "careful", {"EngineWarring", "careful", "S"}},
        {LogLevel::Error, "", {"EngineError", "", "S"}},
        {LogLevel::Error,
         "Unhandled Exception: System.IO.IOException: full at A.B () [0x00000] in <filename unknown>:0 at "
         "C.D ()",
         {"IOException", "full", "S\nA.B ()  \nC.D ()"}},
        {LogLevel::Error,
         "Unhandled Exception: no name",
         {"EngineError", "Unhandled Exception: no name", "S"}},
        {LogLevel::Error,
         "Unhandled Exception: X.LuaScriptException: a.lua:1: x stack traceback: [C]: f [D]: g",
         {"LuaScriptException", "a.lua:1: x ", "S\n[C]: f \n[D]: g", true}},
        {LogLevel::Exception,
         "BigException: " + std::string(100'000, ':'),
         {"BigException", std::string(100'000, ':'), "S"}},
    };
    for (const auto& [level, message, expected] : cases) {
        const CrashReport report = ParseLogMessage(level, message, "S");
        // Messages are cut to 80 characters, as the longest case would flood the output of a
        // failure.
        EXPECT_EQ(report, expected) << message.substr(0, 80) << " gave " << report.name << '|'
                                    << report.reason.substr(0, 80) << '|' << report.stack;
    }
}

// Lines are trimmed, and empty ones, constructors, generic collections and ShimEnumerator frames
// are dropped. Colons turn into dots, except in a path that is shortened to start at /Assets:
// "C:/Game/Assets/a.cs:3" keeps its ":3", while "Assets/b.cs:4" ends in ".4".
TEST(CrashReport, CleansAStack) {
    EXPECT_EQ(CleanStack("  A:B () (at C:/Game/Assets/a.cs:3)\r\n\nC:D () (at Assets/b.cs:4)\nA..ctor ()\n"
                         "System.Collections.Generic.List:Add ()\nShimEnumerator:Next ()\na.lua:7: in f"),
              "A.B () (at /Assets/a.cs:3)\nC.D () (at Assets/b.cs.4)\na.lua.7. in f\n");
}

struct CrashReporter : testing::Test {
    // Answers in the host's place by calling OnMsg directly, then discards the recorded init call
    // so that a test sees only what follows.
    void Start() {
        reporter.SetAutoReportLevel(LogLevel::Error);
        reporter.Init("7");
        reporter.OnMsg("1");
        host.Take();
    }

    Testing::TestEngine engine;
    Testing::RecordingHost host;
    Wobrix& reporter = Wobrix::Instance();
};

// Of six messages only "an error" is sent. The first comes before the answer, the warning lies
// below the level, the assert is not passed on, the empty one has no text, and the last follows
// Dispose. The stack "a:b" arrives cleaned, as "a.b" with a newline.
TEST_F(CrashReporter, ReportsFromItsLevelUpAndOnlyBetweenTheHostsAnswerAndDispose) {
    reporter.SetAutoReportLevel(LogLevel::Error);
    reporter.Init("7");
    Engine::LogError("too early");
    host.Send("Wobrix", "OnMsg", "1");
    engine.Step();
    Engine::WriteLog(LogType::Warning, "a warning", "s");
    Engine::WriteLog(LogType::Assert, "an assert", "s");
    Engine::WriteLog(LogType::Error, "", "s");
    Engine::WriteLog(LogType::Error, "an error", "a:b");
    reporter.Dispose();
    Engine::LogError("too late");
    EXPECT_THAT(host.Take(),
                ElementsAre(R"(init("7"))", "sendErrorMsg(\"EngineError\", \"an error\", \"a.b\n\", \"7\")"));
}

// SetAccountConfig serves as the probe: it would show up as setAccount if the late "1" or the
// failing "0" had switched the reporter on.
TEST_F(CrashReporter, StaysOffAfterAFailureOrAnAnswerThatComesAfterDispose) {
    reporter.Init("7");
    reporter.Dispose();
    reporter.OnMsg("1");
    reporter.SetAccountConfig("late");
    reporter.Init("7");
    reporter.OnMsg("0");
    reporter.SetAccountConfig("failed");
    EXPECT_THAT(host.CallsOf("setAccount"), IsEmpty());
}

// The failure to send is itself logged as an error. Reporting that too would fail again and go
// round in circles, hence exactly one call and one log line.
TEST_F(CrashReporter, GivesAMessageWithoutAStackTheCurrentOneAndNeverReportsItsOwnFailure) {
    Start();
    host.Fail("sendErrorMsg");
    Engine::LogError("first");
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_THAT(host.calls[0].Text(2), testing::HasSubstr("+0x"));
    EXPECT_EQ(engine.Log.Count("_SendErrorMsgWithType error："), 1);
}

TEST_F(CrashReporter, ReportsAnUnhandledExceptionOfADerivedClass) {
    Start();
    // The death test runs the crash in a child process, whose recorded calls the parent cannot
    // see. The handler therefore prints to stderr, which EXPECT_DEATH matches.
    host.On("sendErrorMsg", [](const Testing::RecordingHost::Call& call) {
        fmt::print(stderr, "sent {}: {}\n", call.Text(0), call.Text(1));
        return Engine::HostValue();
    });
    const auto crash = [] {
        try {
            throw Support::FileError("disk gone");
        } catch (const std::exception&) {
            // Terminating inside the handler keeps the exception current, so its real type can
            // still be found although it was caught as a base class.
            std::terminate();
        }
    };
    EXPECT_DEATH(crash(), "sent IOException: disk gone");
}

TEST_F(CrashReporter, DropsTheReportsOfWorkersEvenWhileItStartsAndStops) {
    Start();
    std::jthread([] { Engine::LogError("from a worker"); }).join();
    EXPECT_EQ(engine.Log.Count("，拦截！"), 1);

    std::vector<std::jthread> workers;
    std::atomic<int> running = 4;
    // The loop counts on a copy, since the first workers may already lower running while others
    // are being started.
    for (int i = running; i > 0; --i) {
        workers.emplace_back([&] {
            for (int line = 0; line < 300; ++line)
                Engine::WriteLog(LogType::Exception, "IOException: x", "s");
            --running;
        });
    }
    // Restarts the reporter for as long as a worker still logs, so that the 1200 messages meet it
    // in each of its states.
    while (running > 0) {
        reporter.Dispose();
        reporter.Init("7");
        reporter.OnMsg("1");
    }
    EXPECT_THAT(host.CallsOf("sendErrorMsg"), IsEmpty());
}

}  // namespace
