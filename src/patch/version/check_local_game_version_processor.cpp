#include "patch/version/check_local_game_version_processor.h"

#include "core/base/log.h"
#include "core/config/base_setting.h"
#include "core/context/game_application.h"
#include "core/context/game_context.h"
#include "core/context/task_factory.h"
#include "core/launch/steps/packaged_file.h"
#include "patch/update/asset_updater.h"
#include "support/files.h"

namespace Game {
namespace {

constexpr int kCleanAttempts = 3;

// The tags go first and the base setting last, so that a wipe which is cut short is done again.
void Wipe(const std::string& folder, const std::string& settingName, const std::atomic<bool>& isQuit) {
    Log::Info("Clean Start, path: {}", folder);
    for (const char* tag : {AssetUpdater::TAG_FIRST_SETUP, AssetUpdater::TAG_FIRST_SETUP_ALL})
        Support::RemoveFile(folder + "/" + tag);
    for (const std::string& file : Support::ListFiles(folder)) {
        if (isQuit)
            return;
        if (file != settingName)
            Support::RemoveFile(folder + "/" + file);
    }
    Support::RemoveFile(folder + "/" + settingName);
    Support::RemoveFolder(folder);
    Support::CreateFolders(folder);
    Log::Info("Clean End.");
}

void DoClean(const std::string& folder, const std::string& settingName, const std::atomic<bool>& isQuit) {
    Log::Info("DoClean");
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < kCleanAttempts; ++attempt) {
        try {
            Wipe(folder, settingName, isQuit);
            break;
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    Log::Info("Clean File, cost {} ms",
              (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1));
}

}  // namespace

void CheckLocalGameVersionProcessor::DealImpl() {
    LoadPackagedFile(ctx(), BaseSetting::StreamingName(),
                     "Load PackageSetting error: ", Guard([this](Support::ByteView datas) {
                         if (NeedsCleaning(datas))
                             CleanAsync();
                         else
                             Fire();
                     }));
}

bool CheckLocalGameVersionProcessor::NeedsCleaning(Support::ByteView packagedDatas) {
    const auto packaged = BaseSetting::TryRead(packagedDatas, AssetBundleLocationType::Streaming);
    if (!packaged) {
        Log::Error("streamSetting is null");
        return false;
    }
    ctx().StreamResVersion = packaged->ResVersion();
    const std::string localFile = ctx().LocalResPath + "/" + BaseSetting::LocalName();
    if (!Support::FileExists(localFile))
        return false;

    const auto local = BaseSetting::TryReadLocalFile(localFile);
    if (local)
        Log::Info("BaseSettingLoaded : {}\n{}", local->GetJsonText(), packaged->GetJsonText());
    else
        Log::Error("localSetting is null");
    if (!GameApplication::IsPhone())
        return false;
    if (!local || local->GameVersion() != packaged->GameVersion()) {
        Log::Info("Game版本不一致，清除缓存");
        return true;
    }
    if (packaged->ResVersion() > local->ResVersion()) {
        Log::Info("本地资源版本比StreamAssets中的还低，清除本地缓存");
        return true;
    }
    return false;
}

void CheckLocalGameVersionProcessor::CleanAsync() {
    const auto clean = [context = ctx().shared_from_this(), folder = ctx().LocalResPath,
                        settingName = BaseSetting::LocalName()] {
        DoClean(folder, settingName, context->IsQuit);
    };
    const auto onCleaned = Guard([this](const std::string& /*args*/) {
        ctx().LocalAssetVersionReader.reset();
        ctx().AddDoAction("CleanAsyncCallback", Guard([this] { Fire(); }));
    });
    TaskFactory::AddTaskAndRuning(std::make_shared<TaskData>("CleanAsync", clean, onCleaned));
}

}  // namespace Game
