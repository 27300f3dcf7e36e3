/*
 * Registers the launcher's buttons, pointer relays and small screen helpers with the script
 * registry, along with the event types that the buttons raise. The event types come first, through
 * a macro that makes one function for each. The class functions after them expose the members that
 * hold those events, and the state that scripts may read or set. A Doc belongs to the entry before
 * it in the chain.
 */
#include "binding/registry.h"
#include "launcher_ui/widgets/custom_buttons.h"
#include "launcher_ui/widgets/fix_screen_manager.h"
#include "launcher_ui/widgets/pointer_relays.h"
#include "launcher_ui/widgets/sorting_order_ctrl.h"
#include "launcher_ui/widgets/transition_button.h"

namespace Game {

using Binding::Registry;

// The type's name serves twice: pasted into the function's name and quoted as the script's name.
// ButtonDownEvent thus gives BindButtonDownEvent and the script type "ButtonDownEvent", and
// renaming the type would change what scripts see.
#define BIND_EVENT(Name, summary)                 \
    void Bind##Name(Registry& registry) {         \
        registry.Event<Name>(#Name).Doc(summary); \
    }

// No semicolons follow these lines, since the macro expands to a whole function definition. The
// spelling "Exsit" is part of the script names, so correcting it would break scripts that use it.
BIND_EVENT(ButtonDownEvent, "A CustomButton's onDown: the left button or a finger went down on it.")
BIND_EVENT(ButtonUpEvent, "A CustomButton's onUp: a press of any pointer button on it ended.")
BIND_EVENT(ButtonHoldEvent, "A CustomButton's onHold: a press on it has lasted 0.6 s of game time.")
BIND_EVENT(ButtonClickedEvent, "A CustomDragButton's onClickCustom: a left click on it.")
BIND_EVENT(ButtonBeginDragEvent, "A CustomDragButton's onBeginDrag: a drag began on it.")
BIND_EVENT(ButtonDragEvent, "A CustomDragButton's onDrag: raised at each move of a drag on it.")
BIND_EVENT(ButtonEndDragEvent, "A CustomDragButton's onEndDrag: a drag on it ended.")
BIND_EVENT(ButtonEnterEvent, "A CustomEnterExsitButton's onEnter: the pointer came over it.")
BIND_EVENT(ButtonExsitDragEvent, "A CustomEnterExsitButton's onExsit: the pointer left it.")
BIND_EVENT(OnTabbedEndDragEvent,
           "The three events of a PageTabbedController: the end of a drag, a press and its release.")

void BindCustomButton(Registry& registry) {
    // A press of 0.5 s ends as a click; one of 0.7 s raises onHold at 0.6 s and gives no click
    // when it ends. The events do not pair up for every button: a right press raises onUp at its
    // end without an onDown before it. The two flags are plain fields, so scripts can write them
    // as well as read them.
    registry.Class<CustomButton>("CustomButton")
        .Doc(
            "A button that tells a hold from a click: a press that lasts 0.6 s of game time raises onHold, "
            "and then no click follows. It raises its events whether or not it is interactable, and shows "
            "no pressed state.")
        .Property("onDown", &CustomButton::onDown)
        .Doc("Raised when the left button or a finger goes down on it.")
        .Property("onUp", &CustomButton::onUp)
        .Doc("Raised when a press of any pointer button ends.")
        .Property("onHold", &CustomButton::onHold)
        .Field("isdown", &CustomButton::isdown)
        .Doc("Whether the left button or a finger is down on it.")
        .Field("m_holdtrigger", &CustomButton::m_holdtrigger)
        .Doc("Whether the last press became a hold.");
}

void BindCustomDragButton(Registry& registry) {
    // A listener on the button's ordinary click event hears nothing from this class; scripts have
    // to use onClickCustom.
    registry.Class<CustomDragButton>("CustomDragButton")
        .Doc(
            "A button that raises onClickCustom on a left click, in place of its own click event, and tells "
            "the scripts of drags on it. It raises its events whether or not it is interactable.")
        .Property("onClickCustom", &CustomDragButton::onClickCustom)
        .Property("onBeginDrag", &CustomDragButton::onBeginDrag)
        .Property("onDrag", &CustomDragButton::onDrag)
        .Property("onEndDrag", &CustomDragButton::onEndDrag);
}

void BindCustomEnterExsitButton(Registry& registry) {
    // Adds just the two pointer events; the press events and the hold flags are those bound for
    // CustomButton. Despite its name, ButtonExsitDragEvent needs no drag: it is raised whenever
    // the pointer leaves.
    registry.Class<CustomEnterExsitButton>("CustomEnterExsitButton")
        .Doc("A CustomButton that also tells when the pointer comes over it and when it leaves.")
        .Property("onEnter", &CustomEnterExsitButton::onEnter)
        .Property("onExsit", &CustomEnterExsitButton::onExsit);
}

void BindSortingOrderCtrl(Registry& registry) {
    // Changing order by itself has no effect once init is set. To go from 5 to 10, a script sets
    // order to 10, clears init and then calls Awake, in that sequence. Children that are inactive
    // at that moment keep the order they had.
    registry.Class<SortingOrderCtrl>("SortingOrderCtrl")
        .Doc(
            "Gives the renderers on its object and its active children one sorting order, once, when it "
            "wakes.")
        .Field("order", &SortingOrderCtrl::order)
        .Field("init", &SortingOrderCtrl::init)
        .Doc("Set once the order is given; clear it and call Awake to give it again.")
        .Method("Awake", &SortingOrderCtrl::Awake)
        .Doc("Gives the order, unless init is set.");
}

void BindTransitionButton(Registry& registry) {
    // The lookup is repeated until it succeeds, so a button pressed before the scripts have their
    // SoundManager still gets its sound later. With an originScale of 2 and the default rate, a
    // press shows the width and height at 1.8, and the release brings back 2. As originScale is
    // writable, a script that changes it changes what a release restores.
    registry.Class<TransitionButton>("TransitionButton")
        .Doc(
            "Shrinks its object while it is pressed, and plays the click sound through the scripts' "
            "SoundManager.Instance:PlayClick(soundId). That instance and its method are looked up at the "
            "first press that finds them and kept until a soft restart.")
        .Field("originScale", &TransitionButton::originScale)
        .Doc("The node's scale when the component started; a release and a new enable restore it.")
        .Field("isstart", &TransitionButton::isstart)
        .Doc("Set once the component has started.")
        .Field("scaleSetting", &TransitionButton::scaleSetting)
        .Doc("Whether a press shrinks the object.")
        .Field("scaleRate", &TransitionButton::scaleRate)
        .Doc("The factor of the width and height while pressed; 0.9 by default.")
        .Field("soundSetting", &TransitionButton::soundSetting)
        .Doc("Whether a press plays the click sound.")
        .Field("soundId", &TransitionButton::soundId)
        .Doc("The sound handed to the scripts' sound manager; 214 by default.");
}

void BindUIDragBehaviour(Registry& registry) {
    // These are fields that hold script functions, unlike the event properties of
    // CustomDragButton: assigning one replaces the function that was there.
    registry.Class<UIDragBehaviour>("UIDragBehaviour")
        .Doc(
            "Passes the drags on its object to the scripts: each of its functions gets the pointer event "
            "data, when a drag begins, moves and ends.")
        .Field("onBeginDrag", &UIDragBehaviour::onBeginDrag)
        .Field("onDrag", &UIDragBehaviour::onDrag)
        .Field("onEndDrag", &UIDragBehaviour::onEndDrag);
}

void BindPageTabbedController(Registry& registry) {
    // The three fields share one event type, OnTabbedEndDragEvent, which is why it is registered
    // once above although a press and a release use it too. On an object where no other component
    // takes the drag, onDownEvent and onUpEvent still work but onEndDragEvent stays silent.
    registry.Class<PageTabbedController>("PageTabbedController")
        .Doc(
            "Tells the scripts of a press on its object, its release and the end of a drag. It hears the "
            "end of a drag only beside a component that takes the drag itself.")
        .Field("onEndDragEvent", &PageTabbedController::onEndDragEvent)
        .Field("onDownEvent", &PageTabbedController::onDownEvent)
        .Field("onUpEvent", &PageTabbedController::onUpEvent);
}

void BindFixScreenManager(Registry& registry) {
    // The method is bound so that scripts can also call it themselves with a text of their own.
    // Without the script method of that name, the news goes no further.
    registry.Class<FixScreenManager>("Game.Logic.FixScreenManager")
        .Doc(
            "On the object \"FixScreenMgrObj\": passes the host's news of a change of the screen's density "
            "on to the scripts.")
        .Method("OnScreenDpChanged", &FixScreenManager::OnScreenDpChanged)
        .Doc(
            "Calls FixScreenManager.Instance:OnScreenDpChanged with the host's text, when the scripts have "
            "that method.");
}

}  // namespace Game
