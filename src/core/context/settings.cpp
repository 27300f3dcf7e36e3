// The values that the context takes from the package's documents.

#include "core/base/log.h"
#include "core/base/utils_files.h"
#include "core/config/base_setting.h"
#include "core/config/cs_version.h"
#include "core/config/info_config.h"
#include "core/context/game_application.h"
#include "core/context/game_context.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "sdk/ios_api.h"
#include "support/text.h"

namespace Game {

// NoSdk has to be set before SetNoSdk, which passes the member on. The two CDN paths are first
// values: ConvertLocalBaseSetting replaces them as long as IsGotPhpData is false.
void GameContext::InitCSVersion() {
    GameName = CSVersion::gameName;
    NoSdk = CSVersion::noSdk;
    CdnPath = CSVersion::cdnPath;
    DevIruCdnPath = CSVersion::devIruCdnPath;
    UpdateSupportLanguage(CSVersion::supportLanguage);
    CSSubpackageManager::isSubpackage = CSVersion::isSubpackage;
    IosApi::SetNoSdk(NoSdk);
}

void GameContext::InitChannleInfo() {
    Log::Debug("platformChannleId: {}, channelGroupId: {}", PlatformChannleId, ChannelGroupId);
    const bool arePlaceholders =
        PlatformChannleId == kPlaceholderChannelId && ChannelGroupId == kPlaceholderGroupId;
    // The ids are a pair, and one real id is enough to keep both. With "12" and an empty group id
    // neither test holds, so the method returns and the group id stays empty. Only two
    // placeholders or two empty ids let InfoConfig in.
    if (!arePlaceholders && !(PlatformChannleId.empty() && ChannelGroupId.empty()))
        return;
    // Each id is replaced on its own, so an empty gid leaves PlatformChannleId as it was even when
    // pid is taken.
    if (!InfoConfig::gid.empty())
        PlatformChannleId = InfoConfig::gid;
    if (!InfoConfig::pid.empty())
        ChannelGroupId = InfoConfig::pid;
    Log::Debug("read xml, platformChannleId: {}, channelGroupId: {}", PlatformChannleId, ChannelGroupId);
}

void GameContext::ReadBaseSetting() {
    BaseSetting::Pointer setting = BaseSetting::LocalSetting();
    if (!setting) {
        Log::Error("启动游戏找不到base_setting.json文件");
        setting = BaseSetting::StreamingSetting();
    }
    // If neither file gives a setting, the members keep their earlier values, and the mixed paths
    // are still built from them.
    if (setting)
        ConvertLocalBaseSetting(*setting);
    SetMixPaths();
}

void GameContext::ConvertLocalBaseSetting(const BaseSetting& setting) {
    IsDebug = setting.IsDebug();
    GameVersion = setting.GameVersion();
    ResVersion = setting.ResVersion();
    ServerListPath = setting.ServerListPath();
    // Once IsGotPhpData is set, these three paths are kept, while the values outside this block
    // still come from the file.
    if (!IsGotPhpData) {
        DownloadGamePath = setting.DownloadGamePath();
        CdnPath = setting.CdnPath();
        DevIruCdnPath = setting.DevIruCdnPath();
        LogInfo("ConvertLocalBaseSetting", fmt::format("DownloadGamePath: {}, CdnPath: {}, OneCdnPath: {}",
                                                       DownloadGamePath, CdnPath, DevIruCdnPath));
    }
    CheckGame = setting.CheckGame();
    CheckGamePath = setting.CheckGamePath();
    CheckGamePathList = setting.CheckGamePathList();
    LogInfo("ConvertLocalBaseSetting", fmt::format("checkGamePath: {}, checkGamePathList: {}", CheckGamePath,
                                                   Support::Join(CheckGamePathList, ",")));
}

void GameContext::ConvertRemoteBaseSetting(const BaseSetting& setting) {
    RemoteResVersion = setting.ResVersion();
}

// The results are plain strings put together from the CDN paths, so a later change of CdnPath or
// DevIruCdnPath shows up only after another call.
void GameContext::SetMixPaths() {
    const std::string folder = "/" + Utils::GetPlatform();
    const bool isPhone = GameApplication::IsPhone();
    const bool isFirstZone = isPhone && IsDeviru(DevIruFlag);

    // With CdnPath "cdn/a" and folder "/x", outside the first zone, RemotePath is "cdn/a/x",
    // PatchPath "cdn/a/x_patch" and SubpackPath "cdn/a/x_subpatch". SubpackPath is built on
    // CdnPath in the first zone too.
    RemotePath = (isFirstZone ? DevIruCdnPath : CdnPath) + folder;
    PatchPath = RemotePath + "_patch";
    SubpackPath = CdnPath + folder + "_subpatch";
    const std::string& backup = isFirstZone && !DevIruCdnBakPath.empty() ? DevIruCdnBakPath : CdnBakPath;
    // Off a phone, or without a backup, PatchBakPath keeps its earlier value.
    if (isPhone && !backup.empty())
        PatchBakPath = backup + folder + "_patch";
}

}  // namespace Game
