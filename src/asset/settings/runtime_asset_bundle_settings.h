#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "asset/settings/base_asset_bundle_settings.h"

namespace Game {

// The archive settings of this build. The first lookup reads them from the package's built-in resources,
// and they then stay, across soft restarts. Without a usable document every asset type has its built-in
// default and there are no names and no keys. Any thread; a platform left out is the running one.
class RuntimeAssetBundleSettings : public BaseAssetBundleSettings {
public:
    using OptionalPlatform = std::optional<AssetBundleBuildPlatform>;

    static constexpr const char* FILE_PATH = "RuntimeAssetBundleSettings.json";

    static const RuntimeAssetBundleSettings& GetInstance();
    // For tests and fuzz targets, while no other thread looks anything up: these two end the life of every
    // pointer that a lookup gave. After ClearInstance the document is read again.
    static void ClearInstance();
    static void SetInstance(RegionData regionData);

    // The text of the packaged document.
    static std::optional<std::string> LoadAsset();

    static const AssetDataMap& GetDefaultAssetDataMap();
    static const RegionData& GetRegionData() { return GetInstance().mRegionData; }
    static SdkRegionType GetRegionType() { return GetRegionData().RegionType; }
    static std::optional<std::string> GetDefaultLanguage() { return GetRegionData().DefaultLanguage; }
    static std::optional<std::string> GetSupportLanguage() { return GetRegionData().SupportLanguage; }

    static const PlatformData* GetPlatformData(OptionalPlatform platform = {});
    static const AssetDataMap* GetAssetDataMap(AssetBundleLocationType location,
                                               OptionalPlatform platform = {});
    static const AssetNameMap* GetAssetNameMap(OptionalPlatform platform = {});

    // Falls back to the default, so it is null only for a number that names no asset type.
    static const AssetData* GetAssetData(AssetBundleAssetType assetType, AssetBundleLocationType location,
                                         OptionalPlatform platform = {});
    // Empty when the key has no name there.
    static std::string GetAssetName(std::string_view assetKey, AssetBundleLocationType location,
                                    OptionalPlatform platform = {});

    // The same lookups, with a miss reported as errorMode says. The pairs are both or nothing.
    static const AssetData* TryGetAssetData(AssetBundleAssetType assetType, AssetBundleLocationType location,
                                            AssetErrorShowMode errorMode = AssetErrorShowMode::Log);
    static std::optional<std::pair<AssetData, AssetData>> TryGetAllAssetDataByLocation(
        AssetBundleAssetType assetType, AssetBundleLocationType locationType1,
        AssetBundleLocationType locationType2, AssetErrorShowMode errorMode = AssetErrorShowMode::Log);
    static std::optional<std::string> TryGetAssetName(std::string_view assetKey,
                                                      AssetBundleLocationType location,
                                                      AssetErrorShowMode errorMode = AssetErrorShowMode::Log);
    // Streaming, then Local.
    static std::optional<std::pair<AssetData, AssetData>> TryGetAllAssetData(
        AssetBundleAssetType assetType, AssetErrorShowMode errorMode = AssetErrorShowMode::Log);
    static std::optional<std::pair<std::string, std::string>> TryGetAllAssetName(
        std::string_view assetKey, AssetErrorShowMode errorMode = AssetErrorShowMode::Log);

    // Both key texts of a location; the platform's where it has none of its own or none is given.
    static EncryptKeys GetEncryptKey(std::optional<AssetBundleLocationType> location = {},
                                     OptionalPlatform platform = {});

private:
    explicit RuntimeAssetBundleSettings(RegionData regionData) : mRegionData(std::move(regionData)) {}

    RegionData mRegionData;
};

}  // namespace Game
