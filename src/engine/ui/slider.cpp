/*
 * Keeps a number within a range and shows it by moving anchors or by filling an image. A press or
 * a drag becomes a position along the track, then a value, and goes through SetValue like a change
 * made by code. ShowValue is the way back, from the value to the fill and the handle.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/raycaster.h"
#include "engine/ui/image.h"

namespace Engine {

void Slider::SetValue(float value) {
    // The comparison is false for NaN, which therefore becomes the minimum.
    value = value > mMin ? std::min(value, mMax) : mMin;
    if (WholeNumbers)
        value = std::round(value);
    // The value is shown even when it is unchanged, since SetRange may have moved the ends around
    // it. Listeners come last and find the slider up to date.
    const bool changed = std::exchange(mValue, value) != value;
    ShowValue();
    if (changed)
        OnValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    return mMax > mMin ? glm::clamp((mValue - mMin) / (mMax - mMin), 0.0f, 1.0f) : 0;
}

void Slider::SetRange(float min, float max) {
    mMin = min;
    mMax = max;
    SetValue(mValue);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Super::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    const Ref<RectTransform>& moving = HandleRect ? HandleRect : FillRect;
    const RectTransform* track = moving ? Cast<RectTransform>(moving->Parent()) : nullptr;
    const Ref<BaseRaycaster>& module = event.pointerPressRaycast.module;
    if (!Answers(event) || !track || !module)
        return;
    const Rect rect = track->LocalRect();
    const auto local = ScreenPointToLocalPoint(track->LocalToWorld(), event.position, module->EventCamera());
    if (!local || rect.Size()[Axis()] <= 0)
        return;
    // With a track from -50 that is 200 long, a local 0 gives 0.25, or 0.75 when reversed; in a
    // range of 0 to 10 that is 7.5. Past the ends it leaves 0 to 1, and SetValue clamps.
    const float along = (*local - rect.Min())[Axis()] / rect.Size()[Axis()];
    SetValue(glm::mix(mMin, mMax, IsReversed() ? 1 - along : along));
}

void Slider::Describe(Fields& fields) {
    Super::Describe(fields);
    fields("fillRect", FillRect);
    fields("handleRect", HandleRect);
    fields.Choice("direction", Direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    fields("wholeNumbers", WholeNumbers);
    fields("minValue", mMin);
    fields("maxValue", mMax);
    fields("value", mValue);
}

void Slider::OnEnable() {
    Super::OnEnable();
    // Loading writes the members directly, so this is where loaded values first show, without
    // telling the listeners.
    ShowValue();
}

void Slider::ShowValue() {
    const float at = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
    const auto span = [axis = Axis()](RectTransform& node, float from, float to) {
        node.AnchorMin = Vector2(0);
        node.AnchorMax = Vector2(1);
        node.AnchorMin[axis] = from;
        node.AnchorMax[axis] = to;
    };
    if (HandleRect)
        span(*HandleRect, at, at);
    if (!FillRect)
        return;
    if (auto* image = FillRect->Owner().GetComponent<Image>();
        image && image->Style().Type == ImageType::Filled) {
        ImageStyle style = image->Style();
        style.FillAmount = NormalizedValue();
        image->SetStyle(style);
    } else {
        // A quarter fills 0 to 0.25, or 0.75 to 1 when reversed.
        span(*FillRect, IsReversed() ? at : 0, IsReversed() ? 1 : at);
    }
}

}  // namespace Engine
