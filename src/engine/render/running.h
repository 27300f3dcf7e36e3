#pragma once

#include <vector>

#include "engine/runtime/runtime.h"

namespace Engine {

// The components of one class that are running, oldest first. The class enters and removes itself in its
// OnEnable and OnDisable.
template <class T>
std::vector<T*>& Running() {
    struct List {
        std::vector<T*> members;
    };
    return Runtime::Get().Service<List>().members;
}

}  // namespace Engine
