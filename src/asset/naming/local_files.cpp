// What AssetPaths knows about the local resource folder.

#include <algorithm>

#include "asset/naming/asset_paths.h"
#include "core/context/game_context.h"
#include "patch/manifest/version_reader.h"
#include "patch/store/asset_store.h"

namespace Game {
namespace {

std::optional<std::string> Md5In(const VersionReader* manifest, std::string_view physicalPath) {
    const VersionAssetPtr entry = manifest ? manifest->GetAsset(physicalPath) : nullptr;
    return entry ? std::optional(entry->md5) : std::nullopt;
}

std::string LocalManifestMd5(std::string_view physicalPath) {
    return AssetPaths::GetAssetMd5(physicalPath, false, true).value_or("");
}

}  // namespace

bool LocalFileSet::Add(std::string name) {
    const std::lock_guard lock(mLock);
    return mNames.insert(std::move(name)).second;
}

bool LocalFileSet::Remove(std::string_view name) {
    const std::lock_guard lock(mLock);
    return mNames.erase(std::string(name)) > 0;
}

bool LocalFileSet::Contains(std::string_view name) const {
    const std::lock_guard lock(mLock);
    return mNames.contains(name);
}

std::size_t LocalFileSet::Count() const {
    const std::lock_guard lock(mLock);
    return mNames.size();
}

std::vector<std::string> LocalFileSet::Names() const {
    const std::lock_guard lock(mLock);
    std::vector<std::string> names(mNames.begin(), mNames.end());
    std::ranges::sort(names);
    return names;
}

void LocalFileSet::Clear() {
    const std::lock_guard lock(mLock);
    mNames.clear();
}

std::string AssetPaths::GetAssetLocalFullPath(std::string_view physicalPath, Md5Text md5) {
    return (Editor ? EditorResPath : LocalResPath) + "/" +
           GetAssetRealPath(physicalPath, md5, AssetBundleEnumHelper::GetAbAssetType(physicalPath),
                            AssetBundleLocationType::Local);
}

std::optional<std::string> AssetPaths::GetAssetMd5(std::string_view physicalPath, bool ignoreLocal,
                                                   bool ignoreOpen) {
    const GameContext& context = GameContext::GetInstance();
    if (!ignoreLocal && context.LocalAssetVersionReader)
        return Md5In(context.LocalAssetVersionReader.get(), physicalPath);
    return ignoreOpen ? std::nullopt : Md5In(context.OpenAssetVersionReader().get(), physicalPath);
}

bool AssetPaths::ExistLocalAsset(std::string_view physicalPath, Md5Text md5) {
    if (physicalPath.empty())
        return false;
    return LocalAssetDict.Contains(AssetStore::StoredName(
        physicalPath, md5 && !md5->empty() ? std::string(*md5) : LocalManifestMd5(physicalPath)));
}

void AssetPaths::AddLocalAsset(std::string_view physicalPath, std::string_view md5) {
    if (!physicalPath.empty())
        LocalAssetDict.Add(AssetStore::StoredName(physicalPath, md5));
}

void AssetPaths::AddLocalAsset(std::string_view physicalPath) {
    AddLocalAsset(physicalPath, LocalManifestMd5(physicalPath));
}

}  // namespace Game
