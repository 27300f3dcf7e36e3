/*
 * Checks in which frames routines and timers of a Behaviour run, on an engine that the tests step
 * by hand. The fixture puts a Runner on a new object, and NoteFrame collects frame numbers in
 * mFrames for the assertions. The expected numbers rest on frames of 0.02 seconds.
 */
#include <gmock/gmock.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "support/error.h"
#include "tests/support/test_engine.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Runner : public Behaviour {
    ENGINE_OBJECT(Runner, Behaviour);
};

class Routines : public testing::Test, public Testing::TestEngine {
protected:
    void NoteFrame() { mFrames.push_back(Time().FrameCount()); }

    Ref<Runner> mRunner = &GameObject::Create()->AddComponent<Runner>();
    std::vector<std::int64_t> mFrames;
};

Routine FailLater() {
    co_await NextFrame{};
    throw Support::Error("inner");
}

TEST_F(Routines, EachKindOfWaitEndsInItsFrame) {
    const auto operation = std::make_shared<AsyncOperation>();
    mRunner->StartRoutine([&]() -> Routine {
        NoteFrame();
        co_await NextFrame{};
        co_await EndOfFrame{};
        NoteFrame();
        co_await Seconds{0.1};
        NoteFrame();
        co_await operation;
        co_await operation;
        NoteFrame();
        co_await FailLater();
        NoteFrame();
    });
    Step(9);
    operation->Complete();
    Step(5);
    EXPECT_THAT(mFrames, ElementsAre(0, 1, 6, 10));
    EXPECT_EQ(Log.Count("Exception: inner"), 1);
}

TEST_F(Routines, OneThatEndsItselfRunsToItsNextWaitAndIsUnwound) {
    RoutineHandle handle;
    // Destroying the owner must stay last, as the other rounds reactivate and reuse the same
    // Runner.
    const std::function<void()> ways[] = {
        [&] { handle.Stop(); },
        [&] { mRunner->StopAllRoutines(); },
        [&] { mRunner->Owner().SetActive(false); },
        [&] { DestroyNow(&mRunner->Owner()); },
    };
    for (const auto& end : ways) {
        std::string trace;
        mRunner->Owner().SetActive(true);
        handle = mRunner->StartRoutine([&]() -> Routine {
            const Support::ScopeExit unwind([&] { trace += " unwound"; });
            // This wait lets StartRoutine return first, so handle already names this routine when
            // end() calls Stop().
            co_await NextFrame{};
            end();
            trace += "went on";
            co_await NextFrame{};
            trace += " too far";
        });
        Step(3);
        EXPECT_EQ(trace, "went on unwound");
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, ATimerKeepsItsRateButDoesNotMakeUpForAStall) {
    // Calls fall at 1.00, 1.05 and so on up to 1.95 seconds, which makes 20, the first in frame
    // 50.
    mRunner->StartTimer(1, 0.05, [&] { NoteFrame(); });
    Advance(1.98);
    ASSERT_EQ(mFrames.size(), 20u);
    EXPECT_EQ(mFrames.front(), 50);

    mFrames.clear();
    // Ten seconds in one step span 200 intervals, but at most four calls may follow, counting the
    // 0.1 seconds after it.
    Runtime.Step(10);
    Advance(0.1);
    EXPECT_LE(mFrames.size(), 4u);

    mFrames.clear();
    DestroyNow(mRunner);
    Advance(1);
    EXPECT_THAT(mFrames, testing::IsEmpty());
}

}  // namespace
}  // namespace Engine
