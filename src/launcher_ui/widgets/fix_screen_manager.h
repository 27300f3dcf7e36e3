#pragma once

#include "engine/scene/behaviour.h"

namespace Game {

// On the object "FixScreenMgrObj": passes the host's news of the screen's density on to the scripts.
class FixScreenManager final : public Engine::Behaviour {
    ENGINE_OBJECT(FixScreenManager, Engine::Behaviour);

    // Dropped while the scripts have no FixScreenManager.Instance with this method.
    void OnScreenDpChanged(const std::string& param);

    bool OnMessage(std::string_view method, const std::string& text) override;
};

}  // namespace Game
