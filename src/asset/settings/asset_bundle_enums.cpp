/*
 * Classifies files and roots by their text alone, and finds the name, encryption and root modes
 * that apply to them. Callers first turn a path into an asset type and a root into a location;
 * that pair then selects a record in RuntimeAssetBundleSettings. All six mode getters go through
 * Resolve and differ only in the member they read and in whether the caller may override it. The
 * setters always throw.
 */
#include "asset/settings/asset_bundle_enums.h"

#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/context/game_application.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {
namespace {

using AssetData = RuntimeAssetBundleSettings::AssetData;

// The member pointer picks the field and also fixes Mode, so one body serves all three kinds of
// mode. With the default for `given`, the settings are always consulted.
template <class Mode>
Mode Resolve(Mode AssetData::*member, AssetBundleAssetType assetType, AssetBundleLocationType location,
             Mode given = Mode::Undefine) {
    // An explicit mode wins without a lookup, and None is explicit too: only Undefine falls
    // through to the settings.
    if (given != Mode::Undefine)
        return given;
    const AssetData* data = RuntimeAssetBundleSettings::TryGetAssetData(assetType, location);
    // Only a missing record becomes None; a mode stored in a record is returned as it stands.
    return data ? data->*member : Mode::None;
}

[[noreturn]] void RefuseChange() {
    throw Support::NotImplementedError("not implemented: the archive modes are fixed by the build");
}

}  // namespace

// This overload is preferred to the template for a region, which has no kMemberNames table to
// index.
std::string AssetBundleEnumHelper::GetText(SdkRegionType value) {
    switch (value) {
    case SdkRegionType::China:
        return "China";
    case SdkRegionType::Sea:
        return "Sea";
    }
    return std::to_string(static_cast<int>(value));
}

AssetBundleBuildPlatform AssetBundleEnumHelper::GetActivePlatform() {
    // Compared as plain numbers; every platform not listed counts as Windows.
    switch (static_cast<int>(GameApplication::platform())) {
    case 0:  // editor
    case 1:  // player
        return AssetBundleBuildPlatform::Mac;
    case 8:
        return AssetBundleBuildPlatform::iOS;
    case 11:
        return AssetBundleBuildPlatform::Android;
    case 17:
        return AssetBundleBuildPlatform::WebGL;
    default:
        return AssetBundleBuildPlatform::Windows;
    }
}

// The order matters, because the map and version names also end in ".json" and would otherwise be
// taken for Config. So "map_data_3.json" is a Map, while "items.json" is a Config.
AssetBundleAssetType AssetBundleEnumHelper::GetAbAssetType(std::string_view path) {
    if (path.starts_with("_resources") && path.ends_with(".asset"))
        return AssetBundleAssetType::Record;
    if (path.starts_with("map_data_") && path.ends_with(".json"))
        return AssetBundleAssetType::Map;
    // The whole text must match: "sub/_version.json" has a folder in front and falls through to
    // Config.
    if (path == "_version.json" || path == "subpackage.json")
        return AssetBundleAssetType::Version;
    if (path.ends_with(".xml") || path.ends_with(".json"))
        return AssetBundleAssetType::Config;
    return AssetBundleAssetType::Asset;
}

AssetBundleLocationType AssetBundleEnumHelper::GetAbLocationType(std::string_view root) {
    // Tested first, so a web address is Remote whatever else it contains.
    if (root.starts_with("http://") || root.starts_with("https://"))
        return AssetBundleLocationType::Remote;
    if (Support::Contains(root, GameApplication::persistentDataPath()))
        return AssetBundleLocationType::Local;
    return AssetBundleLocationType::Streaming;
}

AssetBundleNameMode AssetBundleEnumHelper::GetAssetNameMode(AssetBundleAssetType assetType,
                                                            AssetBundleLocationType location) {
    return Resolve(&AssetData::NameMode, assetType, location);
}

AssetBundleEncryptMode AssetBundleEnumHelper::GetAssetEncryptMode(AssetBundleAssetType assetType,
                                                                  AssetBundleLocationType location) {
    return Resolve(&AssetData::EncryptMode, assetType, location);
}

AssetBundleRootMode AssetBundleEnumHelper::GetAssetRootMode(AssetBundleAssetType assetType,
                                                            AssetBundleLocationType location) {
    return Resolve(&AssetData::RootMode, assetType, location);
}

AssetBundleNameMode AssetBundleEnumHelper::GetAssetNameModeReal(AssetBundleAssetType assetType,
                                                                AssetBundleLocationType location,
                                                                AssetBundleNameMode nameMode) {
    // Passing Undefine as `nameMode` gives the same result as GetAssetNameMode.
    return Resolve(&AssetData::NameMode, assetType, location, nameMode);
}

AssetBundleEncryptMode AssetBundleEnumHelper::GetAssetEncryptModeReal(AssetBundleAssetType assetType,
                                                                      AssetBundleLocationType location,
                                                                      AssetBundleEncryptMode encryptMode) {
    return Resolve(&AssetData::EncryptMode, assetType, location, encryptMode);
}

AssetBundleRootMode AssetBundleEnumHelper::GetAssetRootModeReal(AssetBundleAssetType assetType,
                                                                AssetBundleLocationType location,
                                                                AssetBundleRootMode rootMode) {
    return Resolve(&AssetData::RootMode, assetType, location, rootMode);
}

void AssetBundleEnumHelper::SetAssetNameMode(AssetBundleNameMode) {
    RefuseChange();
}

void AssetBundleEnumHelper::SetAssetEncryptMode(AssetBundleEncryptMode) {
    RefuseChange();
}

void AssetBundleEnumHelper::SetAssetRootMode(AssetBundleRootMode) {
    RefuseChange();
}

}  // namespace Game
