#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Game {

// A text or a number for a placeholder. None is the empty text.
class FormatArgument {
public:
    FormatArgument(std::string_view text) : mValue(std::string(text)) {}
    FormatArgument(const std::string& text) : mValue(text) {}
    FormatArgument(const char* text) : mValue(std::string(text ? text : "")) {}
    FormatArgument(const std::optional<std::string>& text) : mValue(text.value_or("")) {}
    template <std::integral T>
    FormatArgument(T number) : mValue(Integer{Magnitude(number), IsNegative(number), sizeof(T)}) {}
    FormatArgument(float number) : mValue(number) {}
    FormatArgument(double number) : mValue(number) {}

    // A number by a standard format (a letter and a precision: C, D, E, F, G, N, P, R and X, as in "F2") or
    // by a picture (number_picture.h), without the locale; an empty format is its usual text, "G". Texts
    // ignore the format. Throws FormatError for a format that the number cannot take, such as "D" for 2.5.
    std::string ToText(std::string_view format = {}) const;

    // An integer as its sign and size, and its type's width for "X".
    struct Integer {
        std::uint64_t magnitude;
        bool negative;
        std::size_t bytes;
    };

private:
    template <std::integral T>
    static bool IsNegative(T number) {
        if constexpr (std::is_signed_v<T>)
            return number < 0;
        return false;
    }
    template <std::integral T>
    static std::uint64_t Magnitude(T number) {
        const auto wide = static_cast<std::uint64_t>(number);
        return IsNegative(number) ? ~wide + 1 : wide;
    }

    std::variant<std::string, Integer, float, double> mValue;
};

// Fills the placeholders that translators write: {INDEX[,WIDTH][:FORMAT]}, with {{ and }} for braces. A
// negative width aligns to the left. Throws FormatError for one that is malformed or has no argument.
std::string FormatComposite(std::string_view text, std::span<const FormatArgument> arguments);

}  // namespace Game
