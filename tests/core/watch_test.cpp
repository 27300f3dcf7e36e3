/*
 * Exercises the main-thread watchdog and the idle dimmer. The watchdog is fed trace lines and
 * frame counts and leaves a record file when the count stands still between checks. The dimmer
 * counts ticks without a touch, then tells the scripts and the host and changes the target frame
 * rate. The watchdog is called through static functions, so a test that leaves it running has to
 * end it with Abort.
 */
#include <gmock/gmock.h>

#include "core/watch/cs_sleep_manager.h"
#include "core/watch/main_thread_dead_check.h"
#include "engine/platform/input.h"
#include "support/files.h"
#include "support/text.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// The last thousand calls are those for 2 to 1001. The nullopt for 3 uses up one of these places
// but writes no line, so 999 lines remain and the record starts with 2, 4, 5.
TEST(Watchdog, RecordsTheLastThousandLinesOfAStallOnce) {
    Testing::TestContext ctx;
    const std::string record = ctx->LocalPath + "/ThreadDeadRecord.txt";
    for (int line = 1; line <= 1001; ++line)
        MainThreadDeadCheck::AddFuncTrace(line == 3 ? std::nullopt : std::optional(std::to_string(line)));
    MainThreadDeadCheck::Start(10ms);
    ASSERT_TRUE(Testing::WaitUntil([&] { return ctx.Log.Has(record); }));

    // A second start after a recorded stall must leave the record as it is.
    MainThreadDeadCheck::Start(10ms);
    const std::string text = Support::ReadTextFile(record);
    EXPECT_THAT(text, testing::AllOf(testing::StartsWith("2\n4\n5\n"), testing::EndsWith("\n1000\n1001\n")));
    // The text ends in a newline, so the split yields an empty piece after the 999 lines.
    EXPECT_EQ(Support::Split(text, "\n").size(), 999 + 1);
}

// Aborting before any start must do no harm.
TEST(Watchdog, StaysQuietWhileFramesMoveAndAbortsWithoutWaiting) {
    Testing::TestContext ctx;
    MainThreadDeadCheck::Abort();
    MainThreadDeadCheck::Start(400ms);
    int frame = 0;
    // The frames move for 600 ms, longer than the 400 ms interval, so a check falls within the
    // loop.
    for (const auto end = std::chrono::steady_clock::now() + 600ms; std::chrono::steady_clock::now() < end;)
        MainThreadDeadCheck::SetCurFrameCount(++frame);
    MainThreadDeadCheck::Abort();
    EXPECT_EQ(Support::ReadTextFile(ctx->LocalPath + "/ThreadDeadRecord.txt"), "CheckFileWrite");

    // Abort has to wake the sleeping check; if it waited for the interval, the test would hang for
    // a day.
    MainThreadDeadCheck::Start(24h);
    MainThreadDeadCheck::Abort();
}

class IdleDimming : public testing::Test {
protected:
    IdleDimming() {
        EXPECT_TRUE(lua.Passes(R"(
            SleepManager = {Instance = {SleepLight = 12, heard = ""}}
            for _, name in ipairs{"OnWakeUp", "OnSleep", "OnPause"} do
                SleepManager.Instance[name] = function(self) self.heard = self.heard .. name .. " " end
            end
        )"));
    }
    void Idle(int ticks) {
        for (int tick = 0; tick < ticks; ++tick)
            sleep.OnTick();
    }
    // The tap reaches the input state with the first step, so the tick must follow it. The later
    // steps let the tap pass before more idle ticks are counted.
    void Touch() {
        Engine::Input::Get().Tap({1, 1});
        engine.Step();
        sleep.OnTick();
        engine.Step(2);
    }

    Testing::TestEngine engine;
    Testing::RecordingHost host;
    Testing::TestScripts lua;
    CSSleepManager sleep;
};

// The 7000 ticks before canCheck do not count, and the touch discards the 5000 after it. Otherwise
// the following 6000 would already dim.
TEST_F(IdleDimming, DimsOnTheTickAfterSixThousandIdleOnesAndWakesOnATouch) {
    Idle(7000);
    sleep.canCheck = true;
    Idle(5000);
    Touch();
    Idle(6000);
    EXPECT_THAT(host.Take(), IsEmpty());

    Idle(1);
    EXPECT_THAT(host.Take(), ElementsAre("SetLight(12)"));
    EXPECT_EQ(engine.Runtime.TargetFrameRate, 30);
    // Neither further idle ticks nor a second touch repeats a call to the host.
    Idle(7000);
    Touch();
    Touch();
    EXPECT_THAT(host.Take(), ElementsAre("ResetLight()"));
    EXPECT_EQ(engine.Runtime.TargetFrameRate, 45);
    EXPECT_TRUE(lua.Passes("equal(SleepManager.Instance.heard, 'OnSleep OnWakeUp ')"));
}

TEST_F(IdleDimming, ABrokenScriptDoesNotKeepTheHostFromHearing) {
    ASSERT_TRUE(lua.Passes(R"(
        SleepManager.Instance.SleepLight = "dark"
        SleepManager.Instance.OnSleep = function() error("broken") end
    )"));
    // A SleepLight that is not a number reaches the host as 0, and the error in OnSleep is logged
    // without stopping that call.
    sleep.SetLight();
    EXPECT_THAT(host.Take(), ElementsAre("SetLight(0)"));
    EXPECT_TRUE(engine.Log.Has("broken"));

    // The fixture defines OnPause but no OnResume, so only the second call logs a missing method.
    sleep.OnPause();
    sleep.OnResume();
    EXPECT_TRUE(engine.Log.Has("OnPause call"));
    EXPECT_FALSE(engine.Log.Has("onResume call"));
    EXPECT_TRUE(engine.Log.Has("[Debug] The scripts have no SleepManager.Instance:OnResume"));
    EXPECT_FALSE(engine.Log.Has("have no SleepManager.Instance:OnPause"));
}

}  // namespace
}  // namespace Game
