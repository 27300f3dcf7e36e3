#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/archive.h"

namespace Engine {

// How a document names another asset: SCHEME PATH, SCHEME PATH#NAME, SCHEME PATH#TYPE: or
// SCHEME PATH#TYPE:NAME. Where several objects of the source file match, the last one is meant; for a
// picture that is its sprite. The parts are views of the parsed text.
struct AssetReference {
    // The scheme of an object in the document's own archive.
    static constexpr std::string_view kDirect = "asset:";

    // None unless the text starts with the scheme.
    static std::optional<AssetReference> Parse(std::string_view text, std::string_view scheme = kDirect);

    // By type and name only.
    bool Selects(const ArchiveEntry& entry) const {
        return (type.empty() || entry.type == type) && (name.empty() || entry.name == name);
    }

    std::string_view path;
    std::string_view type;
    std::string_view name;
};

}  // namespace Engine
