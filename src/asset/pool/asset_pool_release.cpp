// The half of AssetPool that counts references and unloads.

#include <algorithm>

#include "asset/loader/asset_loader.h"
#include "asset/loader/loading_entry_manager.h"
#include "asset/pool/asset_names.h"
#include "asset/pool/asset_pool.h"
#include "asset/pool/asset_record.h"
#include "engine/assets/material.h"
#include "engine/assets/resources.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

namespace Game {

// `referenceCount` is the sum of the counts in `referencePaths`, so both must change together. Two
// references from one path and one from another give a count of 3 over two entries.
void Asset::AddReferencePath(const std::string& path) {
    ++referencePaths[path];
    ++referenceCount;
}

void Asset::DelReferencePath(const std::string& path) {
    // Only a path that holds a reference can give one up, so the count cannot fall below zero and
    // no path can release another's reference.
    if (const auto held = referencePaths.find(path); held != referencePaths.end()) {
        --referenceCount;
        if (--held->second == 0)
            referencePaths.erase(held);
        return;
    }
    const Engine::Platform platform = Engine::Runtime::Get().Options.TargetPlatform;
    if (platform != Engine::Platform::Android && platform != Engine::Platform::Ios)
        Engine::LogError(fmt::format("[Error]DelReferencePath时出错 {} -> {}", path, physicalPath));
}

void AssetPool::IncreaseReferenceCount(const std::string& path) {
    const PhysicalPaths physicalPaths = AssetRecord::Instance().GetDependentPhysicalPaths(path);
    // Each archive the asset depends on gets one reference in the name of the logical path.
    // DecreaseReferenceCount must be called with the same path to take them back.
    for (const std::string& physicalPath : *physicalPaths)
        IncreaseReferenceCountByPhysicalPath(physicalPath, path);
}

void AssetPool::IncreaseReferenceCountByPhysicalPath(const std::string& physicalPath,
                                                     const std::string& parentPath) {
    if (Asset* asset = Find(physicalPath)) {
        asset->AddReferencePath(parentPath);
        // Sweeps do not test the reference count, so a referenced archive must not stay in this
        // set.
        sZeroReferencedPhysicalPathSet.erase(physicalPath);
    }
}

// All archives of an asset are held for as long as its own.
double AssetPool::ReleaseTimeOf(const std::vector<std::string>& physicalPaths) {
    const Asset* own = physicalPaths.empty() ? nullptr : Find(physicalPaths.back());
    // The 0 for an archive that is not pooled has no effect, because callers take the maximum with
    // the existing time. At 100 seconds, a hold time of 30 gives 130, and a shared archive already
    // due at 150 keeps 150.
    return own ? AssetLoader::curFrameTime + own->holdTime : 0;
}

void AssetPool::DecreaseReferenceCount(const std::string& path, bool immediately) {
    const PhysicalPaths physicalPaths = AssetRecord::Instance().GetDependentPhysicalPaths(path);
    // Worked out before the loop, since an immediate sweep inside it may delete archives.
    const double releaseTime = ReleaseTimeOf(*physicalPaths);
    for (const std::string& physicalPath : *physicalPaths)
        DecreaseReferenceCountByPhysicalPath(physicalPath, path, releaseTime, immediately);
}

void AssetPool::DecreaseReferenceCountByPhysicalPath(const std::string& physicalPath,
                                                     const std::string& parentPath, double releaseTime,
                                                     bool immediately) {
    Asset* asset = Find(physicalPath);
    if (!asset)
        return;
    asset->DelReferencePath(parentPath);
    asset->releaseTime = std::max(asset->releaseTime, releaseTime);
    if (asset->referenceCount > 0)
        return;
    sZeroReferencedPhysicalPathSet.insert(physicalPath);
    if (immediately) {
        // Makes this archive due at once. The sweep is not forced, so other archives in the set
        // keep their release times, though those already due go too. `asset` may be gone after the
        // sweep and must not be used again.
        asset->releaseTime = 0;
        DeleteZeroReferencedAsset(false);
    }
}

void AssetPool::CheckZeroReferencedPhysicalPaths(const std::vector<std::string>& physicalPaths) {
    const double releaseTime = ReleaseTimeOf(physicalPaths);
    for (const std::string& physicalPath : physicalPaths) {
        Asset* asset = Find(physicalPath);
        if (!asset)
            continue;
        asset->releaseTime = std::max(asset->releaseTime, releaseTime);
        // Catches archives that were loaded but never referenced. No decrease would ever put them
        // into the set.
        if (asset->referenceCount == 0)
            sZeroReferencedPhysicalPathSet.insert(physicalPath);
    }
}

// The reference count is not tested here, so whoever calls DeleteAsset directly must know that the
// archive is unreferenced.
bool AssetPool::MayDelete(const Asset& asset, bool isForce) {
    // The entry of a shader archive that failed to load does go, so that it can be tried again.
    return (isForce || AssetLoader::curFrameTime >= asset.releaseTime) &&
           !LoadingEntryManager::IsWaitForLoad(asset.physicalPath) &&
           !(asset.assetBundle && AssetNames::IsShaderArchive(asset.physicalPath));
}

void AssetPool::DeleteZeroReferencedAsset(bool isForce) {
    // Chosen first and deleted afterwards: destroying an object may release, reference or sweep.
    std::vector<std::string> due;
    for (const std::string& physicalPath : sZeroReferencedPhysicalPathSet) {
        // Require throws if the set names an archive that is not pooled, so both must be erased
        // together, as DeleteAsset does. Archives with another memory mode stay in the set and are
        // looked at again in each sweep.
        if (MayDelete(Require(physicalPath), isForce) &&
            AssetRecord::Instance().GetMemeoryStrategy(physicalPath) == AssetMemoryMode::RERERENCE)
            due.push_back(physicalPath);
    }
    for (const std::string& physicalPath : due) {
        // An earlier deletion may have led to this archive being referenced again or deleted, and
        // both take it out of the set.
        if (sZeroReferencedPhysicalPathSet.contains(physicalPath))
            DeleteAsset(physicalPath, isForce);
    }
}

bool AssetPool::DeleteAsset(const std::string& physicalPath, bool isForce) {
    // The shared pointer keeps the entry, with its path and key list, alive after it leaves the
    // dictionary.
    const std::shared_ptr<Asset> asset = GetAsset(physicalPath);
    if (!asset) {
        Engine::LogError("[ERROR]Try to delete inexist asset: " + physicalPath + ", key not found[/ERROR]");
        return false;
    }
    if (!MayDelete(*asset, isForce))
        return false;

    // The archive leaves both containers before its objects go, so code that runs on their
    // destruction no longer finds it in the pool.
    sAssetDict.erase(asset->physicalPath);
    sZeroReferencedPhysicalPathSet.erase(asset->physicalPath);
    ObjectRef onlyObject;
    for (const std::string& key : asset->objKeyList) {
        const auto removed = sObjectDict.extract(key);
        if (!removed)
            Engine::LogError(fmt::format("[ERROR]Try to delete inexist asset: {}, object: {}[/ERROR]",
                                         asset->physicalPath, key));
        else if (asset->objKeyList.size() == 1)
            onlyObject = removed.mapped();
    }

    // Only the object of an archive with a single key gets here, and game objects and materials
    // are excepted.
    if (!Engine::Cast<Engine::GameObject>(onlyObject) && !Engine::Cast<Engine::Material>(onlyObject))
        Engine::Resources::UnloadAsset(onlyObject);
    if (asset->assetBundle)
        asset->assetBundle->Unload(AssetManager::unloadAllLoadedObjects);
    return true;
}

}  // namespace Game
