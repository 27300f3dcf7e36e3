/*
 * Spreads a seed over 55 slots, from which each draw subtracts two entries and stores the result
 * back, so every draw changes the later ones.
 */
#include "asset/naming/subtractive_random.h"

#include <cstdlib>
#include <limits>

namespace Game {
namespace {

constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();

// With large seeds the subtraction wraps round, and must.
std::int32_t Difference(std::int32_t a, std::int32_t b) {
    const auto difference = static_cast<std::int32_t>(std::int64_t{a} - b);
    return difference < 0 ? difference + kModulus : difference;
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The smallest int32 has no positive counterpart, so kModulus stands in for it. Seeds 5 and -5
    // give the same sequence.
    std::int32_t previous = 161803398 - (seed < -kModulus ? kModulus : std::abs(seed));
    std::int32_t current = 1;
    mState[55] = previous;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once
        // each.
        std::int32_t& slot = mState[21 * i % 55];
        slot = current;
        current = Difference(previous, current);
        previous = slot;
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i <= 55; ++i)
            mState[i] = Difference(mState[i], mState[1 + (i + 30) % 55]);
    }
}

std::int32_t SubtractiveRandom::Next() {
    mFirst = mFirst % 55 + 1;
    mSecond = mSecond % 55 + 1;
    const std::int32_t value = Difference(mState[mFirst], mState[mSecond]);
    return mState[mFirst] = value == kModulus ? kModulus - 1 : value;
}

std::int32_t SubtractiveRandom::Next(std::int32_t low, std::int32_t high) {
    return low + static_cast<std::int32_t>(Next() * (1.0 / kModulus) * (high - low));
}

}  // namespace Game
