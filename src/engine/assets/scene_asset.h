#pragma once

#include <vector>

#include "engine/scene/game_object.h"

namespace Engine {

// The objects of a scene that has been read but not loaded.
class Scene final : public Object {
    ENGINE_OBJECT(Scene, Object);

    explicit Scene(std::vector<Ref<GameObject>> objects) : Objects(std::move(objects)) {}

    std::vector<Ref<GameObject>> Objects;
};

// Reads the package's archive scenes/NAME.archive. Throws an error that names the file.
std::vector<Ref<GameObject>> ReadPackagedScene(const std::string& name);

}  // namespace Engine
