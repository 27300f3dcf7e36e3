// What scripts see of keeping an installation whole: the sub-package download, the MD5 check and the A/B
// variant.

#include "asset/naming/asset_paths.h"
#include "binding/registry.h"
#include "binding/value.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "patch/verify/check_asset_md5_processor.h"
#include "patch/version/ab_version.h"

namespace Game {
namespace {

using Manager = CSSubpackageManager;

// The text values of a script table; the others are skipped.
std::vector<std::string> TextsOf(const Binding::Table& table) {
    std::vector<std::string> texts;
    for (const auto& [key, value] : table.Entries()) {
        if (auto text = value.AsText())
            texts.push_back(std::move(*text));
    }
    return texts;
}

}  // namespace

void BindCSSubpackageManager(Binding::Registry& registry) {
    registry.Class<Manager>("CSSubpackageManager")
        .StaticMethod("GetInstance", &Manager::GetInstance)
        .Method("Dispose", &Manager::Dispose)
        .Method("OnDestroyCallBack", &Manager::OnDestroyCallBack)
        .Method("Init", &Manager::Init)
        .Method("SetLocalDict", &Manager::SetLocalDict)
        .Method("CheckCreateDownloadThread", &Manager::CheckCreateDownloadThread)
        .Method("StartDownload", &Manager::StartDownload)
        .Method("StartDownloadOnPause", &Manager::StartDownloadOnPause)
        .Method("PauseDownload", &Manager::PauseDownload)
        .Method("ChangeDownloadThreadCount", &Manager::ChangeDownloadThreadCount)
        .Method("AddProgressEvent", &Manager::AddProgressEvent)
        .Method("AddCompleteEvent", &Manager::AddCompleteEvent)
        .Method("GetTotal", &Manager::GetTotal)
        .Method("GetRemain", &Manager::GetRemain)
        .Method("IncreaseAssetLoadCount", &Manager::IncreaseAssetLoadCount)
        .Method("DecreaseAssetLoadCount", &Manager::DecreaseAssetLoadCount)
        .Method("HaveSubpackageFile",
                [](const Manager& manager, const Binding::Table& paths) {
                    return manager.HaveSubpackageFile(TextsOf(paths));
                })
        .Method("HaveSubpackageFileSingle", &Manager::HaveSubpackageFileSingle)
        .Method("AddOptimalFile",
                [](Manager& manager, const Binding::Table& paths) { manager.AddOptimalFile(TextsOf(paths)); })
        .Method("GetOptimalCount", &Manager::GetOptimalCount)
        .Method("SetResWrited", &Manager::SetResWrited)
        .Method("CheckInSubpackage", &Manager::CheckInSubpackage)
        .Method("HaveSubpackagePhysicalFile", &Manager::HaveSubpackagePhysicalFile)
        .Method("isExtendFile", &Manager::isExtendFile)
        .Method("CheckInSteam", &Manager::CheckInSteam)
        .Method("CurrentStatus", &Manager::CurrentStatus)
        .StaticProperty("isSubpackage", &Manager::isSubpackage)
        .StaticProperty("IsSubpackage", &Manager::isSubpackage)
        .Property("subpackVersion", &Manager::subpackVersion)
        .Property("tryCount", &Manager::tryCount)
        .Property("threadCount", &Manager::GetThreadCount, &Manager::SetThreadCount)
        .Property("NeedDownload", &Manager::NeedDownload)
        .WriteOnly("progressUpdateEvent",
                   [](Manager& manager, Manager::ProgressListener listener) {
                       manager.progressUpdateEvent.Clear();
                       manager.AddProgressEvent(std::move(listener));
                   })
        .WriteOnly("completeEvent", [](Manager& manager, Support::Action listener) {
            manager.completeEvent.Clear();
            manager.AddCompleteEvent(std::move(listener));
        });
}

void BindCheckAssetMd5Processor(Binding::Registry& registry) {
    using Step = CheckAssetMd5Processor;
    registry.Class<Step>("Game.Logic.CheckAssetMd5Processor")
        .Base<BaseProcessor>()
        .Constructor([] { return std::make_shared<Step>(); })
        .Method("Init",
                [](Step& step, std::function<void()> completedAction,
                   std::optional<std::map<std::string, bool>> dict, std::shared_ptr<VersionReader> verReader,
                   Step::CheckAsssetMd5ProgressHandler progressAc) {
                    // A set of file names: each key counts, whatever its value.
                    std::shared_ptr<LocalFileSet> names;
                    if (dict) {
                        names = std::make_shared<LocalFileSet>();
                        for (const auto& [name, listed] : *dict)
                            names->Add(name);
                    }
                    step.Init(std::move(completedAction), names, std::move(verReader), std::move(progressAc));
                })
        .Defaults(nullptr, nullptr, nullptr)
        .AllowNil()
        .Method("DownloadAsset", &Step::DownloadAsset)
        .Method("DownloadCompleted", &Step::DownloadCompleted);
}

void BindABVersion(Binding::Registry& registry) {
    registry.Static("Game.Logic.ABVersion")
        .StaticMethod("GetEnabled", [] { return ABVersion::Enabled; })
        .StaticMethod("GetVersion", &ABVersion::GetVersion)
        .StaticMethod("GetNowTimestamp", &ABVersion::GetNowTimestamp)
        .StaticMethod("SetVersion", &ABVersion::SetVersion)
        .StaticMethod("CheckOpen", &ABVersion::CheckOpen)
        .StaticMethod("GetSuffix", &ABVersion::GetSuffix)
        .StaticMethod("Save", &ABVersion::Save)
        .StaticProperty("Enabled", &ABVersion::Enabled)
        .StaticProperty("Timestamp", &ABVersion::Timestamp)
        .StaticProperty("VersionKey", &ABVersion::VersionKey)
        .StaticProperty("Version", &ABVersion::GetVersion, &ABVersion::SetVersion)
        .StaticProperty("Suffix", &ABVersion::GetSuffix, &ABVersion::SetSuffix);
}

}  // namespace Game
