/*
 * Ties coroutines to the Task that drives them: each wait hands its frame, and what it waits for,
 * to the task in the promise.
 */
#include "engine/runtime/routine.h"

#include "engine/runtime/engine_log.h"
#include "engine/runtime/scheduler.h"

namespace Engine {

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<Task> task = mTask.lock();
    return task && !task->IsOver();
}

void RoutineHandle::Stop() const {
    if (const std::shared_ptr<Task> task = mTask.lock())
        task->Stop();
}

void AsyncOperation::OnCompleted(Support::Action action) {
    if (action && mDone)
        Guarded(action);
    else if (action)
        mActions.push_back(std::move(action));
}

void AsyncOperation::Complete() {
    mDone = true;
    // The list is emptied first, so a second call runs nothing again, and an action added
    // meanwhile runs at once.
    for (const Support::Action& action : std::exchange(mActions, {}))
        Guarded(action);
}

void NextFrame::await_suspend(Routine::Frame frame) const {
    frame.promise().task->Suspend(frame, Task::ForNextFrame{});
}

void EndOfFrame::await_suspend(Routine::Frame frame) const {
    frame.promise().task->Suspend(frame, Task::ForEndOfFrame{});
}

void Seconds::await_suspend(Routine::Frame frame) const {
    frame.promise().task->Suspend(frame, Time().GameTime() + Clock::FromSeconds(Length));
}

void Until::await_suspend(Routine::Frame frame) const {
    // A temporary Until lives until the routine resumes, so the pointer holds for the whole wait.
    frame.promise().task->Suspend(frame, this);
}

}  // namespace Engine
