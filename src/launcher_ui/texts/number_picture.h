#pragma once

#include <string>
#include <string_view>

#include "launcher_ui/texts/decimal_digits.h"

namespace Game {

// Writes a number by a picture such as "#,##0.00", "0.#", "0%" or "0.00E+00", as translators write them:
//
//     0        a digit that always shows        #      a digit that shows when it counts
//     .        the decimal point                ,      between digits: groups of three thousands;
//     %  ‰     times 100 or 1000, and the sign         before the point: divides by 1000 each
//     E+0 E-0  an exponent of at least as many digits as zeros, the sign "+" showing or not
//     'x' "x"  text as it stands                \c     the character c as it stands
//     ;        up to three sections: for positive numbers, negative ones (without a sign), and zero
//
// Any other character stands as it is. The number is rounded half away from zero to the digits shown.
std::string FormatPicture(DecimalDigits number, std::string_view picture);

}  // namespace Game
