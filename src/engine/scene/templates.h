#pragma once

// Trees of scene objects, read from JSON (docs/formats.md) and copied.

#include "engine/scene/game_object.h"
#include "support/json_fwd.h"

namespace Engine {

// Finds an asset that a tree names. What is not found, or not of the wanted type, leaves the member empty.
using AssetResolver = std::function<Ref<Object>(std::string_view name, const TypeInfo& wanted)>;

// Makes a template: a tree outside the scene, alive while a Ref holds its root. Throws FormatError for a
// malformed tree. An unknown component type or member is logged and skipped, as newer content may have them.
Ref<GameObject> ReadTemplate(const Support::Json& tree, const AssetResolver& findAsset = {});

// The same for a scene, {"objects": [tree, ...]}, whose trees may refer to each other as "#/root/a/b".
std::vector<Ref<GameObject>> ReadSceneObjects(const Support::Json& scene,
                                              const AssetResolver& findAsset = {});

// Copies a template or a scene object into the scene, with its local placement, under `parent` or at the
// root. References within the tree lead to the copies. The copy is whole before any of it is woken.
Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace Engine
