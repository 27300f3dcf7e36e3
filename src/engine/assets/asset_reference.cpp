/*
 * Splits a reference into views of the caller's text, at the first '#' and then at the first ':'
 * after it.
 */
#include "engine/assets/asset_reference.h"

namespace Engine {

std::optional<AssetReference> AssetReference::Parse(std::string_view text, std::string_view scheme) {
    if (!text.starts_with(scheme))
        return std::nullopt;
    text.remove_prefix(scheme.size());

    const std::size_t hash = text.find('#');
    AssetReference reference{.path = text.substr(0, hash)};
    if (hash == std::string_view::npos)
        return reference;

    reference.name = text.substr(hash + 1);
    // Without a colon the rest is all name: "a.png#b" names b, while "a.png#Sprite:b" also gives
    // the type Sprite.
    if (const std::size_t colon = reference.name.find(':'); colon != std::string_view::npos) {
        reference.type = reference.name.substr(0, colon);
        reference.name.remove_prefix(colon + 1);
    }
    return reference;
}

}  // namespace Engine
