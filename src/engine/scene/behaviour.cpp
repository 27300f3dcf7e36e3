/*
 * Ties a behaviour to the scheduler: waking adds it to the frame callbacks, and the routines and
 * timers it starts are remembered so that teardown can stop them. The two lists are separate
 * because deactivation stops routines only.
 */
#include "engine/scene/behaviour.h"

#include <fmt/format.h>

#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scheduler.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

void Remember(std::vector<RoutineHandle>& handles, const RoutineHandle& handle) {
    // Only when it is full, so that starting many costs a constant time for each.
    if (handles.size() == handles.capacity()) {
        // While all handles still run, the capacity asked for grows 1, 3, 7; once enough have
        // ended, reserve changes nothing and the room is reused.
        std::erase_if(handles, [](const RoutineHandle& old) { return !old.IsRunning(); });
        handles.reserve(handles.size() * 2 + 1);
    }
    handles.push_back(handle);
}

void StopAll(std::vector<RoutineHandle>& handles) {
    // The list is emptied before the first stop, as destructors in a released frame may come back
    // to it.
    for (const RoutineHandle& handle : std::exchange(handles, {}))
        handle.Stop();
}

// The parameter is stored in this coroutine's frame, so the lambda and its captures last until the
// awaited routine ends.
Routine CallAndAwait(std::function<Routine()> makeRoutine) {
    co_await makeRoutine();
}

}  // namespace

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (IsDying() || !Owner().ActiveInHierarchy()) {
        LogError(fmt::format("A routine cannot start on the inactive object '{}'", Name()));
        return {};
    }
    const std::shared_ptr<Task> task = Runtime::Get().mScheduler->AddTask(std::move(routine));
    RoutineHandle handle(task);
    // Remembered before it runs, so that a StopAllRoutines from its first stretch reaches it too.
    Remember(mRoutines, handle);
    task->Resume();
    return handle;
}

RoutineHandle Behaviour::StartRoutine(std::function<Routine()> makeRoutine) {
    return StartRoutine(CallAndAwait(std::move(makeRoutine)));
}

void Behaviour::StopAllRoutines() {
    StopAll(mRoutines);
}

RoutineHandle Behaviour::StartTimer(double delay, double period, Support::Action action) {
    if (IsDying())
        return {};
    RoutineHandle handle = Runtime::Get().mScheduler->AddTimer(delay, period, std::move(action));
    Remember(mTimers, handle);
    return handle;
}

void Behaviour::OnWoken() {
    Runtime::Get().mScheduler->AddBehaviour(*this);
}

void Behaviour::TearDown() {
    Super::TearDown();
    StopAll(mRoutines);
    StopAll(mTimers);
}

}  // namespace Engine
