#pragma once

#include <array>
#include <string>
#include <string_view>

#include "asset/naming/asset_bundle_parser.h"
#include "asset/settings/runtime_asset_bundle_settings.h"

namespace Pack {

using Location = Game::AssetBundleLocationType;
using AssetType = Game::AssetBundleAssetType;

inline constexpr std::array kLocations = {Location::Streaming, Location::Local, Location::Remote};

// The origin names of the well-known files. No module's path may begin like the script data archive's
// name, or the client would take it for a language.
inline constexpr const char* kScriptArchive = "_lua.single";
inline constexpr const char* kDataArchive = "_luadata.single";
inline constexpr const char* kBuildSettingsFile = "cs_version.xml";
inline constexpr const char* kConfigFile = "config.xml";
inline constexpr const char* kBaseSettingFile = "base_setting.json";

// Where and how one build stores its files, worked out with the client's own code. One exists at a time,
// since that code keeps one swap table for the process. It serves any number of threads.
class StorageForms {
public:
    using PlatformData = Game::BaseAssetBundleSettings::PlatformData;

    // Throws FormatError, naming the keys of game.json, for modes that the client could not load.
    static void CheckLoadable(const PlatformData& archives);

    explicit StorageForms(PlatformData archives);
    StorageForms(const StorageForms&) = delete;
    StorageForms& operator=(const StorageForms&) = delete;
    ~StorageForms();

    // The real path. Throws FormatError for a name that no file can have.
    std::string PathAt(Location location, AssetType type, std::string_view path, Game::Md5Text md5) const;

    Support::Bytes Encode(Location location, AssetType type, std::string_view path,
                          Support::ByteView content) const;
    Support::Bytes Decode(Location location, AssetType type, std::string_view path,
                          Support::ByteView stored) const;

    // The names of the well-known files, for the archive settings document.
    Game::BaseAssetBundleSettings::AssetNameMap NameMap() const;

private:
    PlatformData mArchives;
};

}  // namespace Pack
