#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Game {

// A child of a view that may be missing, shown and scaled only when that changes what this node last set or
// saw. T is a component class, or GameObject.
template <class T>
class CompNode {
public:
    CompNode() = default;
    CompNode(T* found) : component(found) {
        if (!found)
            return;
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            gameObject = found;
        else
            gameObject = &found->Owner();
        mActiveSelf = gameObject->ActiveSelf();
        mLocalScale = gameObject->Node().LocalScale;
    }

    bool Valid() const { return static_cast<bool>(component); }
    Engine::Transform* Node() const { return gameObject ? &gameObject->Node() : nullptr; }

    void SetActive(bool active) {
        if (!gameObject || active == mActiveSelf)
            return;
        mActiveSelf = active;
        gameObject->SetActive(active);
    }

    void SetScale(float scale) {
        if (!gameObject || scale == mLocalScale.x)
            return;
        mLocalScale = {scale, scale, 1};
        gameObject->Node().LocalScale = mLocalScale;
    }

    Engine::Ref<T> component;
    Engine::Ref<Engine::GameObject> gameObject;

private:
    bool mActiveSelf = false;
    Engine::Vector3 mLocalScale{1};
};

}  // namespace Game
