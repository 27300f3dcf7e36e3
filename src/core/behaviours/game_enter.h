#pragma once

#include <memory>

#include "engine/scene/behaviour.h"

namespace Game {

class GameContext;
class TimerManager;

// The launch behaviour: it sets the screen up, activates the context and from then on gives it the frames,
// the fixed steps and the manager ticks. It sits in the launch scene, on the object of the main camera.
class GameEnter final : public Engine::Behaviour {
    ENGINE_OBJECT(GameEnter, Engine::Behaviour);

    static constexpr const char* kScene = "Launch";

    // The screen as it was at the launch, in pixels.
    int deviceWidth = 0;
    int deviceHeight = 0;

private:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void OnManagerTimer();

    std::shared_ptr<GameContext> mContext;
    std::shared_ptr<TimerManager> mTimerManager;
};

}  // namespace Game
