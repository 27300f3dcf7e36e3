#include <map>

#include "asset/naming/asset_paths.h"
#include "binding/registry.h"

namespace Game {
namespace {

using Text = std::string_view;
using MaybeText = const std::optional<std::string>&;

std::map<std::string, bool> LocalAssetTable() {
    std::map<std::string, bool> table;
    for (std::string& name : AssetPaths::LocalAssetDict.Names())
        table.emplace(std::move(name), true);
    return table;
}

}  // namespace

// Adds to the class that the facade's binding has declared.
void BindAssetPaths(Binding::Registry& registry) {
    registry.Static("Game.Asset.AssetManager")
        .StaticMethod("GetPathAsciiCount", &AssetPaths::GetPathAsciiCount)
        .StaticMethod("GetAssetRealPathRoot",
                      [](Text path, AssetBundleRootMode rootMode, MaybeText key1, MaybeText key2) {
                          return AssetPaths::GetAssetRealPathRoot(path, rootMode, {key1, key2});
                      })
        // Four arguments mean an asset type and a location.
        .StaticMethod(
            "GetAssetRealName",
            [](Text path, MaybeText md5, AssetBundleAssetType type, AssetBundleLocationType location) {
                return AssetPaths::GetAssetRealName(path, md5, type, location);
            })
        .StaticMethod(
            "GetAssetRealName",
            [](Text path, MaybeText md5, AssetBundleNameMode nameMode, MaybeText key1, MaybeText key2) {
                return AssetPaths::GetAssetRealName(path, md5, nameMode, {key1, key2});
            })
        .StaticMethod(
            "GetAssetRealPath",
            [](Text path, MaybeText md5, AssetBundleAssetType type, AssetBundleLocationType location) {
                return AssetPaths::GetAssetRealPath(path, md5, type, location);
            })
        .StaticMethod("GetAssetRealPath",
                      [](Text path, MaybeText md5, AssetBundleNameMode nameMode, AssetBundleRootMode rootMode,
                         MaybeText key1, MaybeText key2) {
                          return AssetPaths::GetAssetRealPath(path, md5, nameMode, rootMode, {key1, key2});
                      })
        .StaticMethod("GetAssetLocalFullPath",
                      [](Text path, MaybeText md5) { return AssetPaths::GetAssetLocalFullPath(path, md5); })
        .StaticMethod("GetAssetMd5", &AssetPaths::GetAssetMd5)
        .Defaults(false, false)
        .StaticMethod("ExistLocalAsset",
                      [](Text path, MaybeText md5) { return AssetPaths::ExistLocalAsset(path, md5); })
        .StaticMethod("AddLocalAsset", Binding::Select<Text>(&AssetPaths::AddLocalAsset))
        .StaticReadOnly("LocalAssetDict", &LocalAssetTable)
        .StaticProperty(
            "IsInitLocalAssetDict", [] { return AssetPaths::IsInitLocalAssetDict.load(); },
            [](bool filled) { AssetPaths::IsInitLocalAssetDict = filled; });
}

}  // namespace Game
