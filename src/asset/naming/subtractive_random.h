#pragma once

#include <array>
#include <cstdint>

namespace Game {

// Knuth's subtractive generator (The Art of Computer Programming, volume 2, 3.2.2). Stored file names
// depend on its exact sequence, so no library generator may stand in for it.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    // From 0 up to, but not including, 2147483647.
    std::int32_t Next();
    // In [low, high); `low` when the two are equal.
    std::int32_t Next(std::int32_t low, std::int32_t high);

private:
    std::array<std::int32_t, 56> mState{};  // used from index 1
    int mFirst = 0;
    int mSecond = 21;
};

}  // namespace Game
