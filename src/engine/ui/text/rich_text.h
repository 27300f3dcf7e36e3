#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/geometry.h"

namespace Engine {

struct StyledCharacter {
    char32_t character;
    std::optional<Color> color;  // none outside any tag
};

// The characters of a text, without its <color> tags when `readTags`. Tags nest; whatever is no such tag,
// or closes none, stays as it is written.
std::vector<StyledCharacter> ParseRichText(std::string_view text, bool readTags);

}  // namespace Engine
