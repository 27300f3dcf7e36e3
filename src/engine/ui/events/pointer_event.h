#pragma once

#include "engine/platform/input.h"
#include "engine/scene/object.h"

namespace Engine {

class BaseRaycaster;
class GameObject;

// Something under the pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    int index = 0;  // in the order in which the hits were found
    int depth = 0;  // of a graphic in its canvas
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition{0};
    Vector3 worldNormal{0};
    Vector2 screenPosition{0};
    int displayIndex = 0;  // there is one display
};

// Positions are in pixels from the lower left corner of the screen.
struct PointerEventData {
    PointerButton button = PointerButton::Left;
    Vector2 position{0};
    Vector2 delta{0};  // since the frame before
    Vector2 pressPosition{0};
    bool dragging = false;
    bool eligibleForClick = false;

    RaycastResult pointerCurrentRaycast;  // the topmost hit; its object is empty when there is none
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;  // the object under the pointer
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes a drag
};

// A component hears of the pointer by deriving from these. An event goes to the running handlers of the
// object that was hit, or else of its nearest ancestor that has one. Enter and exit go to the object and to
// all its ancestors. An exception from a handler is logged.
#define ENGINE_POINTER_HANDLER(Interface, Method)               \
    class Interface {                                           \
    public:                                                     \
        virtual void Method(const PointerEventData& event) = 0; \
                                                                \
    protected:                                                  \
        ~Interface() = default;                                 \
    }

ENGINE_POINTER_HANDLER(IPointerEnterHandler, OnPointerEnter);
ENGINE_POINTER_HANDLER(IPointerExitHandler, OnPointerExit);
ENGINE_POINTER_HANDLER(IPointerDownHandler, OnPointerDown);
// To the object that took the press, wherever the pointer is by then.
ENGINE_POINTER_HANDLER(IPointerUpHandler, OnPointerUp);
// After the release, when that is over the same handler as the press and no other object took a drag.
ENGINE_POINTER_HANDLER(IPointerClickHandler, OnPointerClick);
// These two go to the object that has the IDragHandler.
ENGINE_POINTER_HANDLER(IBeginDragHandler, OnBeginDrag);
ENGINE_POINTER_HANDLER(IEndDragHandler, OnEndDrag);
ENGINE_POINTER_HANDLER(IDragHandler, OnDrag);

#undef ENGINE_POINTER_HANDLER

}  // namespace Engine
