/*
 * Covers the parts of the runtime that need no scene: the timed main loop, the phases of a
 * FrameLoop, stored preferences and log listeners. The tests share no fixture, so each builds what
 * it needs, and a LogCapture is set up first where messages are checked afterwards.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/runtime/engine_log.h"
#include "engine/runtime/preferences.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/test_engine.h"

namespace Engine {
namespace {

using testing::ElementsAre;

// Run returns false when its time is up and true after a quit. At 50 frames a second, 0.1 seconds
// give about five frames, and the bound of 7 leaves room for timing. The 60 seconds are a limit
// that the quit step should cut short.
TEST(Runtime, RunEndsOnAQuitOrWhenItsTimeIsUp) {
    Testing::TestEngine engine;
    engine.Runtime.TargetFrameRate = 50;
    EXPECT_FALSE(engine.Runtime.Run(0.1));
    EXPECT_LE(Time().FrameCount(), 7);

    engine.Runtime.Loop.Add(Phase::Update, "quit", Runtime::Quit);
    EXPECT_TRUE(engine.Runtime.Run(60));
}

// The first run gives "ac": b is removed before its turn, and d, though placed before c, waits for
// the next run, which gives "dc". Step "a" still appends to the trace after removing itself, so
// the loop has to keep a running callable alive.
TEST(FrameLoop, AStepMayChangeItsOwnPhase) {
    FrameLoop loop;
    std::string trace;
    loop.Add(Phase::Update, "a", [&] {
        loop.Remove(Phase::Update, "a");
        loop.Remove(Phase::Update, "b");
        loop.Insert(
            Phase::Update, "d", [&] { trace += "d"; }, FrameLoop::Side::Before, "c");
        trace += "a";
    });
    loop.Add(Phase::Update, "b", [&] { trace += "b"; });
    loop.Add(Phase::Update, "c", [&] { trace += "c"; });
    loop.Run(Phase::Update);
    loop.Run(Phase::Update);
    EXPECT_EQ(trace, "acdc");
}

TEST(Preferences, KeepTheirKindsAndSurviveAFailedSaveAndADamagedFile) {
    const Testing::TempFolder folder;
    const Testing::LogCapture log;
    Preferences written(folder / "p");
    written.SetString("text", "中文");
    written.SetInt("int", 3);
    written.SetFloat("float", 3);
    // The hook makes the file access inside Save throw, which Save reports as false. The values
    // stay in memory, so the second Save can still write them.
    Support::SetFileHook([](auto, auto&) { throw Support::FileError("disk full"); });
    EXPECT_FALSE(written.Save());
    Support::SetFileHook(nullptr);
    EXPECT_TRUE(written.Save());

    const Preferences read(folder / "p");
    EXPECT_EQ(read.GetString("text"), "中文");
    EXPECT_EQ(read.GetInt("int"), 3);
    EXPECT_EQ(read.GetFloat("float"), 3);
    // A float that holds a whole number is still stored as a float, so asking for an int yields
    // the fallback.
    EXPECT_EQ(read.GetInt("float", -1), -1);

    // Write replaces the saved file with JSON that is cut off; loading it gives empty preferences
    // and a log message instead of an exception.
    EXPECT_FALSE(Preferences(folder.Write("p", "{\"text\":")).HasKey("text"));
    EXPECT_TRUE(log.Has("cannot be read"));
}

TEST(EngineLog, ListenersHearTheirThreadsAndNeverThemselves) {
    const Testing::LogCapture log;
    std::vector<std::string> onMain, onAny;
    const auto mainId = AddLogListener([&](const std::string& message, auto&, LogType) {
        // The message is recorded before the throw. The resulting exception entry reaches the log
        // once but neither listener, which keeps a failing listener from calling itself again.
        onMain.push_back(message);
        throw Support::Error("from the listener");
    });
    const auto anyId =
        AddThreadedLogListener([&](const std::string& message, auto&, LogType) { onAny.push_back(message); });
    LogInfo("main");
    // Joining here ends the worker's push_back before the main thread touches onAny again, so the
    // vector needs no lock.
    std::jthread([] { LogError("worker"); }).join();
    RemoveLogListener(mainId);
    RemoveThreadedLogListener(anyId);
    LogInfo("unheard");

    EXPECT_THAT(onMain, ElementsAre("main"));
    EXPECT_THAT(onAny, ElementsAre("main", "worker"));
    EXPECT_EQ(log.Count("Exception: from the listener"), 1);
}

}  // namespace
}  // namespace Engine
