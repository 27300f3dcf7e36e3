#pragma once

// The world is left-handed: x to the right, y up, z into the screen. Angles are in degrees.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// A variable of these types holds garbage unless it is initialised: write `Vector2 size{};`.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // its constructor takes w first
using Matrix = glm::mat4;

inline constexpr Quaternion kNoRotation{1, 0, 0, 0};

// Turns about z, then x, then y. ToEuler answers in [0, 360).
Quaternion FromEuler(Vector3 degrees);
Vector3 ToEuler(Quaternion rotation);

inline Vector3 MultiplyPoint(const Matrix& matrix, Vector3 point) {
    return Vector3(matrix * Vector4(point, 1));
}

// (x, y) is the corner with the smallest coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// Channels from 0 to 1; alpha is not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text);

}  // namespace Engine
