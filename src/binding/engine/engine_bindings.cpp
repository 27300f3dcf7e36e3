#include "binding/engine/engine_bindings.h"

namespace Binding {

void BindEngine(Registry& registry) {
    BindGeometry(registry);

    BindSceneObjects(registry);

    BindTransforms(registry);
}

}  // namespace Binding
