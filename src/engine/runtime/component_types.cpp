#include "engine/runtime/component_types.h"

#include "engine/assets/animation.h"
#include "engine/assets/renderers.h"

namespace Engine {

void RegisterEngineComponents() {
    RegisterComponentTypes<MeshRenderer, SkinnedMeshRenderer, ParticleSystemRenderer, MeshFilter, TextMesh,
                           Animation, Animator>();
}

}  // namespace Engine
