#include "binding/registry.h"
#include "launcher_ui/widgets/custom_buttons.h"
#include "launcher_ui/widgets/fix_screen_manager.h"
#include "launcher_ui/widgets/pointer_relays.h"
#include "launcher_ui/widgets/sorting_order_ctrl.h"
#include "launcher_ui/widgets/transition_button.h"

namespace Game {

using Binding::Registry;

#define BIND_EVENT(Name)                  \
    void Bind##Name(Registry& registry) { \
        registry.Event<Name>(#Name);      \
    }

BIND_EVENT(ButtonDownEvent)
BIND_EVENT(ButtonUpEvent)
BIND_EVENT(ButtonHoldEvent)
BIND_EVENT(ButtonClickedEvent)
BIND_EVENT(ButtonBeginDragEvent)
BIND_EVENT(ButtonDragEvent)
BIND_EVENT(ButtonEndDragEvent)
BIND_EVENT(ButtonEnterEvent)
BIND_EVENT(ButtonExsitDragEvent)
BIND_EVENT(OnTabbedEndDragEvent)

void BindCustomButton(Registry& registry) {
    registry.Class<CustomButton>("CustomButton")
        .Property("onDown", &CustomButton::onDown)
        .Property("onUp", &CustomButton::onUp)
        .Property("onHold", &CustomButton::onHold)
        .Field("isdown", &CustomButton::isdown)
        .Field("m_holdtrigger", &CustomButton::m_holdtrigger);
}

void BindCustomDragButton(Registry& registry) {
    registry.Class<CustomDragButton>("CustomDragButton")
        .Property("onClickCustom", &CustomDragButton::onClickCustom)
        .Property("onBeginDrag", &CustomDragButton::onBeginDrag)
        .Property("onDrag", &CustomDragButton::onDrag)
        .Property("onEndDrag", &CustomDragButton::onEndDrag);
}

void BindCustomEnterExsitButton(Registry& registry) {
    registry.Class<CustomEnterExsitButton>("CustomEnterExsitButton")
        .Property("onEnter", &CustomEnterExsitButton::onEnter)
        .Property("onExsit", &CustomEnterExsitButton::onExsit);
}

void BindSortingOrderCtrl(Registry& registry) {
    registry.Class<SortingOrderCtrl>("SortingOrderCtrl")
        .Field("order", &SortingOrderCtrl::order)
        .Field("init", &SortingOrderCtrl::init)
        .Method("Awake", &SortingOrderCtrl::Awake);
}

void BindTransitionButton(Registry& registry) {
    registry.Class<TransitionButton>("TransitionButton")
        .Field("originScale", &TransitionButton::originScale)
        .Field("isstart", &TransitionButton::isstart)
        .Field("scaleSetting", &TransitionButton::scaleSetting)
        .Field("scaleRate", &TransitionButton::scaleRate)
        .Field("soundSetting", &TransitionButton::soundSetting)
        .Field("soundId", &TransitionButton::soundId);
}

void BindUIDragBehaviour(Registry& registry) {
    registry.Class<UIDragBehaviour>("UIDragBehaviour")
        .Field("onBeginDrag", &UIDragBehaviour::onBeginDrag)
        .Field("onDrag", &UIDragBehaviour::onDrag)
        .Field("onEndDrag", &UIDragBehaviour::onEndDrag);
}

void BindPageTabbedController(Registry& registry) {
    registry.Class<PageTabbedController>("PageTabbedController")
        .Field("onEndDragEvent", &PageTabbedController::onEndDragEvent)
        .Field("onDownEvent", &PageTabbedController::onDownEvent)
        .Field("onUpEvent", &PageTabbedController::onUpEvent);
}

void BindUIEventGraphic(Registry& registry) {
    registry.Class<UIEventGraphic>("UIEventGraphic")
        .Doc("A graphic that draws nothing, so that an empty rectangle can still take the pointer.");
}

void BindDummyImage(Registry& registry) {
    registry.Class<DummyImage>("DummyImage")
        .Doc("An image that draws nothing, whatever its sprite: it only takes the pointer.");
}

void BindFixScreenManager(Registry& registry) {
    registry.Class<FixScreenManager>("Game.Logic.FixScreenManager")
        .Method("OnScreenDpChanged", &FixScreenManager::OnScreenDpChanged);
}

}  // namespace Game
