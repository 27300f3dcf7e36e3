#pragma once

#include "engine/scene/behaviour.h"

namespace Game {

// The soft restart: it tears down every manager, scene object, script and archive, and starts the client
// over in the same process. Only its own object and the hidden ones survive.
class GameReset final : public Engine::Behaviour {
    ENGINE_OBJECT(GameReset, Engine::Behaviour);

    // On the persistent scene object "GameResetProxy", made on first use.
    static GameReset& GetInstance();

    // The restart begins in the next late update. One that is under way absorbs the request.
    void Reset();

    // The first part of a restart, which is also how the client shuts down: stops all that the context and
    // the managers are doing, and drops them. The script VM stays open.
    static void DisposeManagers();
    // Before the shutdown of a process that ends after it: the version and sub-package manifests' readers
    // outlive the shutdown, and the process end frees them at once, where freeing their entries one by one
    // would hold a large game's quit up. A soft restart still frees them.
    static void LeaveReadersToProcessEnd();

private:
    enum class State { Idle, Requested, Running };

    void LateUpdate() override;
    Engine::Routine Restart();

    State mState = State::Idle;
};

}  // namespace Game
