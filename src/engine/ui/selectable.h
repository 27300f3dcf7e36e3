/*
 * Declares the base for controls that react to the pointer. The handlers record presses and
 * hovering in private flags, from which ShowState picks one of the four colours. A derived class
 * that overrides a handler or OnEnable has to call the one here as well, or the tint falls behind
 * the state.
 */
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/geometry.h"
#include "engine/ui/events/pointer_event.h"

namespace Engine {

class Graphic;

// A control that shows, by tinting a graphic, whether it is hovered, pressed or out of use.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ENGINE_OBJECT(Selectable, Behaviour);

    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

        void Describe(Fields& fields);
    };

    // None means the graphic on its own object.
    Ref<Graphic> TargetGraphic;
    ColorBlock Colors;

    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

    void Describe(Fields& fields) override;

protected:
    Selectable() = default;

    void OnEnable() override { ShowState(); }
    void OnDisable() override;

    // The handlers here do not ask this. They record a press even while the control is not
    // interactable, so the right colour shows as soon as it is again.
    bool Answers(const PointerEventData& event) const {
        return event.button == PointerButton::Left && IsRunning() && mInteractable;
    }

private:
    void ShowState();

    bool mInteractable = true;
    bool mPressed = false;
    bool mHovered = false;
};

}  // namespace Engine
