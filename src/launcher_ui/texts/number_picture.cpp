/*
 * Writes a decimal number by a picture such as "#,##0.00;(0)". Section picks the part for the
 * number's sign, Layout counts its digit places in a first pass, and FormatPicture scales and
 * rounds the number to fit before a second pass writes the text. Both passes must agree on what is
 * a place and what is quoted or escaped. The sections are views into the picture, and their start
 * addresses tell them apart, so they must not be copied into strings.
 */
#include "launcher_ui/texts/number_picture.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <fmt/format.h>

namespace Game {

namespace {

constexpr std::string_view kPerMille = "‰";
constexpr int kMostExponentDigits = 10;

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

// The position after a quoted text or an escaped character that starts at `at`, or `at` + 1 for any other.
std::size_t Skip(std::string_view picture, std::size_t at) {
    const char c = picture[at++];
    if (IsQuote(c)) {
        const std::size_t close = picture.find(c, at);
        // An unclosed quote runs to the end of the picture.
        return close == picture.npos ? picture.size() : close + 1;
    }
    return c == '\\' ? std::min(at + 1, picture.size()) : at;
}

// Section 0 is for positive numbers, 1 for negative ones and 2 for zero; a missing or empty one is section 0.
std::string_view Section(std::string_view picture, int wanted) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t at = 0; at < picture.size();) {
        if (picture[at] == ';') {
            sections.push_back(picture.substr(start, at - start));
            start = ++at;
        } else {
            // A semicolon inside quotes or after a backslash does not split.
            at = Skip(picture, at);
        }
    }
    sections.push_back(picture.substr(start));
    // With "0;(0);nil", -5 gives "(5)" and 0 gives "nil". With "0.0" alone, every number gets
    // section 0.
    const auto chosen = static_cast<std::size_t>(wanted);
    return chosen < sections.size() && !sections[chosen].empty() ? sections[chosen] : sections.front();
}

// After an "E" or "e": the length of "+0…", "-0…" or "0…", or 0 when no exponent follows.
std::size_t ExponentLength(std::string_view rest) {
    const std::size_t sign = !rest.empty() && (rest[0] == '+' || rest[0] == '-') ? 1 : 0;
    if (rest.size() <= sign || rest[sign] != '0')
        return 0;
    // The sign is counted in the length: "+00" gives 3. A sign without a zero after it is no
    // exponent.
    return rest.find_first_not_of('0', sign) == rest.npos ? rest.size() : rest.find_first_not_of('0', sign);
}

// What a section asks for, counted in digit places.
struct Layout {
    int digitCount = 0;       // places, "0" and "#"
    int decimalPos = -1;      // places before the point
    int firstZero = INT_MAX;  // place of the first "0"
    int lastZero = 0;         // place after the last "0"
    int scaleAdjust = 0;      // powers of ten that "%", "‰" and scaling commas add
    bool grouped = false;
    bool scientific = false;

    // A comma's meaning depends on where the point turns out to be, so only the last run of commas
    // is remembered, and it is judged at the end. In "#,##0," the first comma groups; the last
    // stands at the point and divides by 1000.
    explicit Layout(std::string_view section) {
        int commaPos = -1;
        int commaCount = 0;
        for (std::size_t at = 0; at < section.size();) {
            const char c = section[at];
            if (c == '#' || c == '0') {
                if (c == '0') {
                    firstZero = std::min(firstZero, digitCount);
                    lastZero = digitCount + 1;
                }
                ++digitCount;
            } else if (c == '.' && decimalPos < 0) {
                decimalPos = digitCount;
            } else if (c == ',' && digitCount > 0 && decimalPos < 0) {
                // Commas before the first place or after the point count for nothing.
                if (commaPos == digitCount) {
                    ++commaCount;
                } else {
                    grouped = grouped || commaPos >= 0;
                    commaPos = digitCount;
                    commaCount = 1;
                }
            } else if (c == '%') {
                scaleAdjust += 2;
            } else if (section.substr(at).starts_with(kPerMille)) {
                scaleAdjust += 3;
                // The sign takes several bytes in UTF-8, so it is matched and stepped over as a
                // whole.
                at += kPerMille.size();
                continue;
            } else if (c == 'E' || c == 'e') {
                const std::size_t length = ExponentLength(section.substr(at + 1));
                scientific = scientific || length > 0;
                at += 1 + length;
                continue;
            }
            at = Skip(section, at);
        }
        if (decimalPos < 0)
            decimalPos = digitCount;
        // "0,," has two commas at the point, so the scale drops by 6 and 1234567 is written as
        // "1".
        if (commaPos >= 0 && commaPos == decimalPos)
            scaleAdjust -= 3 * commaCount;
        else
            grouped = grouped || commaPos >= 0;
    }
};

