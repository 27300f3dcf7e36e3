#include "engine/runtime/component_types.h"

#include "engine/scene/component.h"

namespace Engine {

void RegisterEngineComponents() {}

}  // namespace Engine
