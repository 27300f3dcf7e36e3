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
        .Doc(
            "The sum of the character codes of the text; a character outside ASCII counts 63. The root "
            "folder of a real path is made from it.")
        .StaticMethod("GetAssetRealPathRoot",
                      [](Text path, AssetBundleRootMode rootMode, MaybeText key1, MaybeText key2) {
                          return AssetPaths::GetAssetRealPathRoot(path, rootMode, {key1, key2});
                      })
        .Doc(
            "The root folder of the physical path's real path, named by the root mode with the two keys; "
            "empty for a path that contains \"business\" or no \"$\", and for the Empty mode.")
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
        .Doc(
            "The stored file name of the physical path, made from its MD5 with the name mode and keys given, "
            "or with those that the archive settings give for the asset type and location; the path "
            "unchanged when the settings give none.")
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
        .Doc(
            "Where the file lies below the root of its location: root folder, \"/\" and stored name, or the "
            "stored name alone when there is no root folder. Modes and keys are given, or taken from the "
            "archive settings for the asset type and location; the path is returned unchanged when the "
            "settings give none.")
        .StaticMethod("GetAssetLocalFullPath",
                      [](Text path, MaybeText md5) { return AssetPaths::GetAssetLocalFullPath(path, md5); })
        .Doc(
            "The full path of the file in the local resource folder, or in EditorResPath in development "
            "mode.")
        .StaticMethod("GetAssetMd5", &AssetPaths::GetAssetMd5)
        .Defaults(false, false)
        .Doc(
            "The MD5 of the physical path in the local manifest, or in the packaged one while there is no "
            "local manifest; nil when that manifest does not list it. With the second flag only the local "
            "manifest answers, and with both nil.")
        .StaticMethod("ExistLocalAsset",
                      [](Text path, MaybeText md5) { return AssetPaths::ExistLocalAsset(path, md5); })
        .Doc(
            "Whether the local resource folder holds the file under its stored name for that MD5, or for the "
            "local manifest's MD5 when none is given. False for an empty path.")
        .StaticMethod("AddLocalAsset", Binding::Select<Text>(&AssetPaths::AddLocalAsset))
        .Doc(
            "Records a file just written to the local resource folder, under the local manifest's MD5, so "
            "that ExistLocalAsset finds it.")
        .StaticReadOnly("LocalAssetDict", &LocalAssetTable)
        .Doc("The stored names of the files that the local resource folder holds, each with true; a copy.")
        .StaticProperty(
            "IsInitLocalAssetDict", [] { return AssetPaths::IsInitLocalAssetDict.load(); },
            [](bool filled) { AssetPaths::IsInitLocalAssetDict = filled; })
        .Doc("True once the start-up scan of the local resource folder has filled LocalAssetDict.");
}

}  // namespace Game