std::string Exponent(char letter, int value, int leastDigits, bool showPlus) {
    const char* sign = value < 0 ? "-" : showPlus ? "+" : "";
    return fmt::format("{}{}{:0{}}", letter, sign, std::abs(value), std::max(leastDigits, 1));
}

}  // namespace

std::string FormatPicture(DecimalDigits number, std::string_view picture) {
    std::string_view section = Section(picture, number.IsZero() ? 2 : number.negative ? 1 : 0);
    Layout layout(section);
    if (!number.IsZero()) {
        // Comes before rounding, because the places apply to the scaled number: 0.25 with "0%"
        // goes from scale 0 to 2 and gives "25%".
        number.scale += layout.scaleAdjust;
        // Keeps the whole digits plus the picture's decimals. For 1234.567 with "#,##0.00" that is
        // 4 + 6 - 4 = 6 digits, "123457", written as "1,234.57". Rounding may raise the scale, as
        // 9.996 becomes 10.00, so the positions below are computed afterwards.
        number.RoundTo(layout.scientific ? layout.digitCount
                                         : number.scale + layout.digitCount - layout.decimalPos);
        // What rounds to nothing is written by the section for zero.
        if (const std::string_view zero = Section(picture, 2);
            number.IsZero() && zero.data() != section.data())
            layout = Layout(section = zero);
    }

    // Places from the first "0" up to the point, and from the point to the last "0", are filled
    // even without a digit: "#,##0.0#" forces one of each.
    const int forcedWhole = layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0;
    const int forcedDecimals = layout.lastZero > layout.decimalPos ? layout.lastZero - layout.decimalPos : 0;
    // The place of the next digit, counted down to 1 before the point and on below it.
    int digPos = layout.scientific ? layout.decimalPos : std::max(number.scale, layout.decimalPos);
    // Digits of the number beyond the picture's places (more than 0) or places beyond its digits (less).
    int adjust = layout.scientific ? 0 : number.scale - layout.decimalPos;
    std::size_t next = 0;
    bool pointWritten = false;

    // Only section 0 gets an automatic minus; a section for negative numbers writes its own marks.
    std::string text = number.negative && !number.IsZero() && section.data() == picture.data() ? "-" : "";
    const auto put = [&](char digit) {
        text += digit;
        if (layout.grouped && digPos > 1 && (digPos - 1) % 3 == 0)
            text += ',';
        --digPos;
    };
    for (std::size_t at = 0; at < section.size();) {
        const char c = section[at];
        // The first place, or the point if that comes first, takes all surplus digits: 1234 with
        // "0" writes 123 here and the 4 at the place itself.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            for (; adjust > 0; --adjust)
                put(number.DigitAt(next++));
        }
        if (c == '#' || c == '0') {
            // Places left of the number's first digit. 42 with "0000" gets two zeros, with "####"
            // none. After the point digPos is 0 or less, so the zeros of 0.05 are written even for
            // "#".
            if (adjust < 0) {
                ++adjust;
                if (digPos <= forcedWhole)
                    put('0');
                else
                    --digPos;
            } else if (next < number.digits.size()) {
                put(number.digits[next++]);
            } else if (digPos > -forcedDecimals) {
                put('0');
            } else {
                --digPos;
            }
        } else if (c == '.') {
            // Written once, and only if a forced decimal or a remaining digit follows: 5 with
            // "0.##" is "5".
            if (digPos == 0 && !pointWritten &&
                (forcedDecimals > 0 ||
                 (layout.decimalPos < layout.digitCount && next < number.digits.size()))) {
                text += '.';
                pointWritten = true;
            }
        } else if (c == ',') {
        } else if (c == 'E' || c == 'e') {
            const std::string_view rest = section.substr(at + 1);
            const std::size_t length = ExponentLength(rest);
            if (layout.scientific && length > 0) {
                const auto zeros = static_cast<int>(rest.substr(0, length).find_first_not_of("+-"));
                // The zeros set the least width, up to the cap: 1234.5 with "0.00E+00" has scale 4
                // and one place before the point, which gives "1.23E+03".
                const int leastDigits = std::min(static_cast<int>(length) - zeros, kMostExponentDigits);
                text += Exponent(c, number.IsZero() ? 0 : number.scale - layout.decimalPos, leastDigits,
                                 rest.starts_with('+'));
                // Only the first exponent is filled in; later ones are copied as they stand.
                layout.scientific = false;
            } else {
                text += section.substr(at, 1 + length);
            }
            at += 1 + length;
            continue;
        } else if (IsQuote(c)) {
            const std::size_t close = section.find(c, at + 1);
            text += section.substr(at + 1, close - at - 1);
            at = Skip(section, at);
            continue;
        } else if (c == '\\') {
            // A backslash at the very end writes nothing.
            text += section.substr(at + 1, 1);
            at += 2;
            continue;
        } else {
            text += c;
        }
        ++at;
    }
    return text;
}

}  // namespace Game
