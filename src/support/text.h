#pragma once

// Texts are UTF-8. Nothing here depends on the locale; letter case is that of ASCII.

#include <charconv>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Support {

std::string_view Trim(std::string_view text);  // of ASCII white space
bool IsBlank(std::string_view text);           // empty or only white space
bool Contains(std::string_view text, std::string_view part);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

// Percent-encodes all but letters, digits and "-_.~".
std::string UrlEncode(std::string_view text);

// The whole text as a decimal number, with white space around it and a sign allowed. None when it is no
// number or does not fit.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// As addresses and log lines spell a boolean.
inline const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

// Fixed decimals with commas between thousands: (1234.5, 3) gives "1,234.500".
std::string FormatGrouped(double value, int decimals);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Takes the first character off a text that is not empty. A byte that starts no valid character is taken
// alone and gives kReplacementCharacter.
char32_t TakeCharacter(std::string_view& text);
void AppendCharacter(std::string& text, char32_t character);
std::u32string DecodeUtf8(std::string_view text);
// The text itself when it is valid. Otherwise a copy, made in `storage`, with kReplacementCharacter for each
// byte that is not.
std::string_view RepairUtf8(std::string_view text, std::string& storage);
std::size_t CountCharacters(std::string_view text);
std::string_view FirstCharacters(std::string_view text, std::size_t count);
std::string_view WithoutByteOrderMark(std::string_view text);

// Maps and sets whose find() and contains() take a string_view without copying it.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

}  // namespace Support
