#pragma once

// Box colliders, the ray and line tests over them, and the contacts of trigger volumes. This engine has no
// dynamics: bodies move only when their nodes are moved, and contacts are judged once a fixed step from the
// colliders' places at that moment, by their world-aligned bounds. Ray and line tests meet the exact boxes
// and pass through triggers. Main thread only.

#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/events/raycaster.h"

namespace Engine {

class GameObject;

class Collider : public Component {
    ENGINE_OBJECT(Collider, Component);

    // A trigger reports what touches it, and stops nothing.
    bool IsTrigger = false;

    // The distance along the ray to where it enters, if it does; a ray from inside does not.
    virtual std::optional<float> IntersectRay(const Ray& ray) const = 0;
    // World-aligned bounds.
    virtual void WorldBounds(Vector3& min, Vector3& max) const = 0;

    void Describe(Fields& fields) override;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
};

// A box in its node's space.
class BoxCollider final : public Collider {
    ENGINE_OBJECT(BoxCollider, Collider);

    Vector3 Center{0};
    Vector3 Size{1};

    std::optional<float> IntersectRay(const Ray& ray) const override;
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void Describe(Fields& fields) override;
};

// A behaviour on the object of a collider hears of that collider's contacts with triggers, and a trigger's of
// every collider that touches it. Stay comes once a fixed step while the contact lasts.
class ITriggerHandler {
public:
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerStay(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;

protected:
    ~ITriggerHandler() = default;
};

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0};
    float distance = 0;
};

namespace Physics {

inline constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"

// The nearest hit within maxDistance of colliders in the layers of the mask.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITY,
                                  int layerMask = kDefaultRaycastLayers);
// All of them, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY,
                                   int layerMask = kDefaultRaycastLayers);
// The first collider on the way from start to end.
std::optional<RaycastHit> Linecast(Vector3 start, Vector3 end, int layerMask = kDefaultRaycastLayers);

}  // namespace Physics

// Beside a camera: pointer events for the objects of the colliders under the pointer.
class PhysicsRaycaster final : public BaseRaycaster {
    ENGINE_OBJECT(PhysicsRaycaster, BaseRaycaster);

    int EventMask = Physics::kDefaultRaycastLayers;

    void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
};

}  // namespace Engine
