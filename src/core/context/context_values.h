// The plain values of GameContext, by concern. They belong to the main thread unless they are atomic: a
// worker copies what it needs before it starts, since a late settings document may still change them.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// Folders on the device, without a closing slash. Fixed once the context is activated.
struct LocalPaths {
    std::string LocalPath;      // the persistent data folder
    std::string LocalResPath;   // installed resources
    std::string EditorResPath;  // resources in development mode
    std::string TmpPath;        // downloads in progress and the patch journal
    std::string GameTmpPath;    // the file that a downloaded installer is stored in

    // First-zone clients ("1" under this preference) keep folders and content roots of their own.
    std::string DevIruKey = "last_isfirst";
    std::string DevIruFlag;
};

// Content-delivery roots, and the platform's folders under them (see GameContext::SetMixPaths).
struct RemotePaths {
    std::string CdnPath;
    std::string CdnBakPath;
    std::string DevIruCdnPath;
    std::string DevIruCdnBakPath;
    std::string RemotePath;
    std::string PatchPath;
    std::string PatchBakPath;
    std::string SubpackPath;
    std::string ServerListPath;
};

// How files are downloaded, checked and scanned. The remote settings document tunes all of it.
struct DownloadSwitches {
    bool DownloadVarJava = true;  // patches come through the host's downloader
    int JavaThreadCount = 5;
    bool SubDownloadVarJava = true;  // and so do sub-packages
    int SubJavaThreadCount = 2;
    bool DownloadVarIos = true;
    int IosThreadCount = 5;
    bool SubDownloadVarIos = true;
    int SubIosThreadCount = 2;
    bool UseRangeRequest = true;
    int UseRangeRequestSize = 1000000;  // bytes above which a file is fetched by ranges
    bool CheckAssetMd5 = false;
    int CheckAssetMd5Num = 50;  // files a step
    int CheckAssetMd5Thread = 0;
    int PatchDiffAssetMd5Num = 50;         // entries a step
    int PatchDiffAssetMd5ThreadCount = 0;  // 0: in steps on the main thread
    int ScanDirSpeed = 0;                  // entries a step
    int ScanDirThreadCount = 0;            // 0: in steps on the main thread
    bool ScanDirUseInfoMode = false;
    bool ScanDirUseFallback = false;
    int ShowDownloadTipsSize = 0;                 // bytes from which a patch asks the player first
    std::atomic<bool> SkipHttpsCertCheck{false};  // HTTPS trusts the pinned key, and only that
    std::atomic<bool> DownloadAllLang{false};
};

struct Versions {
    std::string GameVersion;
    std::string ResVersion;        // of the installed resources
    std::string StreamResVersion;  // of the package's own files
    std::string RemoteResVersion;
    bool CheckGame = false;                      // whether the remote settings document is fetched at all
    std::string CheckGamePath;                   // its address
    std::vector<std::string> CheckGamePathList;  // further addresses, tried in order
    std::string DownloadGamePath;
};

// What the remote settings document says about the launcher's looks.
struct RemoteValues {
    std::string LoadingBgName;
    std::string SpecArgs;
    std::string VerifyMsg = "正在加载资源，此过程不需要下载文件，请耐心等待";
    bool VerifyShowTips = false;
    bool VerifyShowMsg = true;
    std::string HotswapName = "goodgoodgood.single";
    std::string ReviewParam;
    std::string PlatformName;
};

struct BuildInfo {
    static constexpr const char* kPlaceholderChannelId = "888";
    static constexpr const char* kPlaceholderGroupId = "666";

    std::string GameName = "qelt";
    std::string PlatformChannleId = kPlaceholderChannelId;
    std::string ChannelGroupId = kPlaceholderGroupId;
    std::string ChannelDealer;
    std::string ADParams;
    bool NoSdk = true;
    bool IsDebug = false;
    bool Editor = false;
    bool UseLocalRes = false;
};

struct LaunchState {
    bool IsFirstOpen = false;
    bool InitLuaCoreComplete = false;  // the launcher's texts are loaded: it may now ask the player
    bool InitLuaComplete = false;
    bool NeedWaitWebProcessorEnd = false;
    bool NeedGetPhpAgain = false;
    bool IsGotPhpData = false;  // a remote settings document has been applied in full
    bool LoadFromPhp = false;
    bool NeedHotswap = true;
    std::optional<std::string> HotswapLuaTxt;
};

}  // namespace Game
