/*
 * Runs the work of each frame: the Start and update callbacks of behaviours, and coroutines
 * wrapped in tasks. A wait inside a routine calls Task::Suspend, which stores the innermost frame
 * and a condition; ResumeTasks later tests that condition and continues from that frame. Timers
 * are tasks too, built on an endless routine. Finished tasks and emptied references stay listed
 * until ForgetFinished, which must not run during a walk, since it shifts the indexes.
 */
#include "engine/runtime/scheduler.h"

#include "engine/runtime/engine_log.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

struct AtGameTime : Wait {
    void await_suspend(Routine::Frame frame) const { frame.promise().task->Suspend(frame, due); }

    Clock::Duration due;
};

// The next call is due a period after the last due time, but not in the past: due 10, period 1 and
// game time 13.5 give 13.5 rather than 11, so missed calls are dropped.
Routine Repeat(Clock::Duration due, Clock::Duration period, Support::Action action) {
    for (;; due = std::max(due + period, Time().GameTime())) {
        co_await AtGameTime{{}, due};
        Guarded(action);
    }
}

}  // namespace

Task::Task(Routine routine) : mRoutine(std::move(routine)), mInnermost(mRoutine.mFrame), mOver(!mInnermost) {
    if (mInnermost)
        mInnermost.promise().task = this;
}

void Task::Suspend(Routine::Frame innermost, Condition condition) {
    mInnermost = innermost;
    mCondition = condition;
    mSuspendedInFrame = Time().FrameCount();
}

bool Task::IsDue(bool endOfFrame) const {
    // Tested before the frame count, so a wait for the end of the frame can finish in the frame in
    // which it began.
    if (endOfFrame || std::holds_alternative<ForEndOfFrame>(mCondition))
        return endOfFrame && std::holds_alternative<ForEndOfFrame>(mCondition);
    // Other waits last into a later frame, which holds a timer of period 0 to one call a frame.
    if (mSuspendedInFrame == Time().FrameCount())
        return false;
    if (const auto* due = std::get_if<Clock::Duration>(&mCondition))
        return Time().GameTime() >= *due;
    const auto* until = std::get_if<const Until*>(&mCondition);
    return !until || (*until)->Condition();
}

void Task::ResumeIfDue(bool endOfFrame) {
    if (mOver)
        return;
    bool due = false;
    mBusy = true;  // a condition lives in the routine's frame, and may stop it
    if (!Guarded([&] { due = IsDue(endOfFrame); }))
        mOver = true;
    mBusy = false;
    if (due)
        Resume();
    // Resume returns at once if the condition stopped the task, so the release that mBusy put off
    // happens here.
    ReleaseIfOver();
}

void Task::Resume() {
    if (mOver)
        return;
    // A routine that stops itself only sets mOver, as its frames cannot be destroyed while they
    // run; they are released below.
    mBusy = true;
    mInnermost.resume();
    mBusy = false;
    if (mRoutine.mFrame.done()) {
        mOver = true;
        Guarded([this] { mRoutine.await_resume(); });
    }
    ReleaseIfOver();
}

void Task::Stop() {
    mOver = true;
    ReleaseIfOver();
}

void Task::ReleaseIfOver() {
    if (mOver && !mBusy)
        mRoutine = {};
}

std::shared_ptr<Task> Scheduler::AddTask(Routine routine) {
    return mTasks.emplace_back(std::make_shared<Task>(std::move(routine)));
}

RoutineHandle Scheduler::AddTimer(double delay, double period, Support::Action action) {
    const Clock::Duration first = Time().GameTime() + Clock::FromSeconds(delay);
    const std::shared_ptr<Task> task = AddTask(Repeat(first, Clock::FromSeconds(period), std::move(action)));
    task->Resume();
    return RoutineHandle(task);
}

void Scheduler::ResumeTasks(bool endOfFrame) {
    // The count is fixed first, so tasks added during the walk wait for the next one.
    for (std::size_t i = 0, count = mTasks.size(); i < count; ++i)
        mTasks[i]->ResumeIfDue(endOfFrame);
}

void Scheduler::ForgetFinished() {
    std::erase_if(mBehaviours, [](const Ref<Behaviour>& behaviour) { return !behaviour; });
    std::erase_if(mTasks, [](const std::shared_ptr<Task>& task) { return task->IsOver(); });
}

template <class Call>
void Scheduler::ForEachActive(Call call) {
    for (std::size_t i = 0, count = mBehaviours.size(); i < count; ++i) {
        Behaviour* behaviour = mBehaviours[i].Get();
        if (behaviour && behaviour->Owner().ActiveInHierarchy())
            Guarded([&] { call(*behaviour); });
    }
}

void Scheduler::CallRunning(void (Behaviour::*callback)()) {
    // mStarted is set before Start runs, so a Start that throws is not repeated. A behaviour woken
    // during this walk is not started by it, and the second walk skips it.
    ForEachActive([](Behaviour& behaviour) {
        if (behaviour.IsRunning() && !std::exchange(behaviour.mStarted, true))
            behaviour.Start();
    });
    ForEachActive([callback](Behaviour& behaviour) {
        if (behaviour.IsRunning() && behaviour.mStarted)
            (behaviour.*callback)();
    });
}

void Scheduler::TellPause(bool paused) {
    ForEachActive([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void Scheduler::TellFocus(bool focused) {
    ForEachActive([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

void Scheduler::TellQuit() {
    ForEachActive([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

}  // namespace Engine
