/*
 * Brings the installed resources to a target version. DealPatch leads to DownloadVersion, whose
 * manifest is compared with the local one; the differing files are downloaded, then the base
 * setting, and only after that are the manifests replaced and old files removed. The ledger
 * connects the two ends: it collects the files a run may touch before the download begins and
 * tells RemoveOldFiles afterwards what to examine. Failures go back to the start of the current
 * phase through mRetry.
 */
#include "patch/update/patch_compare_with_xml_processor.h"

#include "asset/naming/asset_bundle_parser.h"
#include "core/base/log.h"
#include "core/config/base_setting.h"
#include "core/context/game_context.h"
#include "core/launch/steps/base_setting_processor.h"
#include "engine/runtime/clock.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "net/funnel/web_logger.h"
#include "patch/bridge/patch_down_manager.h"
#include "patch/download/patch_batch.h"
#include "patch/update/update_tools.h"
#include "sdk/sdk_region_type.h"
#include "support/error.h"

namespace Game {
namespace {

constexpr int kOwnThreadCount = 8;
constexpr size_t kHiddenVersionCharacters = 9;
constexpr float kLargestSilentMobileMB = 50;
constexpr float kFireDelayMs = 100;

// Throws unless the server's bytes are a base setting of that version.
void CheckBaseSetting(Support::ByteView body, const std::string& version) {
    const auto local = AssetBundleParser::TryParseRemote2Local(BaseSetting::OriginName(),
                                                               AssetBundleAssetType::Config, body);
    if (!local)
        throw Support::FormatError("the base setting cannot be decoded");
    const BaseSetting setting(*local, AssetBundleLocationType::Local);
    // The test for an empty version is needed in case the expected one is empty too, as the two
    // would compare equal.
    if (setting.ResVersion().empty() || setting.ResVersion() != version)
        throw Support::FormatError("the base setting is of version {:?}", setting.ResVersion());
}

}  // namespace

PatchCompareWithXmlProcessor::PatchCompareWithXmlProcessor(GameContext& context)
    : UpdateStep(context),
      mFolder(ResourceFolder::Of(context)),
      mPatchRoot(PatchLogReader::GetPatchRoot()),
      mPatchLogPath(PatchLogReader::GetPatchLogPath()),
      mIsJavaDown(context.DownloadVarJava),
      mThreadCount(mIsJavaDown ? context.JavaThreadCount : kOwnThreadCount) {
    Log::Info("IsJavaDown: {}", Support::TrueOrFalse(mIsJavaDown));
}

PatchCompareWithXmlProcessor::~PatchCompareWithXmlProcessor() = default;

void PatchCompareWithXmlProcessor::DealPatch(const std::string& resVersion, const std::string& targetVersion,
                                             Support::Action completedAction) {
    ctx().SetPatchStep(PatchStepType::DealPatch);
    Log::Debug("当前资源版本: " + resVersion);
    Log::Debug("目标资源版本: " + targetVersion);
    Log::Debug("发生语言切换: {}", Support::TrueOrFalse(ctx().HasChangeLang()));
    mTargetVersion = targetVersion;
    // Cuts off the first nine characters: abcdefghijkl becomes jkl. The size of the prefix is
    // taken in bytes, as substr needs it, so a character of several bytes is not split.
    mShowVersion =
        targetVersion.substr(Support::FirstCharacters(targetVersion, kHiddenVersionCharacters).size());
    mTempTime = Engine::Time().SinceStartup();
    AddEndEvent(std::move(completedAction));
    Deal();
}

bool PatchCompareWithXmlProcessor::CheckExistPatchLog() const {
    return Support::FileExists(mPatchLogPath);
}

void PatchCompareWithXmlProcessor::DealImpl() {
    // Must be read before OnVersionLoaded creates the log, after which the answer would be yes on
    // every run.
    mWasInterrupted = CheckExistPatchLog();
    DownloadVersion();
}

void PatchCompareWithXmlProcessor::OnFailure(const std::exception& error) {
    Log::Exception(error);
    StopThreads();
    // The failed attempt may have left partial files, so the cleanup at the end has to look for
    // leftovers just as after an interrupted launch.
    mWasInterrupted = true;
    AskRetryAfterFailure(ctx(), Then([this] { (this->*mRetry)(); }));
}

void PatchCompareWithXmlProcessor::DownloadVersion() {
    // Set at the start of the phase: an exception in the comparison that follows repeats from the
    // download of the manifest.
    mRetry = &PatchCompareWithXmlProcessor::DownloadVersion;
    ctx().SetPatchStep(PatchStepType::DownVersion);
    FetchPatchFile(
        {.url = ctx().PatchPath + "/" + mTargetVersion + "/" + VersionReader::FILE_VERSION, .tryCount = 5},
        Then([this](Support::ByteView body) { OnVersionLoaded(body); }),
        Then([this](const std::string& message) { OnVersionFailed(message); }));
}

void PatchCompareWithXmlProcessor::OnVersionFailed(const std::string& message) {
    Log::Info("下载version.json失败:" + ShortMessage(message));
    AskRetryAfterFetch(ctx(), Then([this] { DownloadVersion(); }));
}

void PatchCompareWithXmlProcessor::OnVersionLoaded(Support::ByteView body) {
    VersionReader reader(body, VersionReader::ReaderEnum::Dict);
    if (reader.Failed())
        return OnVersionFailed("the manifest cannot be read");
    mRemoteDict = std::move(reader.dict);
    // The bytes are kept besides the parsed entries, because the manifest files are written from
    // them unchanged once the patch is complete.
    mRemoteManifest.assign(body.begin(), body.end());

    // The earlier run's records are read before the log is opened again. Opening it to append
    // keeps them and leaves a file for CheckExistPatchLog to find if this run is cut off.
    const auto journal = std::make_shared<const PatchLogReader>(mPatchLogPath);
    Support::File::OpenToAppend(mPatchLogPath).Close();
    Support::ReplaceFile(mFolder.TargetManifestPath, mRemoteManifest, Support::Durability::Deferred);
    mXmlHandler =
        std::make_shared<LocalVersionHandler>(ctx(), mFolder.Root, ctx().CurLanguage(), mRemoteDict);
    // Has to precede OpenLedger, which looks entries up in the handler's local dictionary.
    mXmlHandler->Load();
    OpenLedger(*journal);

    ctx().SetPatchStep(PatchStepType::DiffAsset);
    mXmlHandler->Difference({journal, mLedger},
                            Then([this](AssetQueue diffList) { OnDifferenceEnd(std::move(diffList)); }));
}

void PatchCompareWithXmlProcessor::OpenLedger(const PatchLogReader& journal) {
    mLedger = std::make_shared<PatchLedger>(mPatchRoot);
    // Files stored by an interrupted run may be in no local manifest, so the log's records are the
    // way to find them again.
    for (const auto& record : journal.list)
        mLedger->Add(record->path, record->md5);
    if (!mFolder.IsLanguageBehind())
        return;
    // Patches in other languages have stored files that this language's manifest does not know.
    const VersionReader latest(mFolder.ManifestPath, VersionReader::ReaderEnum::Dict);
    for (const VersionAssetPtr& entry : latest.dict) {
        // Only differences are added: a file with md5 A in the general manifest and B in the
        // language's is recorded with A, while one that has A in both is left out.
        if (const VersionAssetPtr known = mXmlHandler->LocalDict().Find(entry->path);
            !known || known->md5 != entry->md5)
            mLedger->Add(entry->path, entry->md5);
    }
}

void PatchCompareWithXmlProcessor::OnDifferenceEnd(AssetQueue diffList) {
    mDiffList = std::move(diffList);
    mTotalSize = mXmlHandler->GetDiffTotalSize();
    // Files to be dropped and files to be fetched are both recorded, and the ledger is saved
    // before the first download, so a run cut off later has left its list on the disk.
    for (const VersionAssetPtr& entry : mXmlHandler->Redundant())
        mLedger->Add(entry->path, entry->md5);
    for (const VersionAssetPtr& entry : mDiffList)
        mLedger->Add(entry->path, entry->md5);
    mXmlHandler.reset();
    mLedger->Save();

    ctx().GetLoadingPage().Show(CnRes::TIPS_3);
    Log::Info("目标资源版本数量: {}, 大小: {}", mDiffList.size(), mTotalSize);
    ctx().SetPatchStep(PatchStepType::DownloadBegin);
    WebLogger::Instance().CheckSendLog(WebLogger::LogType::new_download_request);
    // With no file to fetch, the patch still continues, because the manifests and the base setting
    // have to move to the target version.
    if (mDiffList.empty())
        return DownloadBaseSetting();

    const float shown = GetSizeMB(mTotalSize);
    // There are two separate reasons to ask. Outside WIFI a shown size of 60 asks and exactly 50
    // does not; in a region that shows the tips, the context's own threshold applies on any
    // network.
    const bool needsPrompt = (SdkRegionTypeExtension::GetShowPatchDownTips(ctx().SdkRegion()) &&
                              mTotalSize >= ctx().ShowDownloadTipsSize) ||
                             (shown > kLargestSilentMobileMB && ctx().NetworkType() != "WIFI");
    const std::string prompt = needsPrompt ? CnRes::GetTextFormat(CnRes::UPDATE_3, &ctx(), {shown}) : "";
    // An empty text also results if the wording itself is empty, and then the download starts
    // without a question.
    if (prompt.empty())
        SubmitDownload(false);
    else
        ctx().ShowAlertWindow(prompt, "", Then([this] { SubmitDownload(false); }), GameContext::Quit);
}

void PatchCompareWithXmlProcessor::DownloadBaseSetting() {
    // From here on a failure repeats only the base setting and what follows it, not the comparison
    // and the downloads.
    mRetry = &PatchCompareWithXmlProcessor::DownloadBaseSetting;
    Log::Debug("下载资源完成！！！real: {}M, show: {}M, 用时: {}s", GetSizeMB(mTotalSize, 1),
               GetSizeMB(mTotalSize), static_cast<int>(Engine::Time().SinceStartup() - mTempTime));
    ctx().SetPatchStep(PatchStepType::DownloadEnd);
    ctx().GetAlertWindow().Hide();
    const std::string url = ctx().PatchPath + "/" + mTargetVersion + "/" + BaseSetting::OriginName();
    FetchPatchFile({.url = url, .tryCount = 3},
                   Then([this, url](Support::ByteView body) { OnBaseSettingLoaded(url, body); }),
                   Then([this, url](const std::string& message) { OnBaseSettingFailed(url, message); }));
}

void PatchCompareWithXmlProcessor::OnBaseSettingFailed(const std::string& url, const std::string& message) {
    Log::Error("下载更新资源出错, target: {}, msg: {}", url, message);
    AskRetryAfterFetch(ctx(), Then([this] { DownloadBaseSetting(); }));
}

void PatchCompareWithXmlProcessor::OnBaseSettingLoaded(const std::string& url, Support::ByteView body) {
    try {
        // Nothing has been replaced up to this point, so a setting that is damaged or of another
        // version leaves the installation as it was and is asked for again.
        CheckBaseSetting(body, mTargetVersion);
    } catch (const std::exception& e) {
        return OnBaseSettingFailed(url, e.what());
    }

    // The manifests come before the setting that carries the version, so the new version is not
    // taken over while a manifest is still the old one.
    Support::ReplaceFile(mFolder.ManifestPath, mRemoteManifest);
    Support::ReplaceFile(mFolder.LanguageManifestPath, mRemoteManifest);
    const auto setting = std::make_shared<const BaseSetting>(
        BaseSettingProcessor::WriteRemoteToLocalByData(body), AssetBundleLocationType::Local);
    BaseSetting::SetLocalSetting(setting);
    ctx().ConvertLocalBaseSetting(*setting);

    // Old files go only after the new manifests are in place. The ledger must still exist here, as
    // it supplies the candidates, and is removed afterwards.
    RemoveOldFiles();
    mLedger->Remove();
    Support::RemoveFolder(mPatchRoot);

    SetLoadingProgress("", 100, false);
    ctx().SetLastLanguage(ctx().CurLanguage());
    Log::Debug("资源全部更新完毕");
    After(kFireDelayMs, Then([this] { Fire(); }));
}

void PatchCompareWithXmlProcessor::RemoveOldFiles() {
    const std::vector<VersionAsset> touched = mLedger->Entries();
    std::vector<VersionAsset> redundant;
    for (const VersionAsset& entry : touched) {
        // An entry is redundant if the server's manifest lacks its path or has another md5 for it.
        // A file recorded with md5 1 is listed when the server has 2, and kept when it has 1.
        if (const VersionAssetPtr remote = mRemoteDict.Find(entry.path); !remote || remote->md5 != entry.md5)
            redundant.push_back(entry);
    }
    mFolder.RemoveRedundant(redundant, mRemoteDict);
    // The wider search for leftovers covers every recorded file, including those that stay, and is
    // made only if this or an earlier run was interrupted.
    if (mWasInterrupted)
        mFolder.RemoveLeftovers(touched, mRemoteDict);
    Support::RemoveFile(mFolder.TargetManifestPath);

    BasePatchDownManager& host = BasePatchDownManager::GetInstance();
    // The path is fetched before Clear and removed after it. An empty path means that the host has
    // no list, and it is then left alone.
    if (const std::string list = host.GetDiffPath(); !list.empty()) {
        host.Clear();
        Support::RemoveFile(list);
    }
}

}  // namespace Game
