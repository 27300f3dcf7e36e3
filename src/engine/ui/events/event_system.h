#pragma once

#include <array>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/ui/events/pointer_event.h"

namespace Engine {

// Turns the pointer's state into calls of the handlers in pointer_event.h. A scene needs one.
class EventSystem final : public Behaviour {
    ENGINE_OBJECT(EventSystem, Behaviour);

    // The oldest running one, which alone sends events. Null when there is none.
    static EventSystem* Current();

    int PixelDragThreshold = 10;
    Ref<GameObject> SelectedObject;

    // Replaces `results` by all that is under the event's position, topmost first.
    void RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) const;
    bool IsPointerOverGameObject() const { return !mHovered.empty(); }

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct ButtonState {
        PointerEventData event;
        Ref<GameObject> clickTarget;
        bool held = false;
    };

    void Hover(const PointerEventData& event);
    void Press(ButtonState& state);
    void Drag(ButtonState& state) const;
    static void Release(ButtonState& state);

    std::array<ButtonState, kPointerButtonCount> mButtons;
    std::vector<Ref<GameObject>> mHovered;  // the object under the pointer, then its ancestors
    std::vector<RaycastResult> mHits;
    bool mIsPresent = false;
};

}  // namespace Engine
