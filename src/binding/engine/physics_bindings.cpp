/*
 * Registers colliders, the hits of rays, and the raycaster that leads the pointer to colliders, so
 * that scripts can set them up and read the results. Collider carries what shapes share, and
 * BoxCollider adds the box's own measures. The single function keeps no state.
 */
#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/physics/physics.h"

namespace Binding {

using namespace Engine;

void BindPhysics(Registry& registry) {
    // A cube of side 1 turned by 45 degrees about y has world-aligned bounds about 1.41 wide, so a
    // trigger can report a contact near a corner where a ray would miss the box.
    registry.Class<Collider>("Engine.Collider")
        .Doc(
            "A shape that rays, pointer events and trigger volumes meet. There are no dynamics: bodies move "
            "only when their nodes are moved. Contacts with a trigger are judged once a fixed step, by the "
            "world-aligned bounds of both; rays meet the exact box, and a ray that starts inside a collider "
            "does not meet it. Only an enabled collider on an active object takes part.")
        .Property("isTrigger", &Collider::IsTrigger)
        .Doc("A trigger reports what touches it, stops nothing, and lets rays pass.");
    registry.Class<BoxCollider>("Engine.BoxCollider")
        .Doc("A box in its node's space.")
        .Property("center", &BoxCollider::Center)
        .Doc("In its node's space; 0 at start.")
        .Property("size", &BoxCollider::Size)
        .Doc("1 on each axis at start.");
    registry.Class<RaycastHit>("Engine.RaycastHit")
        .Doc("Where a ray met a collider.")
        .ReadOnly("collider", &RaycastHit::collider)
        .ReadOnly("point", &RaycastHit::point)
        .ReadOnly("distance", &RaycastHit::distance)
        .Doc("Along the ray, from its origin.");
    // At start bit 2, worth 4, is the one left clear. A mask of 32 sees layer 5 alone.
    registry.Class<PhysicsRaycaster>("Engine.PhysicsRaycaster")
        .Doc(
            "Beside a camera: sends pointer events to the objects of the colliders that the ray through the "
            "pointer meets within the camera's far clip plane; triggers let the ray pass. Without a camera "
            "on "
            "its own object it finds nothing.")
        .Property("eventMask", &PhysicsRaycaster::EventMask)
        .Doc(
            "The layers whose colliders it sees, one bit each; all but layer 2, \"Ignore Raycast\", at "
            "start.");
}

}  // namespace Binding
