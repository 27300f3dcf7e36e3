#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/geometry.h"

namespace Engine {

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // Clamps each channel and rounds it, halves to even.
    static Color32 From(const Color& color);
    // Clamps `t` to [0, 1] and truncates each channel.
    static Color32 Lerp(Color32 from, Color32 to, float t);

    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

// Texture coordinates count from the lower left corner of a texture.
struct UIVertex {
    Vector3 position{0};
    Color32 color;
    Vector2 uv0{0};
    Vector2 uv1{0};  // y = 1 draws the triangle in grey
};

// Three vertices for each triangle.
using Triangles = std::vector<UIVertex>;

}  // namespace Engine
