// What a physics ray reports. The engine steps no bodies; a port's physics fills these in, and scripts
// hand them to the client.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

// The shape of an object that rays can hit.
class Collider : public Component {
    ENGINE_OBJECT(Collider, Component);
};

struct RaycastHit {
    Ref<Collider> collider;  // null once the collider is destroyed
};

}  // namespace Engine
