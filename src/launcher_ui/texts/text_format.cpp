#include "launcher_ui/texts/text_format.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "launcher_ui/texts/decimal_digits.h"
#include "launcher_ui/texts/number_picture.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {

using Support::FormatError;

namespace {

constexpr int kMostPrecision = 99;
constexpr int kWidestField = 1000;
constexpr std::size_t kMostIndexDigits = 6;

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A number as the formats see it.
struct Number {
    std::optional<FormatArgument::Integer> integer;
    double real = 0;
    bool single = false;  // a float, whose digits end sooner

    DecimalDigits Exact() const {
        return integer ? DecimalDigits::OfInteger(integer->magnitude, integer->negative)
                       : DecimalDigits::Exact(real);
    }
    DecimalDigits Shortest() const {
        if (integer)
            return Exact();
        return single ? DecimalDigits::Shortest(static_cast<float>(real)) : DecimalDigits::Shortest(real);
    }
    // Of a real, as many significant digits as its type holds; a picture starts from these.
    DecimalDigits Significant() const {
        DecimalDigits digits = Exact();
        if (!integer)
            digits.RoundTo(single ? 7 : 15);
        return digits;
    }
};

std::string Grouped(std::string whole) {
    for (auto end = static_cast<std::ptrdiff_t>(whole.size()) - 3; end > 0; end -= 3)
        whole.insert(static_cast<std::size_t>(end), 1, ',');
    return whole;
}

// The digits with `decimals` after the point, rounded there; no sign.
std::string FixedDigits(DecimalDigits& number, int decimals, bool grouped) {
    number.RoundTo(number.scale + decimals);
    std::string whole = "0";
    if (number.scale > 0) {
        whole.clear();
        for (int i = 0; i < number.scale; ++i)
            whole += number.DigitAt(static_cast<std::size_t>(i));
    }
    std::string text = grouped ? Grouped(std::move(whole)) : std::move(whole);
    if (decimals > 0)
        text += '.';
    for (int i = number.scale; i < number.scale + decimals; ++i)
        text += i < 0 ? '0' : number.DigitAt(static_cast<std::size_t>(i));
    return text;
}

std::string ExponentText(char letter, int exponent, int leastDigits) {
    return fmt::format("{}{}{:0{}}", letter, exponent < 0 ? '-' : '+', std::abs(exponent), leastDigits);
}

// One row of the table below. `positive` and `negative` place the digits at "n".
struct StandardFormat {
    enum class Takes { Any, Integers, Reals };

    char letter;
    int usualPrecision;  // when the format names none; -1 leaves it to the number
    Takes takes;
    std::string (*write)(const Number&, int precision, char letter, const StandardFormat&);
    bool grouped = false;
    int shift = 0;  // powers of ten to multiply by
    std::string_view positive = "n", negative = "-n";
};

std::string WriteFixed(const Number& number, int precision, char, const StandardFormat& format) {
    DecimalDigits digits = number.Exact();
    digits.scale += digits.IsZero() ? 0 : format.shift;
    const std::string text = FixedDigits(digits, precision, format.grouped);
    return Support::ReplaceAll(digits.negative && !digits.IsZero() ? format.negative : format.positive, "n",
                               text);
}

std::string WriteScientific(const Number& number, int precision, char letter, const StandardFormat&) {
    DecimalDigits digits = number.Exact();
    digits.RoundTo(precision + 1);
    std::string text = digits.negative && !digits.IsZero() ? "-" : "";
    text += digits.DigitAt(0);
    if (precision > 0)
        text += '.';
    for (int i = 1; i <= precision; ++i)
        text += digits.DigitAt(static_cast<std::size_t>(i));
    return text + ExponentText(letter, digits.IsZero() ? 0 : digits.scale - 1, 3);
}

// The fewest digits, in plain notation unless the exponent is beyond the precision or below -4.
std::string WriteGeneral(const Number& number, int precision, char letter, const StandardFormat& format) {
    DecimalDigits digits;
    int most = precision;
    if (precision > 0 && format.letter == 'G') {
        digits = number.Exact();
        digits.RoundTo(precision);
    } else {
        digits = number.Shortest();
        most = number.integer ? INT_MAX
                              : std::max(static_cast<int>(digits.digits.size()), number.single ? 7 : 15);
    }
    std::string text = digits.negative && !digits.IsZero() ? "-" : "";
    const bool scientific = digits.scale > most || digits.scale < -3;
    const int whole = scientific ? 1 : digits.scale;
    std::size_t next = 0;
    for (int i = 0; i < whole; ++i)
        text += digits.DigitAt(next++);
    if (whole <= 0)
        text += '0';
    if (next < digits.digits.size()) {
        text += '.';
        text.append(static_cast<std::size_t>(std::max(-whole, 0)), '0');
        text += std::string_view(digits.digits).substr(next);
    }
    if (scientific)
        text += ExponentText(letter == 'g' ? 'e' : 'E', digits.scale - 1, 2);
    return text;
}

std::string WriteDecimal(const Number& number, int precision, char, const StandardFormat&) {
    const FormatArgument::Integer& integer = *number.integer;
    return fmt::format("{}{:0{}}", integer.negative ? "-" : "", integer.magnitude, std::max(precision, 1));
}

// Negative numbers in the two's complement of their type's width.
std::string WriteHex(const Number& number, int precision, char letter, const StandardFormat&) {
    const FormatArgument::Integer& integer = *number.integer;
    const std::uint64_t mask = integer.bytes >= 8 ? ~0ULL : (1ULL << (8 * integer.bytes)) - 1;
    const std::uint64_t bits = (integer.negative ? ~integer.magnitude + 1 : integer.magnitude) & mask;
    const int width = std::max(precision, 1);
    return letter == 'x' ? fmt::format("{:0{}x}", bits, width) : fmt::format("{:0{}X}", bits, width);
}

using Takes = StandardFormat::Takes;

constexpr StandardFormat kStandardFormats[] = {
    {'C', 2, Takes::Any, WriteFixed, true, 0, "¤n", "(¤n)"},   // currency, with the sign of no country
    {'D', 1, Takes::Integers, WriteDecimal},                   // at least as many digits
    {'E', 6, Takes::Any, WriteScientific},                     // "1.234560E+003"
    {'F', 2, Takes::Any, WriteFixed},                          // "1234.56"
    {'G', -1, Takes::Any, WriteGeneral},                       // so many significant digits
    {'N', 2, Takes::Any, WriteFixed, true},                    // "1,234.56"
    {'P', 2, Takes::Any, WriteFixed, true, 2, "n %", "-n %"},  // "12.50 %"
    {'R', -1, Takes::Reals, WriteGeneral},                     // the shortest text that reads back
    {'X', 1, Takes::Integers, WriteHex},                       // "FF"
};

std::string NumberText(const Number& number, std::string_view format) {
    // A letter with an optional precision is a standard format; anything else is a picture.
    const bool isStandard = format.empty() || (IsAsciiLetter(format.front()) &&
                                               format.find_first_not_of("0123456789", 1) == format.npos);
    if (!isStandard)
        return number.integer || std::isfinite(number.real) ? FormatPicture(number.Significant(), format)
                                                            : NumberText(number, "G");

    const char letter = format.empty() ? 'G' : format.front();
    const char upper = letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter;
    const auto* row = std::ranges::find(kStandardFormats, upper, &StandardFormat::letter);
    const auto precision = format.size() > 1 ? Support::ParseNumber<int>(format.substr(1)) : std::nullopt;
    if (row == std::end(kStandardFormats) ||
        (format.size() > 1 && (!precision || *precision > kMostPrecision)) ||
        (row->takes == Takes::Integers && !number.integer) || (row->takes == Takes::Reals && number.integer))
        throw FormatError("\"{}\" is no format for this number", format);

    if (!number.integer && std::isnan(number.real))
        return "NaN";
    if (!number.integer && std::isinf(number.real))
        return number.real < 0 ? "-Infinity" : "Infinity";
    return row->write(number, precision.value_or(row->usualPrecision), letter, *row);
}

// Reads "INDEX[,WIDTH][:FORMAT]}" at the front of `text`, and takes it off.
struct Placeholder {
    std::size_t index = 0;
    int width = 0;
    std::string_view format;

