/*
 * Converts between Euler angles and quaternions, and reads colours written in hex digits. ToEuler
 * relies on the turning order that FromEuler uses, so the two must change together.
 */
#include "engine/scene/geometry.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

float WrapDegrees(double radians) {
    const double degrees = glm::degrees(radians);
    if (std::abs(degrees) < 1e-4)  // rounding must not turn 0 into 360
        return 0;
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

}  // namespace

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Vector3(0, 1, 0)) * glm::angleAxis(angles.x, Vector3(1, 0, 0)) *
           glm::angleAxis(angles.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // For that order this is |cos x|, so x lies between -90 and 90 before wrapping: (100, 0, 0) is
    // read back as (80, 180, 180), which is the same rotation.
    const double cosX = std::hypot(m[0][1], m[1][1]);
    const float x = WrapDegrees(std::atan2(-m[2][1], cosX));
    if (cosX < 1e-5)  // straight up or down: y and z turn about the same axis
        return {x, WrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
    return {x, WrapDegrees(std::atan2(m[2][0], m[2][2])), WrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);
    // "F80" has one digit for a channel and "FF8000" two; five or seven digits fail both size
    // checks below.
    const std::size_t width = text.size() > 4 ? 2 : 1;
    if (text.size() != 3 * width && text.size() != 4 * width)
        return std::nullopt;

    float channels[4] = {1, 1, 1, 1};
    for (float* channel = channels; !text.empty(); text.remove_prefix(width)) {
        unsigned value = 0;
        // Parsing has to stop exactly at the end of the channel, so "1G" is refused.
        if (std::from_chars(text.data(), text.data() + width, value, 16).ptr != text.data() + width)
            return std::nullopt;
        *channel++ = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Engine
