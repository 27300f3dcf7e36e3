/*
 * Keeps the list of running colliders, answers ray queries against it and tells trigger handlers
 * about contacts. A collider enters the list when enabled and leaves it when disabled; enabling
 * also makes sure that JudgeContacts is in the frame loop. Each run of JudgeContacts compares the
 * overlapping pairs with those stored by the run before and reports enter, stay or exit. Ray
 * queries go through RaycastAll, which asks each accepted collider for a distance and sorts the
 * hits, and PhysicsRaycaster turns these into pointer results.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/running.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

constexpr std::string_view kContactsStep = "PhysicsContacts";

// The filter for ray queries: triggers are passed over, whatever their layer.
bool Takes(const Collider& collider, int layerMask) {
    return collider.IsRunning() && !collider.IsTrigger && collider.Owner().IsInLayers(layerMask);
}

// The contacts of the last fixed step, by trigger and other collider.
struct Contacts {
    using Pair = std::pair<Ref<Collider>, Ref<Collider>>;
    // The key holds the identities of the trigger and the other collider, in that order, so the
    // same pair is found again in the next step.
    std::map<std::pair<const void*, const void*>, Pair> touching;
    bool installed = false;
};

template <class Call>
void Tell(Collider& receiver, Collider& other, Call call) {
    if (receiver.IsDestroyed() || other.IsDestroyed())
        return;
    // Goes through a copy of the list, since a handler may add or remove components.
    for (Component* component : std::vector(receiver.Owner().Components())) {
        auto* handler = dynamic_cast<ITriggerHandler*>(component);
        // Tested anew for each component, because an earlier handler may have stopped this one or
        // destroyed the other collider.
        if (handler && component->IsRunning() && !other.IsDestroyed())
            Guarded([&] { call(*handler, other); });
    }
}

template <class Call>
void TellBoth(const Contacts::Pair& pair, Call call) {
    if (!pair.first || !pair.second)
        return;
    Tell(*pair.first, *pair.second, call);
    // The handlers just called may have destroyed either collider, so both are tested again before
    // the second side is told.
    if (pair.first && pair.second)
        Tell(*pair.second, *pair.first, call);
}

struct Bounds {
    Vector3 min, max;
};

// Bounds that only touch count as overlapping: 0 to 1 and 1 to 2 meet on an axis. All three axes
// must meet.
bool Overlap(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

void JudgeContacts() {
    auto& contacts = Runtime::Get().Service<Contacts>();
    // A copy, so that handlers may enable or disable colliders while the step runs.
    const std::vector<Collider*> colliders = Running<Collider>();
    // Each collider's place in the world, once for the step.
    std::vector<Bounds> bounds(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i)
        colliders[i]->WorldBounds(bounds[i].min, bounds[i].max);
    std::map<std::pair<const void*, const void*>, Contacts::Pair> now;
    for (std::size_t t = 0; t < colliders.size(); ++t) {
        Collider* trigger = colliders[t];
        if (!trigger->IsTrigger)
            continue;
        for (std::size_t o = 0; o < colliders.size(); ++o) {
            Collider* other = colliders[o];
            // Colliders on the same object make no contact with each other.
            if (other != trigger && &other->Owner() != &trigger->Owner() && Overlap(bounds[t], bounds[o])) {
                const Ref<Collider> a(trigger), b(other);
                now.emplace(std::pair(a.Identity(), b.Identity()), Contacts::Pair(a, b));
            }
        }
    }
    // Only this step writes the contacts, so the handlers may be told from the stored ones.
    auto before = std::exchange(contacts.touching, std::move(now));
    for (const auto& [key, pair] : contacts.touching) {
        // erase gives 1 for a pair that was already touching and takes it out, so `before` ends up
        // with just the contacts that ended. With AB and AC before and AB and AD now, AB stays, AD
        // enters and AC is left for the exit loop.
        if (before.erase(key))
            TellBoth(pair, [](ITriggerHandler& handler, Collider& other) { handler.OnTriggerStay(other); });
        else
            TellBoth(pair, [](ITriggerHandler& handler, Collider& other) { handler.OnTriggerEnter(other); });
    }
    // A collider disabled since the last step is no longer in the running list, so its pairs end
    // here. A pair with a destroyed collider is dropped without an exit call.
    for (const auto& [key, pair] : before)
        TellBoth(pair, [](ITriggerHandler& handler, Collider& other) { handler.OnTriggerExit(other); });
}

// The box's corners in the world.
std::array<Vector3, 8> Corners(const BoxCollider& box) {
    const Matrix toWorld = box.Node().LocalToWorld();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The three lowest bits of i choose the side on x, y and z. For i = 5 the signs are +, -
        // and +, so a box of size 2 around 0 gives the corner (1, -1, 1).
        const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = Vector3(toWorld * Vector4(box.Center + box.Size * sign, 1));
    }
    return corners;
}

}  // namespace

void Collider::Describe(Fields& fields) {
    Super::Describe(fields);
    fields("isTrigger", IsTrigger);
}

void Collider::OnEnable() {
    Running<Collider>().push_back(this);
    auto& contacts = Runtime::Get().Service<Contacts>();
    if (!contacts.installed) {
        // Keeps the result of Insert: while that is false, the next collider to be enabled tries
        // again.
        contacts.installed = Runtime::Get().Loop.Insert(Phase::FixedUpdate, kContactsStep, JudgeContacts,
                                                        FrameLoop::Side::After, kFixedUpdateStep);
    }
}

// Sends no exit call itself; the next JudgeContacts finds the pairs gone.
void Collider::OnDisable() {
    std::erase(Running<Collider>(), this);
}

// Moves the ray into the box's own space, where the sides lie along the axes, and narrows the
// stretch of the ray between each pair of opposite sides. For a unit box at 0 and a ray from z =
// -5 along +z, that stretch runs from 4.5 to 5.5, and the result is 4.5.
std::optional<float> BoxCollider::IntersectRay(const Ray& ray) const {
    const Matrix toLocal = glm::inverse(Node().LocalToWorld());
    const Vector3 origin(toLocal * Vector4(ray.origin, 1));
    // The 0 keeps the box's position out of the direction. It is not normalized, which keeps the
    // parameter equal in both spaces.
    const Vector3 direction(toLocal * Vector4(ray.direction, 0));
    const Vector3 low = Center - Size * 0.5f;
    const Vector3 high = Center + Size * 0.5f;
    // The ray's parameter is the same in both spaces, and it is the world distance for a unit direction.
    float enter = -INFINITY;
    float leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to these two sides: it misses if it starts outside them, and
        // otherwise they set no limit. This also avoids a division by zero.
        if (direction[axis] == 0) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return std::nullopt;
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        // A ray in the negative direction meets the high side first.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The stretches of the axes so far have nothing in common, so the ray passes the box.
        if (!(enter <= leave))
            return std::nullopt;
    }
    // A ray that starts inside the box does not meet it.
    if (!(enter > 0))
        return std::nullopt;
    // Turns the parameter into a world distance: with a direction of length 2, a parameter of 2.25
    // is a distance of 4.5.
    return enter * glm::length(ray.direction);
}

// The result lies along the world axes, so a turned box gets bounds larger than itself: a unit
// cube turned by 45 degrees about y spans about 1.41 on x and z. Trigger contacts are judged by
// these bounds.
void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    const auto corners = Corners(*this);
    min = max = corners[0];
    for (const Vector3& corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
}

void BoxCollider::Describe(Fields& fields) {
    Super::Describe(fields);
    fields("center", Center);
    fields("size", Size);
}

namespace Physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* collider : std::vector(Running<Collider>())) {
        if (!Takes(*collider, layerMask))
            continue;
        if (const auto distance = collider->IntersectRay(ray); distance && *distance <= maxDistance)
            hits.push_back({collider, ray.GetPoint(*distance), *distance});
    }
    // The sort is stable, so hits at equal distance keep the order of the running list.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

// The hits come sorted by distance, so the first is the nearest.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty())
        return std::nullopt;
    return std::move(hits.front());
}

std::optional<RaycastHit> Linecast(Vector3 start, Vector3 end, int layerMask) {
    const float length = glm::distance(start, end);
    // Without this, the division below would give a direction of NaN.
    if (length == 0)
        return std::nullopt;
    // The unit direction makes the length of the line the greatest distance: from 0 to (0, 0, 10)
    // it casts along (0, 0, 1) up to 10, end included.
    return Raycast(Ray{start, (end - start) / length}, length, layerMask);
}

}  // namespace Physics

void PhysicsRaycaster::Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) {
    Camera* camera = EventCamera();
    if (!camera)
        return;
    const Ray ray = camera->ScreenPointToRay(event.position);
    for (const RaycastHit& hit : Physics::RaycastAll(ray, camera->FarClipPlane, EventMask)) {
        RaycastResult result;
        result.gameObject = &hit.collider->Owner();
        result.module = this;
        result.distance = hit.distance;
        // Continues from what the list already holds: after three earlier results, the first hit
        // here gets index 3.
        result.index = static_cast<int>(results.size());
        result.worldPosition = hit.point;
        result.screenPosition = event.position;
        results.push_back(std::move(result));
    }
}

// Looks on the raycaster's own object at each call; without a camera there, Raycast adds nothing.
Camera* PhysicsRaycaster::EventCamera() const {
    return Owner().GetComponent<Camera>();
}

}  // namespace Engine
