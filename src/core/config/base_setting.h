#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asset/settings/asset_bundle_enums.h"
#include "support/bytes.h"

namespace Game {

// One copy of the base setting: the versions and addresses that a set of resources was published with.
// The package has one, the local folder has one, and each patch brings one. Main thread only.
class BaseSetting {
public:
    // Members under the document's keys. What is missing, or is no JSON string, is empty.
    struct Data {
        std::string debug;
        std::string res_version;
        std::string cdn_path;
        std::string deviru_cdn_path;
        std::string server_list_path;
        std::string check_game;
        std::string game_version;
        std::string download_game_path;
        std::string check_game_path;
        std::vector<std::string> check_game_path_list;
    };
    using Pointer = std::shared_ptr<const BaseSetting>;

    BaseSetting() = default;
    // An empty document gives an empty copy; one that is no JSON object throws FormatError.
    BaseSetting(const std::string& content, AssetBundleLocationType locationType);
    // The bytes as they are stored at that location.
    BaseSetting(Support::ByteView datas, AssetBundleLocationType locationType, bool noDecrypt = false);

    // Null, after logging why, unless there is a sound document.
    static Pointer TryRead(Support::ByteView datas, AssetBundleLocationType locationType);
    static Pointer TryReadLocalFile(const std::string& path);

    bool HasData() const { return mHasData; }
    bool IsDebug() const { return mData.debug == "true"; }
    bool CheckGame() const { return mData.check_game == "true"; }
    const std::string& ResVersion() const { return mData.res_version; }
    const std::string& GameVersion() const { return mData.game_version; }
    const std::string& CdnPath() const { return mData.cdn_path; }
    const std::string& DevIruCdnPath() const { return mData.deviru_cdn_path; }
    const std::string& ServerListPath() const { return mData.server_list_path; }
    const std::string& DownloadGamePath() const { return mData.download_game_path; }
    const std::string& CheckGamePath() const { return mData.check_game_path; }
    const std::vector<std::string>& CheckGamePathList() const { return mData.check_game_path_list; }
    // For the log; not JSON.
    std::string GetJsonText() const;

    // None for an empty text.
    static std::optional<Data> ToObject(const std::string& content);
    // None, with an error line, when the document or record names no such version.
    static std::optional<std::string> GetResVersion(const std::string& content);
    static std::optional<std::string> GetGameVersion(const std::string& content);
    static std::optional<std::string> GetResVersion(const std::optional<Data>& data);
    static std::optional<std::string> GetGameVersion(const std::optional<Data>& data);

    static std::string OriginName();
    static std::string StreamingName();
    static std::string LocalName();

    // The copies of this process; they outlive a soft restart. Null when there is none under the key.
    static Pointer GetSettingByVersion(const std::string& version);
    static void SetSettingByVersion(const std::string& version, Pointer setting);
    static Pointer StreamingSetting() { return GetSettingByVersion(kStreamingKey); }
    static Pointer LocalSetting() { return GetSettingByVersion(kLocalKey); }
    // The local copy as it was when the launch began.
    static Pointer OpenSetting() { return GetSettingByVersion(kOpenKey); }
    static void SetStreamingSetting(Pointer setting) {
        SetSettingByVersion(kStreamingKey, std::move(setting));
    }
    static void SetLocalSetting(Pointer setting) { SetSettingByVersion(kLocalKey, std::move(setting)); }
    static void SetOpenSetting(Pointer setting) { SetSettingByVersion(kOpenKey, std::move(setting)); }

private:
    static constexpr const char* kStreamingKey = "streaming_seting";
    static constexpr const char* kLocalKey = "local_seting";
    static constexpr const char* kOpenKey = "open_setting";

    Data mData;
    bool mHasData = false;
};

}  // namespace Game
