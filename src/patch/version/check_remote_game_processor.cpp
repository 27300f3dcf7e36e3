#include "patch/version/check_remote_game_processor.h"

#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/context/game_application.h"
#include "core/context/game_context.h"
#include "engine/platform/host_bridge.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "net/download/http_download.h"
#include "patch/store/asset_store.h"
#include "sdk/ios_api.h"
#include "sdk/sdk_tools.h"
#include "support/files.h"
#include "support/json.h"
#include "support/paths.h"
#include "support/text.h"

namespace Game {
namespace {

constexpr float kDownloadDelayMs = 100;
constexpr float kAnimationMs = 100;
constexpr int kGameTries = 3;
constexpr int kGameTimeoutSeconds = 30;
constexpr float kDownloadProgress = 80;

// The installer as the resumable download knows it: its partial file is named after this MD5.
VersionAsset InstallerAsset() {
    VersionAsset asset;
    asset.md5 = "temp";
    return asset;
}

// Beside the partial installer: the version that it is a part of.
std::string VersionFileOf(const std::string& gamePath) {
    return AssetStore::PartialPath(gamePath, InstallerAsset()) + ".version";
}

std::string TextOf(const Support::Json& document, std::string_view key) {
    return SdkTools::GetJsonValue(document, key).value_or("");
}

}  // namespace

CheckRemoteGameProcessor::~CheckRemoteGameProcessor() {
    mGameThread.request_stop();
}

int CheckRemoteGameProcessor::GetVersionNum(const std::string& version) {
    if (version.empty())
        return 0;
    std::string digits = version;
    std::erase(digits, '.');
    return Support::ParseNumber<int>(digits).value_or(0);
}

void CheckRemoteGameProcessor::DealImpl() {
    if (!ctx().CheckGame)
        Fire();
    else if (const auto document = ctx().PhpJsonData; document && !ctx().NeedGetPhpAgain)
        CheckDownloadGame(*document);
    else if (!ctx().CheckNetworkRechable(true) || (IsSdkPending() && GetNeedWaitEnd()))
        LeaveFailCopy();
    else if (IsSdkPending())
        LeaveDeferredCopy();
    else
        Fetch(100);
}

void CheckRemoteGameProcessor::OnAnswer() {
    ctx().NeedGetPhpAgain = false;
}

void CheckRemoteGameProcessor::OnDocument(const Support::Json& document) {
    ctx().RemoveWebProcessor(*this);
    CheckDownloadGame(document);
}

void CheckRemoteGameProcessor::CheckDownloadGame(const Support::Json& document) {
    try {
        Log::Info("CheckDownloadGame, json: {}", Support::ToJsonText(document));
        mGamePath = ctx().GameTmpPath;
        if (!mGamePath.empty() && Support::FileExists(mGamePath)) {
            Log::Info("删除旧安装文件, path: {}", mGamePath);
            Support::RemoveFile(mGamePath);
        }
        const std::string gameName = TextOf(document, "gameName");
        // The name becomes a path: one that names a folder or climbs out of one keeps the default.
        if (!gameName.empty() && Support::IsPlainName(gameName))
            mGamePath = ctx().LocalPath + "/" + gameName;
        else if (!gameName.empty())
            Log::Error("gameName is no file name: {}", gameName);

        const std::string gameVersion = TextOf(document, "game_version");
        if (!gameVersion.empty()) {
            const int remote = GetVersionNum(gameVersion);
            const int local = GetVersionNum(CSVersion::Version);
            Log::Info("check game version, remote: {}, apk: {}", remote, local);
            if (local < remote) {
                Log::Debug("发现新版本 R:{} L:{}", gameVersion, CSVersion::Version);
                const bool isPlain = gameName.empty() || Support::IsPlainName(gameName);
                return AskToUpdate(TextOf(document, "appUrl"), isPlain ? gameName : "",
                                   TextOf(document, "size"), gameVersion);
            }
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    Fire();
}

void CheckRemoteGameProcessor::AskToUpdate(const std::string& appUrl, const std::string& gameName,
                                           const std::string& size, const std::string& gameVersion) {
    const Engine::Platform platform = GameApplication::platform();
    const bool isAndroid = platform == Engine::Platform::Android;
    if (appUrl.empty() || (isAndroid && gameName.empty())) {
        ctx().ShowAlertWindow(
            CnRes::UPDATE_2, "", [] {}, GameContext::Quit);
        Fire();  // the launch goes on behind the question
    } else if (isAndroid) {
        ctx().ShowAlertWindow(
            CnRes::GetTextFormat(CnRes::UPDATE_1, size), "",
            Guard([this, url = appUrl + gameName, gameVersion] { DownloadGame(url, gameVersion); }),
            GameContext::Quit);
    } else if (platform == Engine::Platform::Ios) {
        ctx().ShowAlertWindow(
            CnRes::UPDATE_2, "", [appUrl] { IosApi::OpenUrlAction(appUrl); }, GameContext::Quit);
    } else {
        Fire();
    }
}

void CheckRemoteGameProcessor::DownloadGame(const std::string& url, const std::string& gameVersion) {
    Log::Info("开始下载APK....");
    ctx().GetAlertWindow().Hide();
    ctx().GetLoadingPage().Progress(CnRes::GetText(CnRes::DOWN_1), 0);

    // A partial file is resumed only by a download of the same version: one of another is dropped.
    const VersionAsset asset = InstallerAsset();
    const std::string partialFile = AssetStore::PartialPath(mGamePath, asset);
    const std::string versionFile = VersionFileOf(mGamePath);
    if (!Support::FileExists(versionFile) || Support::ReadTextFile(versionFile) != gameVersion) {
        Support::RemoveFile(partialFile);
        Support::ReplaceFile(versionFile, gameVersion);
    }

    const std::weak_ptr<BaseProcessor> weak = shared_from_this();
    const auto post = [weak, context = ctx().shared_from_this()](bool succeeded, std::string message) {
        context->AddDoAction("CheckRemoteGameDownloaded", [weak, succeeded, message] {
            if (const auto self = std::static_pointer_cast<CheckRemoteGameProcessor>(weak.lock()))
                self->OnGameDownloaded(succeeded, message);
        });
    };
    mGameRequest = std::make_shared<HttpRangeRequest>(HttpRangeRequestInfo{
        .path = url,
        .targetFile = mGamePath,
        .webSucceCallback = [post](const auto&, const auto&) { post(true, {}); },
        .webFailCallback = [post](const std::string& message, const auto&) { post(false, message); },
        .tryCount = kGameTries,
        .timeout = kGameTimeoutSeconds,
        .useRandom = true,
        .args = std::string(Support::FileNameOf(mGamePath)),
        .asset = asset,
        .verify = false,
        .isSkipCert = ctx().SkipHttpsCertCheck,
    });
    After(kDownloadDelayMs, [this, request = mGameRequest] {
        mGameThread = std::jthread([request](const std::stop_token& stop) {
            const std::stop_callback abort(stop, [&] { request->Dispose(); });
            request->Get();
        });
    });
    if (!std::exchange(mTimerStart, true))
        After(kAnimationMs, [this] { AnimateDownload(); });
}

void CheckRemoteGameProcessor::AnimateDownload() {
    if (!mGameRequest) {
        mTimerStart = false;
        return;
    }
    static constexpr std::array kTexts = {CnRes::DOWN_2, CnRes::DOWN_3, CnRes::DOWN_1};
    ctx().GetLoadingPage().Progress(CnRes::GetText(kTexts[mPointTxtCount++ % kTexts.size()]),
                                    kDownloadProgress);
    After(kAnimationMs, [this] { AnimateDownload(); });
}

void CheckRemoteGameProcessor::OnGameDownloaded(bool succeeded, const std::string& message) {
    mGameRequest.reset();
    if (succeeded) {
        Support::RemoveFile(VersionFileOf(mGamePath));
        LogStep("下载APK完成，开始安装APK, path: " + mGamePath);
        try {
            Engine::HostObject::Activity().Call("RunDownloadGame", {mGamePath});
        } catch (const std::exception& e) {
            Log::Error("TryCallJavaFunc failed, Message: {}, StackTrace: {}", e.what(),
                       Support::StackTraceOf(e));
        }
        return;
    }
    LogStep("下载安装包失败, msg: " + message);
    ctx().GetAlertWindow().Hide();
    ctx().GetLoadingPage().Progress(CnRes::GetText(CnRes::DOWN_5), kDownloadProgress);
}

}  // namespace Game
