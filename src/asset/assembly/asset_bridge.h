#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Game {

// One instruction for ComponentAssembler: an assembler's name, and what it needs to know.
struct AssetEntry {
    std::string asset;
    std::vector<std::string> tokens;

    static void AddToken(AssetEntry& entry, std::string token) { entry.tokens.push_back(std::move(token)); }

    void Describe(Engine::Fields& fields);
};

// A template does not carry the assets that it shares with others. This component lists them by object key,
// and has them plugged into its scene object's components when a copy wakes.
class AssetBridge final : public Engine::Component {
    ENGINE_OBJECT(AssetBridge, Component);

    // Does the plugging; without it nothing happens.
    static inline std::function<void(Engine::GameObject& go, const std::vector<AssetEntry>& entries)> Parse;

    std::vector<AssetEntry> entries;

    static void AddEntry(AssetBridge& bridge, AssetEntry entry) {
        bridge.entries.push_back(std::move(entry));
    }
    // The first entry for that assembler, if any.
    static void RemoveEntry(AssetBridge& bridge, std::string_view asset);

    void Describe(Engine::Fields& fields) override;

private:
    void Awake() override;
};

}  // namespace Game
