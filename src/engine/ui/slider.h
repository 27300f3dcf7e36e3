#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

// A value within a range, shown by a fill and a handle, each placed within its parent. A fill with a Filled
// image gets the fill amount instead. Made not interactable, it is a progress bar.
class Slider final : public Selectable, public IDragHandler {
    ENGINE_OBJECT(Slider, Selectable);

    // These show with the next change of the value or the range.
    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;
    bool WholeNumbers = false;

    Support::Event<float> OnValueChanged;

    float Value() const { return mValue; }
    void SetValue(float value);  // clamped to the range
    float NormalizedValue() const;
    float MinValue() const { return mMin; }
    float MaxValue() const { return mMax; }
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    bool NeedsRect() const override { return true; }

private:
    int Axis() const { return Direction >= SliderDirection::BottomToTop ? 1 : 0; }
    bool IsReversed() const {
        return Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    }
    void ShowValue();

    float mValue = 0;
    float mMin = 0;
    float mMax = 1;
};

}  // namespace Engine
