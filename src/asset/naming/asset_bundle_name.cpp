#include "asset/naming/asset_bundle_name.h"

#include <mutex>

#include "asset/naming/asset_bundle_parser.h"
#include "asset/settings/language_code.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/log.h"
#include "support/text.h"

namespace Game {
namespace {

using NameData = AssetBundleName::NameData;
using Settings = RuntimeAssetBundleSettings;

// Recursive: naming a language asks for the name of the script data archive.
std::recursive_mutex sDictFileNameLock;
Support::TextMap<NameData> sDictFileName;

std::optional<NameData> FindNames(std::string_view key, AssetBundleAssetType assetType) {
    const auto forms = Settings::TryGetAllAssetData(assetType);
    const auto names = Settings::TryGetAllAssetName(key);
    if (!forms)
        return std::nullopt;
    const auto& [streaming, local] = *forms;
    const EncryptKeys streamingKeys = Settings::GetEncryptKey(AssetBundleLocationType::Streaming);
    if (names)
        return NameData{AssetBundleParser::DecryptFileName(names->first, streaming.NameMode, streamingKeys),
                        names->first, names->second};

    if (!LanguageCode::CheckValid(key) || key == LanguageCode::cn)
        return std::nullopt;
    const std::string origin = AssetBundleName::WithLanguage(AssetBundleName::LuaDataName().OriginName, key);
    if (origin.empty())
        return std::nullopt;
    const EncryptKeys localKeys = Settings::GetEncryptKey(AssetBundleLocationType::Local);
    NameData data{origin, AssetBundleParser::EncryptFileName(origin, {}, streaming.NameMode, streamingKeys),
                  AssetBundleParser::EncryptFileName(origin, {}, local.NameMode, localKeys)};
    Log::Info("GetNameData Fallback, key: {}, origin: {}, streaming: {}, local: {}", key, origin,
              data.StreamingName, data.LocalName);
    return data;
}

}  // namespace

NameData AssetBundleName::GetNameData(std::string_view key, AssetBundleAssetType assetType) {
    const std::lock_guard lock(sDictFileNameLock);
    if (const auto known = sDictFileName.find(key); known != sDictFileName.end())
        return known->second;
    const auto found = FindNames(key, assetType);
    if (!found)
        Log::Error("No define file name, key: {}", key);
    return sDictFileName[std::string(key)] = found.value_or(NameData());
}

NameData AssetBundleName::GetLuaDataNameByLang(std::string_view lang) {
    return lang.empty() || lang == LanguageCode::cn ? LuaDataName()
                                                    : GetNameData(lang, AssetBundleAssetType::Asset);
}

std::string AssetBundleName::WithLanguage(std::string_view originName, std::string_view lang) {
    const std::size_t dot = originName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    return fmt::format("{}_{}{}", originName.substr(0, dot), lang, originName.substr(dot));
}

void AssetBundleName::ForgetNames() {
    const std::lock_guard lock(sDictFileNameLock);
    sDictFileName.clear();
}

}  // namespace Game
