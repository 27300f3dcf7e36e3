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
    registry.Class<RaycastResult>("Engine.UI.RaycastResult")
        .ReadOnly("gameObject", &RaycastResult::gameObject)
        .ReadOnly("module", &RaycastResult::module)
        .ReadOnly("distance", &RaycastResult::distance)
        .ReadOnly("index", &RaycastResult::index)
        .ReadOnly("depth", &RaycastResult::depth)
        .ReadOnly("sortingLayer", &RaycastResult::sortingLayer)
        .ReadOnly("sortingOrder", &RaycastResult::sortingOrder)
        .ReadOnly("worldPosition", &RaycastResult::worldPosition)
        .ReadOnly("worldNormal", &RaycastResult::worldNormal)
        .ReadOnly("screenPosition", &RaycastResult::screenPosition)
        .ReadOnly("displayIndex", &RaycastResult::displayIndex);
    registry.Class<PointerEventData>("Engine.UI.PointerEventData")
        .Constructor<>()
        .Property("button", &PointerEventData::button)
        .Property("position", &PointerEventData::position)
        .ReadOnly("delta", &PointerEventData::delta)
        .ReadOnly("pressPosition", &PointerEventData::pressPosition)
        .ReadOnly("dragging", &PointerEventData::dragging)
        .ReadOnly("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast)
        .ReadOnly("pointerPressRaycast", &PointerEventData::pointerPressRaycast)
        .ReadOnly("pointerEnter", &PointerEventData::pointerEnter)
        .ReadOnly("pointerPress", &PointerEventData::pointerPress)
        .ReadOnly("pointerDrag", &PointerEventData::pointerDrag);
}

void BindEventSystem(Registry& registry) {
    registry.Class<EventSystem>("Engine.UI.EventSystem")
        .StaticReadOnly("current", &EventSystem::Current)
        .Property("pixelDragThreshold", &EventSystem::PixelDragThreshold)
        .Property("currentSelectedGameObject", &EventSystem::SelectedObject)
        .Method("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject);
    registry.Class<BaseRaycaster>("Engine.UI.BaseRaycaster")
        .ReadOnly("eventCamera", &BaseRaycaster::EventCamera);
    registry.Class<GraphicRaycaster>("Engine.UI.GraphicRaycaster")
        .Property("customProcess", &GraphicRaycaster::CustomProcess);
}

void BindControls(Registry& registry) {
    registry.Event<ActionEvent>("Engine.UI.ActionEvent");
    registry.Class<Selectable>("Engine.UI.Selectable")
        .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Property("targetGraphic", &Selectable::TargetGraphic);
    registry.Class<Button>("Engine.UI.Button").Property("onClick", &Button::OnClick);
    registry.Class<Slider>("Engine.UI.Slider")
        .Property("value", &Slider::Value, &Slider::SetValue)
        .Property("minValue", &Slider::MinValue,
                  [](Slider& slider, float min) { slider.SetRange(min, slider.MaxValue()); })
        .Property("maxValue", &Slider::MaxValue,
                  [](Slider& slider, float max) { slider.SetRange(slider.MinValue(), max); })
        .ReadOnly("normalizedValue", &Slider::NormalizedValue)
        .Property("wholeNumbers", &Slider::WholeNumbers)
        .Property("fillRect", &Slider::FillRect)
        .Property("handleRect", &Slider::HandleRect)
        .ReadOnly("onValueChanged", &Slider::OnValueChanged);
}

}  // namespace

void BindPointerEvents(Registry& registry) {
    BindEventData(registry);
    BindEventSystem(registry);
    BindControls(registry);
}

}  // namespace Binding
