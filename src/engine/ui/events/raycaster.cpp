/*
 * Keeps the running raycasters in one shared list and finds which graphics of a canvas lie under a
 * screen position. A raycast gathers the canvas's elements, then turns either the callback's
 * choice or a test of each rectangle into hits. That test goes from the screen into a node's space
 * through ScreenPointToLocalPoint, and a null camera stands for the overlay throughout.
 */
#include "engine/ui/events/raycaster.h"

#include <cmath>

#include "engine/render/running.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"

namespace Engine {

void BaseRaycaster::OnEnable() {
    Running<BaseRaycaster>().push_back(this);
}

void BaseRaycaster::OnDisable() {
    std::erase(Running<BaseRaycaster>(), this);
}

Camera* GraphicRaycaster::EventCamera() const {
    const auto* canvas = Owner().GetComponent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) {
    const auto* canvas = Owner().GetComponent<Canvas>();
    if (!canvas)
        return;
    Camera* camera = canvas->EventCamera();
    const ScreenSettings& screen = Runtime::Get().Screen;
    canvas->Gather(mElements);
    if (mElements.empty() || !Rect(0, 0, screen.Width, screen.Height).Contains(event.position))
        return;

    // The index is the size of the list before this hit is added, so it goes on counting over hits
    // that were in the list already.
    const auto addHit = [&](const Graphic& graphic, int depth, Vector3 position, float distance) {
        results.push_back({&graphic.Owner(), this, distance, static_cast<int>(results.size()), depth,
                           canvas->SortingLayer, canvas->SortingOrder, position,
                           graphic.Node().Rotation() * Vector3(0, 0, -1), event.position});
    };

    // The copy keeps the function alive if the call itself replaces CustomProcess.
    if (const ProcessGraphicRaycatHandle process = CustomProcess) {
        for (const Ref<Graphic>& graphic : process(event, camera)) {
            if (graphic)
                addHit(*graphic, graphic->Depth(), graphic->Node().Position(), 0);
        }
        return;
    }

    for (std::size_t depth = 0; depth < mElements.size(); ++depth) {
        const auto& [graphic, localToWorld] = mElements[depth];
        const auto local = graphic->RaycastTarget
                               ? ScreenPointToLocalPoint(localToWorld, event.position, camera)
                               : std::nullopt;
        if (!local || !graphic->LocalRect().Contains(*local))
            continue;
        const Vector3 position = MultiplyPoint(localToWorld, {*local, 0});
        const float distance =
            camera ? glm::distance(camera->ScreenPointToRay(event.position).origin, position) : 0;
        addHit(*graphic, static_cast<int>(depth), position, distance);
    }
}

std::optional<Vector2> ScreenPointToLocalPoint(const Matrix& localToWorld, Vector2 screenPoint,
                                               const Camera* camera) {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{{screenPoint, 0}};
    // Solves origin + z * direction = x * right + y * up + pivot, which the node's z scale has no part in.
    const glm::mat3 axes(Vector3(localToWorld[0]), Vector3(localToWorld[1]), -ray.direction);
    // The determinant is zero when the ray runs along the plane or the node is scaled flat.
    // Subnormal, infinite and NaN values are turned away too, before the inverse divides by them.
    if (!std::isnormal(glm::determinant(axes)))
        return std::nullopt;
    const Vector3 hit = glm::inverse(axes) * (ray.origin - Vector3(localToWorld[3]));
    // The third unknown is the z of the equation, negative when the plane lies behind the ray's
    // origin. The overlay accepts either sign.
    return camera && hit.z < 0 ? std::nullopt : std::optional(Vector2(hit));
}

// Without a RectTransform this takes the node's origin, and without a camera the world position
// already counts as pixels.
Vector2 ScreenCenterOf(const GameObject& element) {
    const RectTransform* rect = element.RectNode();
    const Vector3 world = element.Node().TransformPoint({rect ? rect->LocalRect().Center() : Vector2(0), 0});
    const auto* canvas = element.GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    return Vector2(camera ? camera->WorldToScreenPoint(world) : world);
}

}  // namespace Engine
