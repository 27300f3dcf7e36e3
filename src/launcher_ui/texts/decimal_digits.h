#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

// A finite number as its decimal digits: the value is 0.D1D2D3... times 10 to the power `scale`. `digits` has
// no leading or trailing zeros, so zero has none. Formats round these digits, never a binary value.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int scale = 0;

    static DecimalDigits OfInteger(std::uint64_t magnitude, bool negative);
    // Every digit of the binary value: 0.125 is "125" with scale 0, and 0.1 has 55 digits.
    static DecimalDigits Exact(double value);
    // The fewest digits that read back as the same value of its type.
    static DecimalDigits Shortest(double value);
    static DecimalDigits Shortest(float value);

    bool IsZero() const { return digits.empty(); }
    // The digit at `index` from the first, and 0 past the last.
    char DigitAt(std::size_t index) const { return index < digits.size() ? digits[index] : '0'; }
    // Keeps the first `count` digits and rounds half away from zero: a 5 or more after them rounds up. A
    // count of 0 or less keeps none, and gives 1 at the next scale up when the first digit rounds up.
    void RoundTo(int count);
};

}  // namespace Game
