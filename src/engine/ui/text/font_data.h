#pragma once

#include "engine/scene/object.h"

namespace Engine {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// How a text is set. Sizes are in units of the canvas.
struct FontData {
    static constexpr int kLargestSize = 300;

    Ref<Engine::Font> Font;  // what it lacks comes from the system's fonts
    int FontSize = 14;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    float LineSpacing = 1;
    bool RichText = true;  // reads <color=#RRGGBB>...</color>, also with alpha or a colour's name
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;

    // In place of FontSize: the largest size from MaxSize down to MinSize that shows every character.
    bool EnableBestFit = false;
    int MinSize = 10;
    int MaxSize = 40;

    bool operator==(const FontData&) const = default;
};

}  // namespace Engine
