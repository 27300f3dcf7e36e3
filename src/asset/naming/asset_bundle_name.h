#pragma once

#include <string>
#include <string_view>

#include "asset/settings/asset_bundle_enums.h"

namespace Game {

// The file names of the well-known archives and documents, from the settings' name map. Any thread.
class AssetBundleName {
public:
    struct NameData {
        std::string OriginName;     // the physical path
        std::string StreamingName;  // stored name in the package
        std::string LocalName;      // stored name in the local resource folder
    };

    static constexpr const char* KeyLua = "lua";
    static constexpr const char* KeyLuaCore = "luaCore";
    static constexpr const char* KeyLuaData = "luaData";
    static constexpr const char* KeyCsVersion = "csVersion";
    static constexpr const char* KeyConfigXml = "configXml";
    static constexpr const char* KeyBaseSetting = "baseSetting";

    static NameData LuaName() { return GetNameData(KeyLua, AssetBundleAssetType::Asset); }
    static NameData LuaCoreName() { return GetNameData(KeyLuaCore, AssetBundleAssetType::Asset); }
    static NameData LuaDataName() { return GetNameData(KeyLuaData, AssetBundleAssetType::Asset); }
    static NameData CsVersionName() { return GetNameData(KeyCsVersion, AssetBundleAssetType::Config); }
    static NameData ConfigXmlName() { return GetNameData(KeyConfigXml, AssetBundleAssetType::Config); }
    static NameData BaseSettingName() { return GetNameData(KeyBaseSetting, AssetBundleAssetType::Config); }

    // Fixed by the first request for the key. A language without an entry is named after the script data
    // archive; any other key without one has three empty names and is logged once. Throws when the name
    // mode of the package is Md5, from which no origin name can be had.
    static NameData GetNameData(std::string_view key, AssetBundleAssetType assetType);
    static NameData GetLuaDataNameByLang(std::string_view lang);

    // "x.single" in "en" is "x_en.single". Empty for a name without a dot.
    static std::string WithLanguage(std::string_view originName, std::string_view lang);

    // For tests, after the settings have been replaced.
    static void ForgetNames();
};

}  // namespace Game
