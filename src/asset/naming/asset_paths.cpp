#include "asset/naming/asset_paths.h"

#include "asset/settings/runtime_asset_bundle_settings.h"

namespace Game {

using Settings = RuntimeAssetBundleSettings;

// Summing a path costs less than hashing it for a cache would.
int AssetPaths::GetPathAsciiCount(std::string_view text) {
    std::size_t sum = 0;
    while (!text.empty()) {
        const char32_t character = Support::TakeCharacter(text);
        sum += character < 0x80 ? character : U'?';
    }
    return static_cast<int>(sum & 0x7FFFFFFF);
}

std::string AssetPaths::GetAssetRealPathRoot(std::string_view path, AssetBundleRootMode rootMode,
                                             const EncryptKeys& keys) {
    if (Support::Contains(path, "business") || !Support::Contains(path, "$"))
        return {};
    return AssetBundleParser::RenameRoot(GetPathAsciiCount(path), rootMode, keys);
}

std::string AssetPaths::GetAssetRealName(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                                         const EncryptKeys& keys) {
    return AssetBundleParser::Rename(path, md5, nameMode, keys);
}

std::string AssetPaths::GetAssetRealPath(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                                         AssetBundleRootMode rootMode, const EncryptKeys& keys) {
    const std::string root = GetAssetRealPathRoot(path, rootMode, keys);
    const std::string name = GetAssetRealName(path, md5, nameMode, keys);
    return root.empty() ? name : root + "/" + name;
}

std::string AssetPaths::GetAssetRealName(std::string_view path, Md5Text md5, AssetBundleAssetType assetType,
                                         AssetBundleLocationType locationType) {
    const auto* data = Settings::TryGetAssetData(assetType, locationType);
    return data ? GetAssetRealName(path, md5, data->NameMode, Settings::GetEncryptKey(locationType))
                : std::string(path);
}

std::string AssetPaths::GetAssetRealPath(std::string_view path, Md5Text md5, AssetBundleAssetType assetType,
                                         AssetBundleLocationType locationType) {
    const auto* data = Settings::TryGetAssetData(assetType, locationType);
    if (!data)
        return std::string(path);
    return GetAssetRealPath(path, md5, data->NameMode, data->RootMode, Settings::GetEncryptKey(locationType));
}

}  // namespace Game
