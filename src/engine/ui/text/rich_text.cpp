/*
 * Splits a text into characters, giving each the colour of the innermost tag around it.
 * ParseRichText eats the text from the front and keeps the open colours on a stack, so after red
 * and then blue are opened, one closing tag brings back red.
 */
#include "engine/ui/text/rich_text.h"

#include "support/text.h"

namespace Engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
// An opening whose end is not within this many bytes is plain text, which also keeps the search
// short.
constexpr std::size_t kLongestTag = 24;

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"black", "#000"},   {"blue", "#00f"},      {"cyan", "#0ff"},    {"green", "#008000"},
    {"grey", "#808080"}, {"lime", "#0f0"},      {"magenta", "#f0f"}, {"orange", "#ffa500"},
    {"red", "#f00"},     {"purple", "#800080"}, {"white", "#fff"},   {"yellow", "#ff0"}};

// Takes an opening tag off the text, if it starts with one.
std::optional<Color> TakeOpeningTag(std::string_view& text) {
    const std::size_t end = text.starts_with(kOpen) ? text.substr(0, kLongestTag).find('>') : text.npos;
    if (end == text.npos)
        return std::nullopt;
    std::string_view value = text.substr(kOpen.size(), end - kOpen.size());
    for (const auto& [name, code] : kNamedColors) {
        if (Support::EqualsIgnoreCase(value, name))
            value = code;
    }
    const std::optional<Color> color = ParseColor(value);
    // The tag is taken off only once its colour is understood; otherwise its characters are shown.
    if (color)
        text.remove_prefix(end + 1);
    return color;
}

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, bool readTags) {
    std::vector<StyledCharacter> characters;
    std::vector<Color> open;
    while (!text.empty()) {
        if (const std::optional<Color> color = readTags ? TakeOpeningTag(text) : std::nullopt) {
            // Without readTags nothing is ever pushed, so closing tags stay in the text as well.
            open.push_back(*color);
        } else if (!open.empty() && text.starts_with(kClose)) {
            open.pop_back();
            text.remove_prefix(kClose.size());
        } else {
            characters.push_back(
                {Support::TakeCharacter(text), open.empty() ? std::nullopt : std::optional(open.back())});
        }
    }
    return characters;
}

}  // namespace Engine
