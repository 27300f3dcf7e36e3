/*
 * Drives the timer manager by hand: tests add callbacks, call OnTick and read from mRan which ones
 * ran and in what order. A tick stands for 50 ms. The manager is a shared instance that Dispose
 * retires, so the fixture disposes it after each test and the next one starts with a fresh
 * instance.
 */
#include "core/base/timer_manager.h"

#include <gmock/gmock.h>

#include "support/error.h"
#include "tests/support/log_capture.h"

namespace Game {
namespace {

class TimerManagerTest : public testing::Test {
protected:
    ~TimerManagerTest() override { TimerManager::GetInstance()->Dispose(); }

    std::shared_ptr<TimerTask> Note(float ms, char name) {
        return mTimers->AddTimerTask(ms, [this, name] { mRan += name; });
    }

    std::shared_ptr<TimerManager> mTimers = TimerManager::GetInstance();
    std::string mRan;
};

TEST_F(TimerManagerTest, FiresOnTheTickThatCoversItsDelayInTheOrderAdded) {
    // Delays of 50, 0 and -5 are covered by the first tick, 100 by the second and 101 only by the
    // third. The fourth tick shows that nothing repeats.
    Note(101, 'e'), Note(100, 'd'), Note(50, 'a'), Note(0, 'b'), Note(-5, 'c');
    for (const char* expected : {"abc", "abcd", "abcde", "abcde"}) {
        mTimers->OnTick();
        EXPECT_EQ(mRan, expected);
    }
}

TEST_F(TimerManagerTest, ChangesMadeByACallbackCountFromTheNextTick) {
    std::shared_ptr<TimerTask> expired;
    auto waiting = Note(100, 'x');
    mTimers->AddTimerTask(0, [&] {
        // This task is due in the same tick and still runs, as "a" shows; the removal of the
        // waiting one holds before its second tick comes.
        mTimers->RemoveTask(expired);
        mTimers->RemoveTask(waiting);
        Note(0, 'b');
        throw Support::Error("must not end the tick");
    });
    // Assigned after the callback was added, which sees it through its reference capture.
    expired = Note(0, 'a');
    mTimers->OnTick();
    EXPECT_EQ(mRan, "a");
    mTimers->OnTick();
    EXPECT_EQ(mRan, "ab");
}

TEST_F(TimerManagerTest, AFailingCallbackIsLoggedWholeAndCostsNoOtherItsTurn) {
    const Testing::LogCapture log;
    mTimers->AddTimerTask(0, [] { throw Support::KeyError("no such step"); });
    Note(0, 'a');
    // Not an exception: like a script error on its way to its protected call, it must get there.
    mTimers->AddTimerTask(0, [] { throw 42; });  // NOLINT(hicpp-exception-baseclass)
    Note(0, 'b');
    // The int leaves OnTick at once, so "b" has to wait for a later tick. Neither "a" nor the
    // thrower may run again then.
    EXPECT_THROW(mTimers->OnTick(), int);
    EXPECT_EQ(mRan, "a");
    EXPECT_TRUE(log.Has("TimerManager调整失败, error: KeyNotFoundException: no such step\n  at "));
    mTimers->OnTick();
    mTimers->OnTick();
    EXPECT_EQ(mRan, "ab");
    EXPECT_EQ(log.Count("TimerManager调整失败"), 1);
}

TEST_F(TimerManagerTest, NothingRunsAfterADisposeInsideTheTick) {
    mTimers->AddTimerTask(0, [this] { mTimers->Dispose(); });
    Note(0, 'a');
    mTimers->OnTick();
    // Added to the disposed manager, so neither its own tick nor that of the new instance may run
    // it.
    Note(0, 'b');
    mTimers->OnTick();
    TimerManager::GetInstance()->OnTick();
    EXPECT_EQ(mRan, "");
    EXPECT_NE(TimerManager::GetInstance(), mTimers);
}

TEST_F(TimerManagerTest, RemovalsByAnotherThreadSkipNoEntry) {
    std::vector<std::shared_ptr<TimerTask>> doomed;
    std::vector<std::shared_ptr<TimerTask>> kept;
    for (int i = 0; i < 1000; ++i) {
        // Doomed and kept tasks alternate, so a removal that shifted the list under a running tick
        // would make a kept neighbour miss its turn.
        doomed.push_back(Note(1e7, 'x'));
        kept.push_back(Note(1e7, 'y'));
    }
    std::jthread remover(
        [&] { std::ranges::for_each(doomed, [&](auto& task) { mTimers->RemoveTask(task); }); });
    for (int tick = 0; tick < 200; ++tick)
        mTimers->OnTick();
    // A skipped task would have lost less than 200 * 50 = 10,000 ms. The values are whole numbers
    // below 2^24, which a float holds exactly.
    for (const auto& task : kept)
        ASSERT_EQ(task->msec, 1e7 - 200 * 50);
}

}  // namespace
}  // namespace Game
