#pragma once

// The runtime's lists of behaviours, routines and timers. Nothing outside the engine includes this.

#include <variant>

#include "engine/runtime/clock.h"
#include "engine/scene/behaviour.h"

namespace Engine {

// A started routine, with the routines that it awaits.
class Task {
public:
    struct ForNextFrame {};
    struct ForEndOfFrame {};
    using Condition = std::variant<ForNextFrame, ForEndOfFrame, Clock::Duration, const Until*>;

    explicit Task(Routine routine);

    bool IsOver() const { return mOver; }
    void Suspend(Routine::Frame innermost, Condition condition);
    void ResumeIfDue(bool endOfFrame);
    void Resume();
    void Stop();

private:
    bool IsDue(bool endOfFrame) const;
    void ReleaseIfOver();

    Routine mRoutine;
    Routine::Frame mInnermost;
    Condition mCondition;
    std::int64_t mSuspendedInFrame = 0;
    bool mBusy = false;  // its frames are on the stack
    bool mOver = false;
};

class Scheduler {
public:
    void AddBehaviour(Behaviour& behaviour) { mBehaviours.emplace_back(&behaviour); }
    std::shared_ptr<Task> AddTask(Routine routine);
    RoutineHandle AddTimer(double delay, double period, Support::Action action);

    void FixedUpdate() { CallRunning(&Behaviour::FixedUpdate); }
    void Update() { CallRunning(&Behaviour::Update); }
    void LateUpdate() { CallRunning(&Behaviour::LateUpdate); }
    void ResumeTasks(bool endOfFrame);
    void ForgetFinished();

    void TellPause(bool paused);
    void TellFocus(bool focused);
    void TellQuit();

private:
    template <class Call>
    void ForEachActive(Call call);
    void CallRunning(void (Behaviour::*callback)());

    // Walked by index: callbacks add to them.
    std::vector<Ref<Behaviour>> mBehaviours;
    std::vector<std::shared_ptr<Task>> mTasks;
};

}  // namespace Engine
