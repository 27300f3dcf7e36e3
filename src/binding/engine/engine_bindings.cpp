/*
 * Runs the binding function of each engine area once on the given registry, so that one call
 * declares them all.
 */
#include "binding/engine/engine_bindings.h"

namespace Binding {

void BindEngine(Registry& registry) {
    BindGeometry(registry);

    BindRuntime(registry);

    BindSceneObjects(registry);

    BindAssets(registry);
    BindModels(registry);

    BindRendering(registry);
    BindGraphics(registry);
    BindPointerEvents(registry);
    BindPhysics(registry);

    BindTransforms(registry);

    BindWeb(registry);
}

}  // namespace Binding
