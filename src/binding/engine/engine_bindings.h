#pragma once

// The engine's classes for scripts, under "Engine". Every VM gets them.

#include "binding/fwd.h"

namespace Binding {

void BindEngine(Registry& registry);

void BindGeometry(Registry& registry);

void BindRuntime(Registry& registry);
void BindRendering(Registry& registry);
void BindGraphics(Registry& registry);
void BindPointerEvents(Registry& registry);
void BindPhysics(Registry& registry);

void BindSceneObjects(Registry& registry);

void BindAssets(Registry& registry);

void BindModels(Registry& registry);

void BindTransforms(Registry& registry);

void BindWeb(Registry& registry);

}  // namespace Binding
