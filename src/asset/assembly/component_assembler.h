#pragma once

#include "asset/assembly/asset_bridge.h"
#include "engine/scene/geometry.h"

namespace Game {

// Plugs pooled objects into the components of a scene object; docs/formats.md gives each assembler's tokens.
// An assembler whose component is not there does nothing, and an object that is missing or of the wrong kind
// clears its slot.
class ComponentAssembler {
public:
    // In order. Ends at the first entry with an unknown assembler (KeyError) or bad tokens (RangeError,
    // FormatError).
    static void Parse(Engine::GameObject& go, const std::vector<AssetEntry>& entries);

    // "x,y"
    static Engine::Vector2 GetVector2(std::string_view token);
};

}  // namespace Game
