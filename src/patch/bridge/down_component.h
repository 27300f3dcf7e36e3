#pragma once

#include "engine/scene/behaviour.h"

namespace Game {

// Receives the answers of the host's downloader, on the scene object "DownComponent", and hands them to the
// down manager whose run they belong to.
class DownComponent : public Engine::Behaviour {
    ENGINE_OBJECT(DownComponent, Engine::Behaviour);

    bool OnMessage(std::string_view method, const std::string& text) override;
};

}  // namespace Game
