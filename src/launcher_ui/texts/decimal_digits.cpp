#include "launcher_ui/texts/decimal_digits.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "support/text.h"

namespace Game {

namespace {

// Reads what {fmt} writes for a finite number: digits with a point, and an exponent after "e".
DecimalDigits Parse(std::string_view text, bool negative) {
    DecimalDigits number{.negative = negative};
    int exponent = 0;
    if (const std::size_t e = text.find('e'); e != text.npos) {
        exponent = Support::ParseNumber<int>(text.substr(e + 1)).value_or(0);
        text = text.substr(0, e);
    }
    const std::size_t point = std::min(text.find('.'), text.size());
    number.scale = static_cast<int>(point) + exponent;
    for (const char c : text) {
        if (c == '.')
            continue;
        if (c == '0' && number.digits.empty())
            --number.scale;
        else
            number.digits += c;
    }
    while (number.digits.ends_with('0'))
        number.digits.pop_back();
    if (number.digits.empty())
        number.scale = 0;
    return number;
}

}  // namespace

DecimalDigits DecimalDigits::OfInteger(std::uint64_t magnitude, bool negative) {
    return Parse(fmt::format("{}", magnitude), negative);
}

DecimalDigits DecimalDigits::Exact(double value) {
    // A double is a whole number times 2 to the power (exponent - 53), so that many decimals hold it exactly,
    // and subnormal ones need at most 1074.
    int exponent = 0;
    std::frexp(value, &exponent);
    const int decimals = std::clamp(53 - exponent, 0, 1074);
    return Parse(fmt::format("{:.{}f}", std::fabs(value), decimals), std::signbit(value));
}

DecimalDigits DecimalDigits::Shortest(double value) {
    return Parse(fmt::format("{}", std::fabs(value)), std::signbit(value));
}

DecimalDigits DecimalDigits::Shortest(float value) {
    return Parse(fmt::format("{}", std::fabs(value)), std::signbit(value));
}

void DecimalDigits::RoundTo(int count) {
    if (count >= static_cast<int>(digits.size()))
        return;
    const bool up = count >= 0 && digits[count] >= '5';
    digits.resize(std::max(count, 0));
    if (up) {
        while (!digits.empty() && digits.back() == '9')
            digits.pop_back();
        if (digits.empty()) {
            digits = "1";
            ++scale;
        } else {
            ++digits.back();
        }
    }
    while (digits.ends_with('0'))
        digits.pop_back();
    if (digits.empty())
        scale = 0;
}

}  // namespace Game
