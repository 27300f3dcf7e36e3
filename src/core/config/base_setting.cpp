#include "core/config/base_setting.h"

#include <map>

#include "core/base/log.h"
#include "core/base/utils_files.h"
#include "core/config/config_document.h"
#include "core/config/game_json_utils.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {
namespace {

using Data = BaseSetting::Data;

constexpr std::pair<std::string_view, std::string Data::*> kTextKeys[] = {
    {"debug", &Data::debug},
    {"res_version", &Data::res_version},
    {"cdn_path", &Data::cdn_path},
    {"deviru_cdn_path", &Data::deviru_cdn_path},
    {"server_list_path", &Data::server_list_path},
    {"check_game", &Data::check_game},
    {"game_version", &Data::game_version},
    {"download_game_path", &Data::download_game_path},
    {"check_game_path", &Data::check_game_path},
};

std::map<std::string, BaseSetting::Pointer>& Registry() {
    static std::map<std::string, BaseSetting::Pointer> sDictSettingData{
        {"0", std::make_shared<BaseSetting>()}};
    return sDictSettingData;
}

std::optional<std::string> VersionOf(const std::string& content, std::string Data::*field, const char* name) {
    const std::optional<Data> data = BaseSetting::ToObject(content);
    if (data && !(*data.*field).empty())
        return *data.*field;
    Log::Error("CheckLocalGameVersionProcessor 读取 {} 信息出错", name);
    return std::nullopt;
}

}  // namespace

// The record's reader, which the JSON library finds by this name.
static void from_json(const Support::Json& document, Data& data) {  // NOLINT(readability-identifier-naming)
    if (!document.is_object())
        throw Support::FormatError("Unexpected token when converting Object: {}", document.type_name());
    for (const auto& [key, field] : kTextKeys) {
        if (const auto* value = Support::FindMember(document, key); value && value->is_string())
            data.*field = value->get<std::string>();
    }
    const auto* paths = Support::FindMember(document, "check_game_path_list");
    if (!paths)
        return;
    if (!paths->is_array())
        Support::ThrowWrongKind("check_game_path_list", *paths);
    for (const auto& path : *paths) {
        if (path.is_string())
            data.check_game_path_list.push_back(path.get<std::string>());
    }
}

BaseSetting::BaseSetting(const std::string& content, AssetBundleLocationType locationType) {
    Log::Info("BaseSetting.Parse, locationType: {}, content: {}",
              AssetBundleEnumHelper::GetText(locationType), content);
    if (auto data = ToObject(content)) {
        mData = std::move(*data);
        mHasData = true;
    }
}

BaseSetting::BaseSetting(Support::ByteView datas, AssetBundleLocationType locationType, bool noDecrypt)
    : BaseSetting(ConfigDocument::ToText(datas, OriginName(), locationType, noDecrypt), locationType) {}

BaseSetting::Pointer BaseSetting::TryRead(Support::ByteView datas, AssetBundleLocationType locationType) {
    try {
        const auto setting = std::make_shared<BaseSetting>(datas, locationType);
        return setting->HasData() ? setting : nullptr;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return nullptr;
    }
}

BaseSetting::Pointer BaseSetting::TryReadLocalFile(const std::string& path) {
    return TryRead(Utils::ReadBytesPath(path).value_or(Support::Bytes()), AssetBundleLocationType::Local);
}

std::optional<Data> BaseSetting::ToObject(const std::string& content) {
    if (content.empty())
        return std::nullopt;
    return GameJsonUtils::ParseObject<Data>(content);
}

std::optional<std::string> BaseSetting::GetResVersion(const std::string& content) {
    return VersionOf(content, &Data::res_version, "ResVersion");
}

std::optional<std::string> BaseSetting::GetGameVersion(const std::string& content) {
    return VersionOf(content, &Data::game_version, "gameVersion");
}

std::string BaseSetting::GetJsonText() const {
    const std::pair<const char*, std::string> values[] = {
        {"IsDebug", Support::TrueOrFalse(IsDebug())},
        {"ResVersion", ResVersion()},
        {"CdnPath", CdnPath()},
        {"DevIruCdnPath", DevIruCdnPath()},
        {"ServerListPath", ServerListPath()},
        {"CheckGame", Support::TrueOrFalse(CheckGame())},
        {"GameVersion", GameVersion()},
        {"DownloadGamePath", DownloadGamePath()},
        {"CheckGamePath", CheckGamePath()},
    };
    std::string text = "{\r\n";
    for (const auto& [name, value] : values)
        text += fmt::format("    {}: {},\r\n", name, value);
    return text + "    CheckGamePathList: [" + Support::Join(CheckGamePathList(), ",") + "]\r\n}";
}

std::string BaseSetting::OriginName() {
    return AssetBundleName::BaseSettingName().OriginName;
}

std::string BaseSetting::StreamingName() {
    return AssetBundleName::BaseSettingName().StreamingName;
}

std::string BaseSetting::LocalName() {
    return AssetBundleName::BaseSettingName().LocalName;
}

BaseSetting::Pointer BaseSetting::GetSettingByVersion(const std::string& version) {
    const auto found = Registry().find(version);
    return found == Registry().end() ? nullptr : found->second;
}

void BaseSetting::SetSettingByVersion(const std::string& version, Pointer setting) {
    if (version.empty() || !setting)
        return;
    Pointer& held = Registry()[version];
    if (held) {
        Log::Info("update basesetting, key: {}, lastResVer: {}, newResVer: {}", version, held->ResVersion(),
                  setting->ResVersion());
    }
    held = std::move(setting);
}

}  // namespace Game
