// The operations of Utils on scene objects. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/geometry.h"

namespace Game::Utils {

// An active copy of `sourceObject` under `parent`, or at the root without one.
Engine::Ref<Engine::GameObject> Instantiate(const std::string& name, const Engine::GameObject& sourceObject,
                                            Engine::GameObject* parent, bool worldPositionStays);

// Puts a node's object and all below it on the layer of that name: "Default", "UI" or one of the package
// setting "layers". Throws ArgumentError for any other.
void ChangeLayersRecursively(Engine::Transform& transform, const std::string& name);

// The first object of the layer "UI" under a screen point; empty when there is none.
Engine::Ref<Engine::GameObject> CheckClickOnUI(Engine::Vector3 pos);

// The object of each hit's collider, in the hits' order; null where the collider is gone.
std::vector<Engine::Ref<Engine::GameObject>> RaycastHitToGameObject(
    const std::vector<Engine::RaycastHit>& raycastHits);

}  // namespace Game::Utils
