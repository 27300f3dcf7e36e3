#pragma once

// Buttons with more events for scripts. They raise them whether or not they are interactable.

#include "engine/ui/button.h"

namespace Game {

class ButtonDownEvent final : public Engine::ActionEvent {};
class ButtonUpEvent final : public Engine::ActionEvent {};
class ButtonHoldEvent final : public Engine::ActionEvent {};
class ButtonClickedEvent final : public Engine::ActionEvent {};
class ButtonBeginDragEvent final : public Engine::ActionEvent {};
class ButtonDragEvent final : public Engine::ActionEvent {};
class ButtonEndDragEvent final : public Engine::ActionEvent {};
class ButtonEnterEvent final : public Engine::ActionEvent {};
class ButtonExsitDragEvent final : public Engine::ActionEvent {};

// Tells a hold from a click: a press that lasts raises onHold, and then no click. It shows no pressed state.
class CustomButton : public Engine::Button {
    ENGINE_OBJECT(CustomButton, Engine::Button);

    static constexpr double kHoldSeconds = 0.6;  // of game time

    std::shared_ptr<ButtonDownEvent> onDown = std::make_shared<ButtonDownEvent>();
    std::shared_ptr<ButtonUpEvent> onUp = std::make_shared<ButtonUpEvent>();  // of any button
    std::shared_ptr<ButtonHoldEvent> onHold = std::make_shared<ButtonHoldEvent>();
    bool isdown = false;
    bool m_holdtrigger = false;  // the last press became a hold

    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnPointerUp(const Engine::PointerEventData& event) override;
    void OnPointerClick(const Engine::PointerEventData& event) override;

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Routine WaitForHold();

    Engine::RoutineHandle mHoldWait;
};

class CustomEnterExsitButton final : public CustomButton {
    ENGINE_OBJECT(CustomEnterExsitButton, CustomButton);

    std::shared_ptr<ButtonEnterEvent> onEnter = std::make_shared<ButtonEnterEvent>();
    std::shared_ptr<ButtonExsitDragEvent> onExsit = std::make_shared<ButtonExsitDragEvent>();

    void OnPointerEnter(const Engine::PointerEventData&) override { Raise(onEnter); }
    void OnPointerExit(const Engine::PointerEventData&) override { Raise(onExsit); }
};

// Raises onClickCustom in place of OnClick.
class CustomDragButton final : public Engine::Button,
                               public Engine::IBeginDragHandler,
                               public Engine::IDragHandler,
                               public Engine::IEndDragHandler {
    ENGINE_OBJECT(CustomDragButton, Engine::Button);

    std::shared_ptr<ButtonClickedEvent> onClickCustom = std::make_shared<ButtonClickedEvent>();
    std::shared_ptr<ButtonBeginDragEvent> onBeginDrag = std::make_shared<ButtonBeginDragEvent>();
    std::shared_ptr<ButtonDragEvent> onDrag = std::make_shared<ButtonDragEvent>();
    std::shared_ptr<ButtonEndDragEvent> onEndDrag = std::make_shared<ButtonEndDragEvent>();

    void OnPointerClick(const Engine::PointerEventData& event) override;
    void OnBeginDrag(const Engine::PointerEventData&) override { Raise(onBeginDrag); }
    void OnDrag(const Engine::PointerEventData&) override { Raise(onDrag); }
    void OnEndDrag(const Engine::PointerEventData&) override { Raise(onEndDrag); }
};

}  // namespace Game
