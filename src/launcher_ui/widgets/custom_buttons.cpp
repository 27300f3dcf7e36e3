#include "launcher_ui/widgets/custom_buttons.h"

#include "engine/scene/fields.h"

namespace Game {

using Engine::PointerButton;
using Engine::PointerEventData;

void CustomButton::OnPointerDown(const PointerEventData& event) {
    if (event.button != PointerButton::Left)
        return;
    isdown = true;
    m_holdtrigger = false;
    mHoldWait.Stop();  // that of an earlier press
    Raise(onDown);
    if (IsRunning())
        mHoldWait = StartRoutine(WaitForHold());
}

Engine::Routine CustomButton::WaitForHold() {
    co_await Engine::Seconds(kHoldSeconds);
    if (isdown) {
        m_holdtrigger = true;
        Raise(onHold);
    }
}

void CustomButton::OnPointerUp(const PointerEventData&) {
    isdown = false;
    Raise(onUp);
}

void CustomButton::OnPointerClick(const PointerEventData& event) {
    if (event.button == PointerButton::Left && !m_holdtrigger)
        Raise(OnClick);
}

void CustomButton::Describe(Engine::Fields& fields) {
    Super::Describe(fields);
    fields("isdown", isdown);
    fields("m_holdtrigger", m_holdtrigger);
}

void CustomDragButton::OnPointerClick(const PointerEventData& event) {
    if (event.button == PointerButton::Left)
        Raise(onClickCustom);
}

}  // namespace Game
