#include "core/context/task_factory.h"

#include <gtest/gtest.h>

#include "core/base/thread_utils.h"
#include "engine/runtime/engine_log.h"
#include "support/error.h"
#include "support/threads.h"
#include "tests/support/test_context.h"

namespace Game {
namespace {

class TaskFactoryTest : public testing::Test, public Testing::TestContext {
protected:
    // The work notes its name, and the end action a full stop.
    std::shared_ptr<TaskData> Add(
        const std::string& name, const Support::Action& work = [] {}) {
        auto job = std::make_shared<TaskData>(
            name,
            [=, this] {
                mSeen += Engine::IsMainThread() ? "?" : name;
                work();
            },
            [this](const std::string& args) { mSeen += Engine::IsMainThread() ? args : "?"; }, ".");
        TaskFactory::AddTaskAndRuning(job);
        return job;
    }
    // Returns once the work has begun; it ends when `release` is true.
    std::shared_ptr<TaskData> AddRunning(const std::string& name, const std::atomic<bool>& release) {
        auto hasBegun = std::make_shared<std::atomic<bool>>();
        auto job = Add(name, [hasBegun, &release] {
            *hasBegun = true;
            EXPECT_TRUE(Testing::WaitUntil([&] { return release.load(); }));
        });
        EXPECT_TRUE(StepUntil([&] { return hasBegun->load(); }));
        return job;
    }
    std::string Finish() {
        EXPECT_TRUE(StepUntil([] { return !TaskFactory::IsTasking(); }));
        return mSeen;
    }

    std::string mSeen;  // without a lock: jobs never overlap
};

TEST_F(TaskFactoryTest, JobsRunInTurnWhateverFailsOrIsStopped) {
    std::atomic<bool> release{false};
    const auto running = AddRunning("a", release);
    Add("b", [] { throw Support::Error("boom"); });
    const auto waiting = Add("c");
    TaskFactory::AddTaskAndRuning(std::make_shared<TaskData>());
    TaskFactory::AddTaskAndRuning(std::make_shared<TaskData>("", nullptr, [this](const auto&) {
        Add("e");
        throw Support::Error("bang");
    }));
    Add("d");
    TaskFactory::StopTask(running);
    TaskFactory::StopTask(waiting);
    release = true;
    EXPECT_EQ(Finish(), "a.bd.e.");
    EXPECT_EQ(Log.Count("[TaskFactory] Cancel task, task: "), 2);
    EXPECT_TRUE(Log.Has("Message: boom") && Log.Has("Message: bang"));
}

// The work is let go only once the restart is over: a restart that waited for it would stall until the
// work gave up waiting, and then miss its end action.
TEST_F(TaskFactoryTest, EachRestartDropsTheWaitingJobsAndLetsTheRunningOneEndInItsOwnTime) {
    std::atomic<bool> release{false};
    for (int restart = 0; restart < 2; ++restart) {
        release = false;
        AddRunning("a", release);
        Add("b");
        Restart();
        mSeen += "|";
        release = true;
        EXPECT_TRUE(StepUntil([&] { return mSeen.ends_with("."); }));
    }
    Add("c");
    EXPECT_EQ(Finish(), "a|.a|.c.");
}

TEST_F(TaskFactoryTest, StopActionsStayWithTheContextTheyWereRegisteredWith) {
    int owner = 0;
    std::string ran;
    const auto old = Context;
    TaskFactory::RegisterOnDestroy(*old, &owner, [&] { ran += "old "; });
    TaskFactory::RegisterOnDestroy(*old, &owner, nullptr);
    Restart();
    TaskFactory::RegisterOnDestroy(*Context, &owner, [&] { ran += "new"; });
    // An owner of the old context that stops late leaves the new one's alone.
    TaskFactory::UnregisterOnDestroy(*old, &owner);
    Context->OnDestroy();
    EXPECT_EQ(ran, "old new");
}

TEST_F(TaskFactoryTest, TryAbortStopsOnlyALiveThread) {
    WorkerThread thread("sleeper",
                        [](const auto& stop) { Support::SleepUnlessStopped(stop, std::chrono::hours(1)); });
    ThreadUtils::TryAbort(&thread);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !thread.IsAlive(); }));
    ThreadUtils::TryAbort(&thread);
    EXPECT_EQ(Log.Count("TryAbort Thread, name: sleeper"), 1);
}

}  // namespace
}  // namespace Game
