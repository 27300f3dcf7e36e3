/*
 * Turns float colours into bytes and blends byte colours, clamping first so that no cast to a byte
 * overflows.
 */
#include "engine/render/vertex.h"

#include <cmath>

namespace Engine {

namespace {

// Not a number gives 0.
float Saturate(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0;
}

}  // namespace

Color32 Color32::From(const Color& color) {
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(std::nearbyint(Saturate(value) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color32 Color32::Lerp(Color32 from, Color32 to, float t) {
    const auto mix = [t = Saturate(t)](float x, float y) {
        // Halfway from 0 to 255 is 127.5, which gives 127 here, while From turns 0.5 into 128.
        return static_cast<std::uint8_t>(x + (y - x) * t);
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace Engine
