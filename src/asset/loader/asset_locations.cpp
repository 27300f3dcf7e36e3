/*
 * Works out the address of an archive from its physical path, its md5 and the place that holds it.
 * GetAssetLoadFromFileUrl chooses the place, and GetAssetWebUrl builds on it for callers that send
 * a web request. Addresses are put together in CombineAssetUrl, except those of patched archives,
 * which GetAssetRemoteUrl formats itself.
 */
#include "asset/loader/asset_locations.h"

#include <fmt/format.h>

#include "asset/naming/asset_paths.h"
#include "core/context/game_context.h"
#include "engine/runtime/runtime.h"
#include "patch/manifest/version_asset.h"
#include "patch/subpackage/cs_subpackage_manager.h"

namespace Game {

using Location = AssetBundleLocationType;

AssetLocations::Address AssetLocations::GetAssetLoadFromFileUrl(const std::string& physicalPath,
                                                                const std::string& md5,
                                                                const LocalCheck& checkLocal) {
    // Development mode skips the local check and still reports Local, so the settings for local
    // archives apply there as well.
    if (AssetPaths::Editor || CheckIsLocalAsset(physicalPath, md5, checkLocal)) {
        const std::string& root = AssetPaths::Editor ? AssetPaths::EditorResPath : AssetPaths::LocalResPath;
        return {CombineAssetUrl(root, physicalPath, md5, Location::Local, false), Location::Local};
    }
    // Asked after the local folder, so a sub-package archive that has been downloaded is read from
    // disk and not requested again.
    if (CSSubpackageManager::GetInstance().CheckInSubpackage(physicalPath))
        return {GetAssetRemoteUrl(physicalPath), Location::Remote};
    return {GetAssetStreamingUrl(physicalPath, md5, false), Location::Streaming};
}

AssetLocations::Address AssetLocations::GetAssetWebUrl(const std::string& physicalPath,
                                                       const std::string& md5, const LocalCheck& checkLocal) {
    Address address = GetAssetLoadFromFileUrl(physicalPath, md5, checkLocal);
    // A server address is a web address already; the other places give plain paths, which a
    // request cannot take as they are.
    if (address.locationType != Location::Remote)
        address.url = ParseAssetUrl(address.url);
    return address;
}

bool AssetLocations::CheckIsLocalAsset(const std::string& physicalPath, const std::string& md5,
                                       const LocalCheck& checkLocal) {
    return checkLocal ? checkLocal(physicalPath, md5) : AssetPaths::ExistLocalAsset(physicalPath, md5);
}

std::string AssetLocations::GetAssetRemoteUrl(const std::string& physicalPath,
                                              const VersionAsset* versionAsset) {
    const GameContext& ctx = GameContext::GetInstance();
    if (!versionAsset) {
        // Kept in a variable so the entry outlives the nested call, which gets a non-null pointer
        // and therefore goes no deeper.
        const VersionAssetPtr listed = ctx.GetVersionAsset(physicalPath);
        return listed ? GetAssetRemoteUrl(physicalPath, listed.get()) : "";
    }
    if (versionAsset->patchVersion == VersionAsset::kBaseVersion)
        return CombineAssetUrl(ctx.RemotePath, physicalPath, versionAsset->md5, Location::Remote, false);
    // A patched archive is stored under its md5 alone, without the physical path. Version 12 with
    // md5 "abcd" gives "<PatchPath>/12/abcd?version=12".
    return fmt::format("{0}/{1}/{2}?version={1}", ctx.PatchPath, versionAsset->patchVersion,
                       versionAsset->md5);
}

std::string AssetLocations::GetAssetStreamingUrl(const std::string& physicalPath, const std::string& md5,
                                                 bool needParse) {
    return CombineAssetUrl(Engine::Runtime::Get().Options.StreamingFolder(), physicalPath, md5,
                           Location::Streaming, needParse);
}

std::string AssetLocations::CombineAssetUrl(const std::string& rootPath, const std::string& physicalPath,
                                            const std::string& md5, Location locationType, bool needParse) {
    // Types other than Record are folded into Asset before the name is built, so the lookup meets
    // just these two.
    const bool isRecord = AssetBundleEnumHelper::GetAbAssetType(physicalPath) == AssetBundleAssetType::Record;
    const auto type = isRecord ? AssetBundleAssetType::Record : AssetBundleAssetType::Asset;
    const std::string url =
        Join(rootPath, AssetPaths::GetAssetRealPath(physicalPath, md5, type, locationType));
    return needParse ? ParseAssetUrl(url) : url;
}

}  // namespace Game
