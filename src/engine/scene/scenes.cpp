/*
 * Replaces the loaded scene. The new objects are read first, so a failing Source leaves the old
 * scene in place; then the old roots are destroyed, and the new ones are entered and woken
 * together.
 */
#include "engine/scene/scenes.h"

#include "engine/runtime/engine_log.h"
#include "engine/scene/component.h"
#include "support/error.h"

namespace Engine {

void Scenes::LoadNow(const std::string& name) {
    if (!Source)
        throw Support::StateError("there is nowhere to read the scene \"{}\" from", name);
    const std::vector<Ref<GameObject>> objects = Source(name);

    for (const Ref<GameObject>& root : Roots()) {
        // Destroying an earlier root may have destroyed this one too, which leaves its handle
        // empty.
        if (root && !root->mKept)
            DestroyNow(root);
    }
    mActiveName = name;

    // The whole scene can be found before any of it is woken.
    std::vector<Component*> affected;
    for (const Ref<GameObject>& root : objects) {
        root->SetSceneRoot(true);
        root->RefreshActiveFlags(affected);
    }
    GameObject::SyncComponents(affected);
    Guarded([&] { Loaded.Invoke(name); });
}

void Scenes::LoadRequested() {
    // The request is cleared before loading, so a scene that fails is not tried again.
    if (const std::optional<std::string> name = std::exchange(mRequested, std::nullopt))
        Guarded([&] { LoadNow(*name); });
}

std::vector<Ref<GameObject>> Scenes::Roots() const {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : mRoots) {
        if (!root->Hidden)
            roots.emplace_back(root);
    }
    return roots;
}

}  // namespace Engine
