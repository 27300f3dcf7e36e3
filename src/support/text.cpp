/*
 * Text helpers that work byte by byte, with ASCII rules for case, digits and white space, so that
 * the bytes of longer UTF-8 characters pass through unchanged. All decoding goes through
 * TakeCharacter, which shortens the view it is given by at least one byte, so the loops that call
 * it until the view is empty come to an end. Functions that return a view point into the caller's
 * text or storage, which has to outlive the result.
 */
#include "support/text.h"

#include <algorithm>

#include <fmt/format.h>

namespace Support {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 for ever, hence the check. What is put in is not
    // searched again: "aaa" with "aa" to "a" gives "aa".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator gives the whole text as one piece; "a,,b" at "," gives "a", "" and "b".
    for (std::size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string UrlEncode(std::string_view text) {
    std::string result;
    for (const char c : text) {
        // Only an ASCII letter differs between its two cases. Other characters are encoded byte by
        // byte, so "é" becomes "%C3%A9".
        if (IsDigit(c) || Lower(c) != Upper(c) || Contains("-_.~", {&c, 1}))
            result += c;
        else
            result += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return result;
}

std::string FormatGrouped(double value, int decimals) {
    std::string text = fmt::format("{:.{}f}", value, decimals);
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    std::size_t end = first;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    // Works from the right, so an inserted comma does not shift the places still to come:
    // "1234567.50" becomes "1234,567.50", then "1,234,567.50".
    for (; end > first + 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return text;
}

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and F5
    // upwards would pass 10FFFF.
    if (lead < 0xC2 || lead > 0xF4)
        return kReplacementCharacter;

    const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (text.size() < following)
        return kReplacementCharacter;
    // Keeps the 5, 4 or 3 payload bits of the lead byte. E2 82 AC starts with 2, grows to 82 and
    // ends as 20AC.
    char32_t character = lead & (0x3F >> following);
    for (const char c : text.substr(0, following)) {
        if ((c & 0xC0) != 0x80)
            return kReplacementCharacter;
        character = character << 6 | (c & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the end of Unicode. The following bytes
    // are still in the text then, and the next calls take them one by one.
    if (character < kSmallest[following] || character > 0x10FFFF ||
        (character >= 0xD800 && character < 0xE000))
        return kReplacementCharacter;
    text.remove_prefix(following);
    return character;
}

void AppendCharacter(std::string& text, char32_t character) {
    const int following = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(kLead[following] | character >> (6 * following));
    for (int i = following - 1; i >= 0; --i)
        text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty())
        characters += TakeCharacter(text);
    return characters;
}

std::string_view RepairUtf8(std::string_view text, std::string& storage) {
    std::string_view rest = text;
    // A genuine U+FFFD also ends this scan; the copy then merely repeats it.
    while (!rest.empty()) {
        if (static_cast<unsigned char>(rest.front()) < 0x80)
            rest.remove_prefix(1);
        else if (TakeCharacter(rest) == kReplacementCharacter)
            break;
        if (rest.empty())
            return text;
    }
    // `text` must not be a view of `storage`, which is emptied before `text` is read again.
    storage.clear();
    for (rest = text; !rest.empty();)
        AppendCharacter(storage, TakeCharacter(rest));
    return storage;
}

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count)
        TakeCharacter(text);
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count)
        TakeCharacter(rest);
    return text.substr(0, text.size() - rest.size());
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

}  // namespace Support
