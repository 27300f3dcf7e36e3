#pragma once

#include "engine/scene/game_object.h"

namespace Engine {

// A T on a new hidden object of T's name, which lives as long as the runtime.
template <class T>
T& CreateHidden() {
    const Ref<GameObject> object = GameObject::Create(std::string(T::StaticType().Name));
    object->Hidden = true;
    return object->AddComponent<T>();
}

// The one such T, made on first use.
template <class T>
T& HiddenSingleton() {
    static Ref<T> instance;
    if (!instance)
        instance = &CreateHidden<T>();
    return *instance;
}

}  // namespace Engine
