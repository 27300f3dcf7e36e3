#include "launcher_ui/texts/text_format.h"

#include <algorithm>
#include <cctype>

#include "support/error.h"
#include "support/text.h"

namespace Game {

using Support::FormatError;

namespace {

constexpr int kMostDigits = 30;
constexpr int kWidestField = 1000;

int CountIn(std::string_view text, std::string_view wanted) {
    return static_cast<int>(
        std::ranges::count_if(text, [&](char c) { return wanted.find(c) != wanted.npos; }));
}

// "0.0#": zeros are digits that always show, "#" digits that show unless they are trailing zeros.
std::string ByPicture(double number, std::string_view picture) {
    const std::size_t point = std::min(picture.find('.'), picture.size());
    const int whole = CountIn(picture.substr(0, point), "0");
    const int decimals = CountIn(picture.substr(point), "0#");
    const int width = (number < 0) + whole + (decimals > 0 ? decimals + 1 : 0);
    std::string text = fmt::format("{:0{}.{}f}", number, std::max(width, 1), decimals);
    for (int optional = CountIn(picture.substr(point), "#"); optional > 0 && text.ends_with('0'); --optional)
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

template <class Number>
std::string NumberText(Number number, std::string_view format) {
    if (format.empty())
        return fmt::format("{}", number);
    if (format.size() <= kMostDigits && format.find_first_not_of("0#.") == format.npos)
        return ByPicture(static_cast<double>(number), format);

    const int kind = std::toupper(static_cast<unsigned char>(format.front()));
    const int usual = kind == 'D' ? 1 : 2;
    const int digits = format.size() == 1 ? usual : Support::ParseNumber<int>(format.substr(1)).value_or(-1);
    if (digits >= 0 && digits <= kMostDigits) {
        if (kind == 'F')
            return fmt::format("{:.{}f}", static_cast<double>(number), digits);
        if (kind == 'N')
            return Support::FormatGrouped(static_cast<double>(number), digits);
        if (kind == 'D' && std::is_integral_v<Number>)
            return fmt::format("{:0{}}", number, std::max(digits + (number < 0), 1));
    }
    throw FormatError("\"{}\" is no format for this number", format);
}

// `inside` is what stands between the braces.
std::string FillPlaceholder(std::string_view inside, std::span<const FormatArgument> arguments) {
    const std::size_t colon = inside.find(':');
    const std::string_view head = inside.substr(0, colon);
    const std::size_t comma = head.find(',');
    const auto index = Support::ParseNumber<std::size_t>(head.substr(0, comma));
    const auto width = comma == head.npos ? 0 : Support::ParseNumber<int>(head.substr(comma + 1));
    if (!index || *index >= arguments.size() || !width || *width > kWidestField || *width < -kWidestField)
        throw FormatError("bad placeholder {{{}}} for {} arguments", inside, arguments.size());

    const std::string text = arguments[*index].ToText(colon == inside.npos ? "" : inside.substr(colon + 1));
    const std::string padding(
        std::max(std::abs(*width) - static_cast<int>(Support::CountCharacters(text)), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArgument::ToText(std::string_view format) const {
    return std::visit(
        [format]<class T>(const T& value) {
            if constexpr (std::is_arithmetic_v<T>)
                return NumberText(value, format);
            else
                return value;
        },
        mValue);
}

std::string FormatComposite(std::string_view text, std::span<const FormatArgument> arguments) {
    std::string result;
    while (!text.empty()) {
        const char first = text.front();
        std::size_t taken = 1;
        if (first != '{' && first != '}') {
            result += first;
        } else if (text.size() > 1 && text[1] == first) {
            result += first;
            taken = 2;
        } else if (const std::size_t close = text.find('}'); first == '{' && close != text.npos) {
            result += FillPlaceholder(text.substr(1, close - 1), arguments);
            taken = close + 1;
        } else {
            throw FormatError("a brace has no partner");
        }
        text.remove_prefix(taken);
    }
    return result;
}

}  // namespace Game
