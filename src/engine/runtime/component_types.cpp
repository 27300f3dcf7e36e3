/*
 * Registers the engine's component types, grouped into assets, then rendering and UI, then
 * physics. A new engine component needs its header included here and its name in one of these
 * lists before scenes and templates can name it.
 */
#include "engine/runtime/component_types.h"

#include "engine/assets/animation.h"
#include "engine/assets/renderers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Engine {

void RegisterEngineComponents() {
    RegisterComponentTypes<MeshRenderer, SkinnedMeshRenderer, ParticleSystemRenderer, MeshFilter, TextMesh,
                           Animation, Animator>();
    RegisterComponentTypes<Camera, Canvas, CanvasScaler, GraphicRaycaster, EventSystem, Image, Text, Button,
                           Slider>();
    RegisterComponentTypes<BoxCollider, PhysicsRaycaster>();
}

}  // namespace Engine
