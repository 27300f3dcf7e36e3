#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/events/pointer_event.h"

namespace Engine {

// Finds what is under the pointer. The event system asks every running one.
class BaseRaycaster : public Component {
    ENGINE_OBJECT(BaseRaycaster, Component);

    // Appends its hits, in any order.
    virtual void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) = 0;
    // Hits through a camera of greater depth come first; null is the overlay, before all.
    virtual Camera* EventCamera() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Beside a canvas: hits the rectangles of the graphics that the canvas draws.
class GraphicRaycaster final : public BaseRaycaster {
    ENGINE_OBJECT(GraphicRaycaster, BaseRaycaster);

    using ProcessGraphicRaycatHandle = std::function<std::vector<Ref<Graphic>>(
        const PointerEventData& event, const Ref<Camera>& eventCamera)>;

    // When set, the graphics that it names are the hits, and no rectangle is tested.
    ProcessGraphicRaycatHandle CustomProcess;

    void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

private:
    std::vector<Canvas::Element> mElements;
};

// Where the ray through a screen point meets the plane of a node, in the node's space. A null camera is the
// overlay. None when it misses the plane.
std::optional<Vector2> ScreenPointToLocalPoint(const Matrix& localToWorld, Vector2 screenPoint,
                                               const Camera* camera);
// Where the middle of an interface element is on the screen.
Vector2 ScreenCenterOf(const GameObject& element);

}  // namespace Engine
