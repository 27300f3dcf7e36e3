/*
 * Registers pointer input for scripts, from finding what lies under the pointer to the controls
 * that answer it. Raycasters find the hits, the event system sends pointer events to the objects
 * hit, and controls such as Button turn a click into an event of their own. BindPointerEvents runs
 * one function each for the event data, the event system with its raycasters, and the controls.
 * Those three share nothing but the registry.
 */
#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/raycaster.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace Binding {
namespace {

using namespace Engine;

// Scripts get a copy of an event, which they may keep.
void BindEventData(Registry& registry) {
    // The members are read-only, as a result is a report. depth counts within one canvas, so the
    // depths of hits from different canvases say nothing about which lies in front.
    registry.Class<RaycastResult>("Engine.UI.RaycastResult")
        .Doc("Something under the pointer. Scripts get a copy, which they may keep.")
        .ReadOnly("gameObject", &RaycastResult::gameObject)
        .ReadOnly("module", &RaycastResult::module)
        .Doc("The raycaster that found it.")
        .ReadOnly("distance", &RaycastResult::distance)
        .Doc(
            "Along the ray through the pointer from the camera's near clip plane, in world units; 0 on an "
            "overlay canvas and for the graphics that a customProcess gives.")
        .ReadOnly("index", &RaycastResult::index)
        .Doc("In the order in which the hits were found.")
        .ReadOnly("depth", &RaycastResult::depth)
        .Doc("Of a graphic in its canvas.")
        .ReadOnly("sortingLayer", &RaycastResult::sortingLayer)
        .ReadOnly("sortingOrder", &RaycastResult::sortingOrder)
        .ReadOnly("worldPosition", &RaycastResult::worldPosition)
        .ReadOnly("worldNormal", &RaycastResult::worldNormal)
        .ReadOnly("screenPosition", &RaycastResult::screenPosition)
        .ReadOnly("displayIndex", &RaycastResult::displayIndex)
        .Doc("0: there is one display.");
    // A script can make an event with the empty constructor and then set button and position; the
    // other members cannot be written from scripts. As handlers get a copy, setting the two there
    // does not alter the event that the engine holds. pointerEnter follows the pointer while
    // pointerPress names what took the press, so the two can differ once the pointer has moved on.
    registry.Class<PointerEventData>("Engine.UI.PointerEventData")
        .Doc(
            "One pointer event, as the pointer handlers of a component receive it. Positions are in pixels "
            "from the lower left corner of the screen. Scripts get a copy, which they may keep.")
        .Constructor<>()
        .Property("button", &PointerEventData::button)
        .Property("position", &PointerEventData::position)
        .ReadOnly("delta", &PointerEventData::delta)
        .Doc("Since the frame before.")
        .ReadOnly("pressPosition", &PointerEventData::pressPosition)
        .ReadOnly("dragging", &PointerEventData::dragging)
        .ReadOnly("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast)
        .Doc("The topmost hit; its object is nil when there is none.")
        .ReadOnly("pointerPressRaycast", &PointerEventData::pointerPressRaycast)
        .ReadOnly("pointerEnter", &PointerEventData::pointerEnter)
        .Doc("The object under the pointer.")
        .ReadOnly("pointerPress", &PointerEventData::pointerPress)
        .Doc("The object that took the press.")
        .ReadOnly("pointerDrag", &PointerEventData::pointerDrag)
        .Doc("The object that takes a drag.");
}

void BindEventSystem(Registry& registry) {
    // current can be nil, so a script has to check it before calling through it. With the
    // threshold at 10, a press that wanders 6 pixels is not yet a drag.
    registry.Class<EventSystem>("Engine.UI.EventSystem")
        .Doc(
            "Sends pointer events to the objects under the pointer, through the raycasters of canvases and "
            "cameras.")
        .StaticReadOnly("current", &EventSystem::Current)
        .Doc("The oldest running one, which alone sends events; nil when there is none.")
        .Property("pixelDragThreshold", &EventSystem::PixelDragThreshold)
        .Doc("How far, in pixels, a pressed pointer moves before a drag begins; 10 at start.")
        .Property("currentSelectedGameObject", &EventSystem::SelectedObject)
        .Method("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject)
        .Doc("Whether the pointer is over an object that a raycaster hits.");
    registry.Class<BaseRaycaster>("Engine.UI.BaseRaycaster")
        .Doc("Finds what lies under the pointer for the event system.")
        .ReadOnly("eventCamera", &BaseRaycaster::EventCamera)
        .Doc(
            "The camera through which it sees; nil for an overlay canvas. Hits through a camera of greater "
            "depth come first.");
    // customProcess takes the place of the rectangle test and does not add to it: a graphic that
    // it leaves out is not hit, even when it lies under the pointer.
    registry.Class<GraphicRaycaster>("Engine.UI.GraphicRaycaster")
        .Doc(
            "Beside a canvas: hits the rectangles of the graphics that the canvas draws and that are raycast "
            "targets. It finds nothing while the pointer is off the screen or the canvas draws nothing.")
        .Property("customProcess", &GraphicRaycaster::CustomProcess)
        .Doc(
            "When set, it is called with the event and the camera (nil for an overlay canvas), and the "
            "graphics that it returns are the hits, at their nodes' positions, whether raycast targets or "
            "not; no rectangle is tested.");
}

void BindControls(Registry& registry) {
    // If a listener adds another while the event is raised, the new one first runs at the next
    // raise. If it removes one that is still to come, that one is skipped in the present raise
    // too.
    registry.Event<ActionEvent>("Engine.UI.ActionEvent")
        .Doc(
            "An event without arguments, such as a click. Listeners are called in the order they were added; "
            "one added while the event is raised waits for the next time, and one removed is not called any "
            "more. A script listener that raises an error is logged, and the listeners after it still run.");
    registry.Class<Selectable>("Engine.UI.Selectable")
        .Doc("A control that shows, by tinting a graphic, whether it is hovered, pressed or out of use.")
        .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Property("targetGraphic", &Selectable::TargetGraphic)
        .Doc("The graphic that it tints; nil means the graphic on its own object.");
    // onClick is a Property, so a script may put another event in its place, while Slider's
    // onValueChanged is read-only.
    registry.Class<Button>("Engine.UI.Button")
        .Doc(
            "A control that raises onClick when it is clicked with the left button or a finger while it runs "
            "and is interactable.")
        .Property("onClick", &Button::OnClick);
    // SetRange takes both ends at once, so each of the two lambdas reads the other end and passes
    // it along. In a range of 0 to 1 with a value of 0.5, setting minValue to 0.7 calls
    // SetRange(0.7, 1) and lifts the value to 0.7; widening the range again does not bring 0.5
    // back. To move the range to 5 to 10, set maxValue first: SetRange(0, 10) and SetRange(5, 10)
    // keep the ends in order, whereas minValue first would pass 5 and 1. Turning on wholeNumbers
    // leaves a value of 2.6 as it is until the next set.
    registry.Class<Slider>("Engine.UI.Slider")
        .Doc(
            "A value within a range, shown by a fill and a handle; made not interactable, it is a progress "
            "bar.")
        .Property("value", &Slider::Value, &Slider::SetValue)
        .Doc("Clamped to the range, and rounded with wholeNumbers.")
        .Property("minValue", &Slider::MinValue,
                  [](Slider& slider, float min) { slider.SetRange(min, slider.MaxValue()); })
        .Property("maxValue", &Slider::MaxValue,
                  [](Slider& slider, float max) { slider.SetRange(slider.MinValue(), max); })
        .Doc("Setting minValue or maxValue keeps the other, and clamps the value anew.")
        .ReadOnly("normalizedValue", &Slider::NormalizedValue)
        .Doc("The value as a fraction of the range, from 0 to 1.")
        .Property("wholeNumbers", &Slider::WholeNumbers)
        .Doc("Rounds the value to whole numbers when it is next set.")
        .Property("fillRect", &Slider::FillRect)
        .Property("handleRect", &Slider::HandleRect)
        .Doc(
            "fillRect and handleRect are placed within their parents; they show with the next change of the "
            "value or the range. A fill with a Filled image gets the fill amount instead.")
        .ReadOnly("onValueChanged", &Slider::OnValueChanged)
        .Doc("Called with the new value when it changes.");
}

}  // namespace

void BindPointerEvents(Registry& registry) {
    BindEventData(registry);
    BindEventSystem(registry);
    BindControls(registry);
}

}  // namespace Binding
