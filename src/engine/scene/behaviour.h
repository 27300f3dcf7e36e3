#pragma once

#include "engine/runtime/routine.h"
#include "engine/scene/component.h"
#include "support/event.h"

namespace Engine {

// A component that takes part in frames. While it is running it gets Start, once and before anything else
// of a frame, and then FixedUpdate, Update and LateUpdate, in the order in which behaviours were woken.
// An exception from a callback, a routine or a timer is logged and stops nothing else.
class Behaviour : public Component {
    ENGINE_OBJECT(Behaviour, Component);

    // Runs the routine at once, up to its first wait. It ends early when the object is deactivated or
    // this component destroyed; on an inactive object it does not start, and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    // For a coroutine lambda, passed uncalled: keeps its captures alive as long as the routine.
    RoutineHandle StartRoutine(std::function<Routine()> makeRoutine);
    void StopAllRoutines();

    // Calls `action` after `delay` seconds of game time and then every `period`, at most once a frame, so
    // calls that a long frame missed are not made up for. It goes on while the object is inactive.
    RoutineHandle StartTimer(double delay, double period, Support::Action action);

    // A message by name, as the phone's host sends them. False when there is no such method.
    virtual bool OnMessage(std::string_view /*method*/, const std::string& /*text*/) { return false; }

protected:
    Behaviour() = default;

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    // These reach every woken behaviour on an active object.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    void TearDown() override;

private:
    friend class Scheduler;

    void OnWoken() final;
    void OnOwnerDeactivated() final { StopAllRoutines(); }

    std::vector<RoutineHandle> mRoutines;
    std::vector<RoutineHandle> mTimers;
    bool mStarted = false;
};

}  // namespace Engine
