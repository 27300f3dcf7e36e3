#include "core/launch/steps/local_processors.h"

#include "core/context/game_context.h"
#include "core/context/manifest_files.h"
#include "core/launch/steps/packaged_file.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "net/funnel/web_logger.h"
#include "patch/manifest/version_reader.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "script/host/lua_svr_manager.h"
#include "sdk/sdk_mgr.h"
#include "support/error.h"
#include "support/files.h"

namespace Game {
namespace {

// False also when the file cannot be read.
bool HoldsBytes(const std::string& path, Support::ByteView bytes) {
    if (Support::FileSize(path) != bytes.size())
        return false;
    try {
        return std::ranges::equal(Support::ReadFile(path), bytes);
    } catch (const Support::FileError&) {
        return false;
    }
}

}  // namespace

void OpenVersionProcessor::DealImpl() {
    const auto onLoaded = [this](Support::ByteView datas) {
        using Mode = VersionReader::ReaderEnum;
        ManifestFiles& files = ctx().VersionFiles();
        const std::string localFile = ctx().LocalResPath + "/" + VersionReader::FILE_VERSION;
        // An installation that was never patched holds the package's manifest, which a large game would
        // otherwise read twice at every launch. A reader is never changed, so the two may share one.
        // The local reader is read with its list, as the start-up after the patch reads it: when the file
        // is still the same then, that read keeps this reader.
        if (HoldsBytes(localFile, datas)) {
            mPackageReader = files.ReadAs(localFile, datas, Mode::Both);
            mLocalReader = mPackageReader;
        } else {
            mPackageReader = std::make_shared<const VersionReader>(datas, Mode::Dict);
            if (Support::FileExists(localFile))
                files.Read(mLocalReader, localFile, Mode::Both);
            // A local manifest that cannot be read knows none of the folder's files, not even the launcher's
            // own: until the patch has written it again, the launch goes by the package's, as without one.
            if (mLocalReader && mLocalReader->Failed())
                mLocalReader.reset();
        }
        ctx().InvokeNextFrame(Guard([this] { Fire(); }));
    };
    LoadPackagedFile(ctx(), VersionReader::FILE_VERSION, "Load PackageVersion error: ", Guard(onLoaded));
}

void OpenVersionProcessor::FireImpl() {
    ctx().PackageAssetVersionReader = std::move(mPackageReader);
    ctx().LocalAssetVersionReader = std::move(mLocalReader);
}

void SplashProcessor::DealImpl() {
    After(200, [this] {
        After(100, [this] {
            mIsFinish = true;
            CheckRunEnd(false);
        });
    });
}

void SplashProcessor::CheckRunEnd(bool force) {
    CanRunEnd |= force;
    if (CanRunEnd && mIsFinish)
        Fire();
}

void LoadLanguageProcessor::DealImpl() {
    if (ctx().NoSdk || ctx().SdkRegion() == SdkRegionType::China) {
        Fire();
    } else if (!ctx().GetSdkIsInit()) {
        After(100, [this] { Fire(); });
    } else {
        StartTimeoutTask(500);
        ctx().SdkManager()->LoadLanguageCode(Guard([this](const auto& /*code*/) { Fire(); }));
    }
}

void LoadLanguageProcessor::FireImpl() {
    ctx().LoadLanguage();
    // Whether the sub-package is in place is known only now: its flag file is the language's. The main
    // thread mostly waits from here to the end of the launch chain, which is what a large sub-package
    // manifest needs to be read before the start-up asks for it.
    CSSubpackageManager::GetInstance().PrepareManifest(ctx());
}

void InitLuaSvrProcessor::DealImpl() {
    LuaSvrManager::GetInstance()->Initialize(nullptr, Guard([this] {
                                                 ctx().InitLuactx();
                                                 Fire();
                                             }));
}

void LoadLuaCoreProcessor::DealImpl() {
    ctx().CreateLuaLoader([this] {
        ctx().GetCnRes().LoadAsync(Guard([this] {
            ctx().InitLuaCoreComplete = true;
            Fire();
        }));
    });
}

void LoadingPageProcessor::DealImpl() {
    ctx().InitChannleInfo();
    ctx().GetLoadingPage().InitCompleted.Add(Guard([this] { Fire(); }));
    ctx().GetLoadingPage().Load();
    ctx().GetAlertWindow().Load();
}

void LoadingPageProcessor::FireImpl() {
    WebLogger::Instance().CheckSendLog(WebLogger::LogType::new_loadingpage_init);
}

}  // namespace Game