    explicit Placeholder(std::string_view& text) {
        index = ReadNumber<std::size_t>(text, kMostIndexDigits);
        SkipSpaces(text);
        if (text.starts_with(',')) {
            text.remove_prefix(1);
            SkipSpaces(text);
            const bool left = text.starts_with('-');
            text.remove_prefix(left ? 1 : 0);
            width = ReadNumber<int>(text, 4);
            if (width > kWidestField)
                throw FormatError("a placeholder is wider than {}", kWidestField);
            width = left ? -width : width;
            SkipSpaces(text);
        }
        if (text.starts_with(':')) {
            const std::size_t end = text.find_first_of("{}");
            if (end == text.npos || text[end] == '{')
                throw FormatError("a placeholder's format has no end");
            format = text.substr(1, end - 1);
            text.remove_prefix(end);
        }
        if (!text.starts_with('}'))
            throw FormatError("a placeholder has no closing brace");
        text.remove_prefix(1);
    }

    template <class T>
    static T ReadNumber(std::string_view& text, std::size_t mostDigits) {
        const std::size_t length = std::min(text.find_first_not_of("0123456789"), text.size());
        if (length == 0 || length > mostDigits)
            throw FormatError("a placeholder lacks a number, or has too long a one");
        const T value = *Support::ParseNumber<T>(text.substr(0, length));
        text.remove_prefix(length);
        return value;
    }
    static void SkipSpaces(std::string_view& text) {
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    }
};

}  // namespace

std::string FormatArgument::ToText(std::string_view format) const {
    return std::visit(
        [format]<class T>(const T& value) -> std::string {
            if constexpr (std::is_same_v<T, std::string>)
                return value;
            else if constexpr (std::is_same_v<T, Integer>)
                return NumberText({.integer = value}, format);
            else
                return NumberText({.real = value, .single = std::is_same_v<T, float>}, format);
        },
        mValue);
}

std::string FormatComposite(std::string_view text, std::span<const FormatArgument> arguments) {
    std::string result;
    while (!text.empty()) {
        const std::size_t brace = text.find_first_of("{}");
        result += text.substr(0, brace);
        if (brace == text.npos)
            break;
        const char first = text[brace];
        text.remove_prefix(brace + 1);
        if (text.starts_with(first)) {
            result += first;
            text.remove_prefix(1);
            continue;
        }
        if (first == '}')
            throw FormatError("a closing brace has no opening one");
        const Placeholder placeholder(text);
        if (placeholder.index >= arguments.size())
            throw FormatError("placeholder {} has no argument of {}", placeholder.index, arguments.size());
        const std::string value = arguments[placeholder.index].ToText(placeholder.format);
        const std::string padding(
            std::max(std::abs(placeholder.width) - static_cast<int>(Support::CountCharacters(value)), 0),
            ' ');
        result += placeholder.width < 0 ? value + padding : padding + value;
    }
    return result;
}

}  // namespace Game
