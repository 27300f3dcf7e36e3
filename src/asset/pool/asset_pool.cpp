/*
 * Holds archives by physical path and their loaded objects by key in two dictionaries. ParseBundle
 * and ParseShaderBundle enter an archive, and FillAssetObjs files its objects and notes their keys
 * in the archive's own list. Lookups by archive go through that list to the objects, and
 * DeleteAsset uses it to decide which objects leave with the archive. A key must therefore stand
 * in the list of one archive only.
 */
#include "asset/pool/asset_pool.h"

#include "asset/assembly/asset_creator.h"
#include "asset/pool/asset_names.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/material.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/engine_log.h"
#include "support/error.h"

namespace Game {

using Engine::AssetBundle;
using Engine::Ref;
using Engine::Shader;

namespace {

constexpr int kDefaultHoldTime = 30;

}  // namespace

Asset* AssetPool::Find(std::string_view physicalPath) {
    const auto found = sAssetDict.find(physicalPath);
    return found == sAssetDict.end() ? nullptr : found->second.get();
}

Asset& AssetPool::Require(std::string_view physicalPath) {
    if (Asset* asset = Find(physicalPath))
        return *asset;
    throw Support::KeyError("the archive \"{}\" is not in the pool", physicalPath);
}

std::shared_ptr<Asset> AssetPool::GetAsset(std::string_view physicalPath) {
    const auto found = sAssetDict.find(physicalPath);
    return found == sAssetDict.end() ? nullptr : found->second;
}

Asset& AssetPool::Enter(const std::string& physicalPath, int holdTime, AssetBundle* bundle) {
    // Replaces an entry that already has this path, reference counts included, which is why both
    // parse methods check HasAsset first.
    Asset& asset = *(sAssetDict[physicalPath] = std::make_shared<Asset>());
    asset.physicalPath = physicalPath;
    asset.assetBundle = bundle;
    asset.holdTime = holdTime;
    return asset;
}

void AssetPool::ParseBundle(const std::string& physicalPath, int holdTime, AssetBundle& bundle,
                            const ObjectList* objs) {
    if (HasAsset(physicalPath)) {
        Engine::LogWarning("ParseBundle Asset already exists: " + physicalPath);
        return;
    }
    Asset& asset = Enter(physicalPath, holdTime, &bundle);
    if (objs) {
        FillAssetObjs(asset, *objs, false);
        asset.loadAssetsDone = true;
        return;
    }
    // Nothing references the archive yet and its objects are still to be read. With a hold time of
    // 0 the next sweep could take it, so it gets the default: entered at 100 seconds, it is kept
    // from ordinary sweeps until 130.
    if (asset.holdTime == 0)
        asset.holdTime = kDefaultHoldTime;
    asset.releaseTime = Engine::Time().SinceStartup() + asset.holdTime;
    sZeroReferencedPhysicalPathSet.insert(physicalPath);
}

void AssetPool::ParseShaderBundle(const std::string& physicalPath, int holdTime, AssetBundle& bundle,
                                  const ObjectList* objs) {
    sShaderBundle = &bundle;
    if (HasAsset(physicalPath))
        throw Support::ArgumentError("the archive \"{}\" is in the pool already", physicalPath);
    Asset& asset = Enter(physicalPath, holdTime, &bundle);
    // Shaders are keyed by name alone because GetShader looks them up that way.
    FillAssetObjs(asset, objs ? *objs : bundle.LoadAllAssets(), true);
    asset.loadAssetsDone = true;
}

void AssetPool::FillAssetObjs(Asset& asset, const ObjectList& objs, bool useNameKey) {
    asset.objKeyList.clear();
    // Drops the cached list so that GetObjectListByPhysicalPath builds it from the new keys.
    asset.objList.reset();
    for (const ObjectRef& object : objs) {
        if (!object)
            continue;
        std::string key = useNameKey ? object->Name()
                                     : AssetNames::ObjectKey(asset.physicalPath, objs.size(),
                                                             object->Type().Name, object->Name());
        // On a duplicate key the first object stays, and this archive does not list the key, so
        // deleting this archive leaves the other's object alone. try_emplace copies the key, which
        // is still whole for the move or the warning.
        if (sObjectDict.try_emplace(key, object).second)
            asset.objKeyList.push_back(std::move(key));
        else
            Engine::LogWarning("ParseBundle Object Key already exists: " + asset.physicalPath +
                               ", object: " + key);
    }
}

void AssetPool::AddEmptyAsset(const std::string& physicalPath) {
    // With no bundle and no keys, the entry counts as loaded and GetMainObject returns null for
    // it.
    Enter(physicalPath, 0, nullptr).loadAssetsDone = true;
}

ObjectRef AssetPool::GetObject(const std::string& objKey) {
    const auto found = sObjectDict.find(objKey);
    if (found == sObjectDict.end() || !found->second) {
        Engine::LogError(fmt::format("[ERROR]Object not found: {}, {}[/ERROR]", objKey,
                                     found == sObjectDict.end() ? "key not found" : "asset is null"));
        return nullptr;
    }
    // A reference into the dictionary, so that the finished material replaces the record for later
    // fetches. The entry must not be erased while the material is built.
    ObjectRef& pooled = found->second;
    if (const auto record = Engine::Cast<MaterialScriptableObject>(pooled)) {
        // Out of the pool meanwhile: a record that names itself as a texture must not be built for ever.
        pooled = nullptr;
        // If CreateMaterial throws or returns null, the record goes back and a later fetch can try
        // again. During the build, a nested fetch of the same key logs "asset is null" and gets
        // null.
        const Support::ScopeExit restoreOnFailure([&] {
            if (!pooled)
                pooled = record;
        });
        pooled = AssetCreator::CreateMaterial(*record);
    }
    return pooled;
}

ObjectRef AssetPool::GetMainObject(const std::vector<std::string>& physicalPaths) {
    if (physicalPaths.empty())
        throw Support::RangeError("the asset has no archive");
    const Asset* asset = Find(physicalPaths.back());
    // The asset's own archive comes last in the list, an order that ReleaseTimeOf relies on too.
    return asset && !asset->objKeyList.empty() ? GetObject(asset->objKeyList.back()) : nullptr;
}

ObjectRef AssetPool::GetMainObject(AssetBundle& bundle) {
    const ObjectList objects = bundle.LoadAllAssets();
    return objects.empty() ? nullptr : objects.front();
}

const ObjectList& AssetPool::GetObjectListByPhysicalPath(const std::string& physicalPath) {
    Asset& asset = Require(physicalPath);
    // The list is a snapshot: a record that GetObject later turns into a material stays a record
    // in it.
    if (!asset.objList) {
        asset.objList.emplace();
        for (const std::string& key : asset.objKeyList) {
            if (const auto found = sObjectDict.find(key); found != sObjectDict.end())
                asset.objList->push_back(found->second);
        }
    }
    return *asset.objList;
}

Ref<Shader> AssetPool::GetShader(const std::string& shaderName) {
    const auto found = sObjectDict.find(shaderName);
    return found == sObjectDict.end() ? nullptr : Engine::Cast<Shader>(found->second);
}

Ref<Shader> AssetPool::GetShader(const std::string& fileName, const std::string& shaderName) {
    if (!HasObject(shaderName) && sShaderBundle && sShaderBundle->Contains(fileName)) {
        // `fileName` is the name inside the archive, `shaderName` the key in the pool. Listing the
        // key under the shader archive ties the object to that archive's deletion. Require comes
        // first, so a missing entry throws before anything is loaded. A null result is stored as
        // well, and then no second load is tried.
        Require(AssetNames::SHADER_BUNDLE_PHYSICAL_PATH).objKeyList.push_back(shaderName);
        sObjectDict[shaderName] = sShaderBundle->LoadAsset(fileName);
    }
    return GetShader(shaderName);
}

// Returns a copy, so the pool may change while the caller goes through it.
std::map<std::string, std::vector<std::string>> AssetPool::GetAssetDict() {
    std::map<std::string, std::vector<std::string>> keys;
    for (const auto& [physicalPath, asset] : sAssetDict)
        keys[physicalPath] = asset->objKeyList;
    return keys;
}

std::map<std::string, int> AssetPool::GetAssetReferenceCountDict() {
    std::map<std::string, int> counts;
    for (const auto& [physicalPath, asset] : sAssetDict)
        counts[physicalPath] = asset->referenceCount;
    return counts;
}

void AssetPool::Dispose() {
    sObjectDict.clear();
    sAssetDict.clear();
    sZeroReferencedPhysicalPathSet.clear();
}

}  // namespace Game
