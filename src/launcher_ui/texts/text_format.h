#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Game {

// A text or a number for a placeholder. None is the empty text.
class FormatArgument {
public:
    FormatArgument(std::string_view text) : mValue(std::string(text)) {}
    FormatArgument(const std::string& text) : mValue(text) {}
    FormatArgument(const char* text) : mValue(std::string(text ? text : "")) {}
    FormatArgument(const std::optional<std::string>& text) : mValue(text.value_or("")) {}
    FormatArgument(std::integral auto number) : mValue(static_cast<std::int64_t>(number)) {}
    FormatArgument(float number) : mValue(number) {}
    FormatArgument(double number) : mValue(number) {}

    // Numbers know F2 (decimals), N2 (grouped too), D3 (digits) and pictures such as 0.0#; texts ignore the
    // format. Throws FormatError for any other.
    std::string ToText(std::string_view format = {}) const;

private:
    std::variant<std::string, std::int64_t, float, double> mValue;
};

// Fills the placeholders that translators write: {INDEX[,WIDTH][:FORMAT]}, with {{ and }} for braces.
// Throws FormatError for one that is malformed or has no argument.
std::string FormatComposite(std::string_view text, std::span<const FormatArgument> arguments);

}  // namespace Game
