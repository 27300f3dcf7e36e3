#include "asset/loader/loading_entry_manager.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "asset/loader/asset_loader.h"
#include "asset/pool/asset_pool.h"
#include "engine/runtime/engine_log.h"

namespace Game {

void LoadingEntryManager::LoadEntry(const std::string& path, PhysicalPaths physicalPaths,
                                    ObjectCallback callback) {
    if (physicalPaths->empty())
        Engine::LogError("[ERROR]LoadEntry, physicalPaths is null or empty, path: " + path);
    for (const std::string& physicalPath : *physicalPaths)
        ++sWaitLoadPathDict[physicalPath];
    sOnboardList.push_back({path, std::move(physicalPaths), std::move(callback)});
}

bool LoadingEntryManager::IsPhysicalPathBundleLoaded(const std::vector<std::string>& physicalPaths) {
    return std::ranges::all_of(physicalPaths, AssetPool::HasAsset);
}

bool LoadingEntryManager::IsPhysicalPathAssetsLoaded(const std::vector<std::string>& physicalPaths) {
    return std::ranges::all_of(physicalPaths, [](const std::string& physicalPath) {
        const std::shared_ptr<Asset> asset = AssetPool::GetAsset(physicalPath);
        return asset && asset->loadAssetsDone;
    });
}

void LoadingEntryManager::PollLoadingAssets(bool force) {
    for (LoadingEntry& entry : sOnboardList) {
        if (entry.isLoaded)
            continue;
        entry.isLoaded = IsPhysicalPathBundleLoaded(*entry.physicalPaths);
        if (entry.isLoaded || force)
            AssetLoader::GetInstance().LoadAllBundleAssets(*entry.physicalPaths);
    }
}

void LoadingEntryManager::PollLoadingEntry() {
    std::array<std::list<LoadingEntry>::iterator, kCompletionsPerPass> completed;
    std::size_t completedCount = 0;
    const unsigned disposeCount = sDisposeCount;

    auto entry = sOnboardList.begin();
    for (std::size_t left = sOnboardList.size(); left > 0 && completedCount < completed.size();
         --left, ++entry) {
        if (entry->physicalPaths->empty())
            Engine::LogError("[ERROR]PollLoadingEntry, physicalPaths is empty, target: " + entry->path);
        else if (!IsPhysicalPathAssetsLoaded(*entry->physicalPaths))
            continue;
        RunCallback(*entry);
        if (sDisposeCount != disposeCount)
            return;
        completed[completedCount++] = entry;
    }

    while (completedCount > 0)
        Remove(completed[--completedCount]);
}

void LoadingEntryManager::RunCallback(LoadingEntry& entry) {
    const PhysicalPaths physicalPaths = entry.physicalPaths;  // the entry may be gone afterwards
    try {
        Support::RunOnce(entry.callback, AssetPool::GetMainObject(*physicalPaths));
    } catch (const std::exception& error) {
        Engine::LogError(fmt::format("[ERROR]PollLoadingEntry, path: {}, error: {}[/ERROR]",
                                     physicalPaths->empty() ? "" : physicalPaths->back(), error.what()));
    }
}

void LoadingEntryManager::Remove(std::list<LoadingEntry>::iterator entry) {
    const PhysicalPaths physicalPaths = entry->physicalPaths;
    sOnboardList.erase(entry);
    for (const std::string& physicalPath : *physicalPaths) {
        if (const auto waiting = sWaitLoadPathDict.find(physicalPath); --waiting->second == 0)
            sWaitLoadPathDict.erase(waiting);
    }
    AssetPool::CheckZeroReferencedPhysicalPaths(*physicalPaths);
}

void LoadingEntryManager::Dispose() {
    ++sDisposeCount;
    sWaitLoadPathDict.clear();
    sOnboardList.clear();
}

}  // namespace Game
