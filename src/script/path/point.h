#pragma once

namespace Game {

// A point of the line geometry that straightens paths.
struct Point {
    Point() = default;
    Point(float x1, float y1) : X(x1), Y(y1) {}

    float X = 0;
    float Y = 0;
};

}  // namespace Game
