/*
 * Describes the asset entries of a scene object to the engine and, on waking, passes them with
 * their owner to the Parse hook.
 */
#include "asset/assembly/asset_bridge.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace Game {

void AssetEntry::Describe(Engine::Fields& fields) {
    fields("asset", asset);
    fields("tokens", tokens);
}

void AssetBridge::RemoveEntry(AssetBridge& bridge, std::string_view asset) {
    if (const auto found = std::ranges::find(bridge.entries, asset, &AssetEntry::asset);
        found != bridge.entries.end())
        bridge.entries.erase(found);
}

void AssetBridge::Describe(Engine::Fields& fields) {
    fields("entries", entries);
}

void AssetBridge::Awake() {
    // The hook must be set before an object wakes, as nothing here tries again later.
    if (Parse)
        Parse(Owner(), entries);
}

}  // namespace Game
