/*
 * Lookups, key selection and comparison for the settings model. A query narrows from platform to
 * location to asset type, and a miss at one level ends it with null. The pointers returned lead
 * into the maps themselves, so they last only as long as the entry they point to.
 */
#include "asset/settings/base_asset_bundle_settings.h"

#include <tuple>

#include <fmt/format.h>

namespace Game {

using Model = BaseAssetBundleSettings;

std::string Model::AssetData::ToString() const {
    using Helper = AssetBundleEnumHelper;
    return fmt::format("AssetType:{}/EncryptMode:{}/NameMode:{}/RootMode:{}", Helper::GetText(AssetType),
                       Helper::GetText(EncryptMode), Helper::GetText(NameMode), Helper::GetText(RootMode));
}

const std::string& Model::AssetNameData::GetName(AssetBundleLocationType location) const {
    switch (location) {
    case AssetBundleLocationType::Streaming:
        return StreamingName;
    case AssetBundleLocationType::Local:
        return LocalName;
    case AssetBundleLocationType::Remote:
        return RemoteName;
    }
    // Reached only by a value that is none of the three locations.
    return OriginName;
}

const Model::AssetDataMap* Model::PlatformData::GetAssetDataMap(AssetBundleLocationType location) const {
    const LocationData* data = LocationMap.Get(location);
    return data ? &data->AssetMap : nullptr;
}

const Model::AssetData* Model::PlatformData::GetAssetData(AssetBundleAssetType assetType,
                                                          AssetBundleLocationType location) const {
    const AssetDataMap* map = GetAssetDataMap(location);
    return map ? map->Get(assetType) : nullptr;
}

const Model::AssetNameData* Model::PlatformData::GetAssetNameData(std::string_view name) const {
    const auto found = NameMap.find(name);
    return found == NameMap.end() ? nullptr : &found->second;
}

// Each key falls back on its own: a location with "a" and an empty second key, on a platform with
// "p" and "q", gives "a" and "q". A key missing on the platform stays missing unless the location
// supplies it.
EncryptKeys Model::PlatformData::GetKeys(std::optional<AssetBundleLocationType> location) const {
    const LocationData* own = location ? LocationMap.Get(*location) : nullptr;
    return {own && !own->EncryptKey1.empty() ? own->EncryptKey1 : EncryptKey1,
            own && !own->EncryptKey2.empty() ? own->EncryptKey2 : EncryptKey2};
}

// RegionData's own comparison arrives here through its platform map, so regions that differ only
// in file names are equal too.
bool Model::PlatformData::operator==(const PlatformData& other) const {
    return std::tie(Platform, LocationMap, EncryptKey1, EncryptKey2) ==
           std::tie(other.Platform, other.LocationMap, other.EncryptKey1, other.EncryptKey2);
}

}  // namespace Game
