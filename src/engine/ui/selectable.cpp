/*
 * Turns pointer events and the interactable flag into a tint on a graphic. The handlers change a
 * flag and then call ShowState, which works out the tint afresh from the flags together. Enabling
 * and disabling end there too.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Selectable::ColorBlock::Describe(Fields& fields) {
    fields("normal", normal);
    fields("highlighted", highlighted);
    fields("pressed", pressed);
    fields("disabled", disabled);
}

void Selectable::SetInteractable(bool interactable) {
    mInteractable = interactable;
    ShowState();
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    mPressed |= event.button == PointerButton::Left;
    ShowState();
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    // Letting go of another button leaves a left press standing, as does pressing one.
    mPressed &= event.button != PointerButton::Left;
    ShowState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    mHovered = true;
    ShowState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    mHovered = false;
    ShowState();
}

void Selectable::Describe(Fields& fields) {
    fields("interactable", mInteractable);
    fields("targetGraphic", TargetGraphic);
    fields("colors", Colors);
}

// It will not hear of the release or the exit any more.
void Selectable::OnDisable() {
    mPressed = mHovered = false;
    ShowState();
}

void Selectable::ShowState() {
    Graphic* target = TargetGraphic ? TargetGraphic.Get() : Owner().GetComponent<Graphic>();
    if (!target)
        return;
    // The order is the precedence: a control that is not running gives back the default tint
    // whatever its flags say, being out of use beats a press, and a press beats hovering.
    if (!IsRunning())
        target->StateTint = {};
    else if (!mInteractable)
        target->StateTint = Colors.disabled;
    else
        target->StateTint = mPressed ? Colors.pressed : mHovered ? Colors.highlighted : Colors.normal;
}

}  // namespace Engine
