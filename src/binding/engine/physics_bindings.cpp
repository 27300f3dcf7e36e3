#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/physics/physics.h"

namespace Binding {

using namespace Engine;

void BindPhysics(Registry& registry) {
    registry.Class<Collider>("Engine.Collider").Property("isTrigger", &Collider::IsTrigger);
    registry.Class<BoxCollider>("Engine.BoxCollider")
        .Property("center", &BoxCollider::Center)
        .Property("size", &BoxCollider::Size);
    registry.Class<RaycastHit>("Engine.RaycastHit")
        .ReadOnly("collider", &RaycastHit::collider)
        .ReadOnly("point", &RaycastHit::point)
        .ReadOnly("distance", &RaycastHit::distance);
    registry.Class<PhysicsRaycaster>("Engine.PhysicsRaycaster")
        .Property("eventMask", &PhysicsRaycaster::EventMask);
}

}  // namespace Binding
