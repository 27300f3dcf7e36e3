/*
 * Runs the launch's resource check as a chain of steps, in which a step either calls the next one
 * directly or passes it on as a callback wrapped by Then. Check settles the server's version,
 * CheckRemoteVersion chooses between the first-run unpack and a plain comparison, and both
 * branches meet in VersionCheck, which starts a patch if one is needed. OnPatchCompleted and End
 * close the chain with an optional checksum pass and the end actions. An exception in a wrapped
 * step leads to a question whose retry starts at Check again, so the steps look at the context and
 * the disk anew.
 */
#include "patch/update/asset_updater.h"

#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/context/game_context.h"
#include "core/context/manifest_files.h"
#include "engine/runtime/runtime.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "net/funnel/web_logger.h"
#include "patch/bridge/patch_down_manager.h"
#include "patch/update/data_unpack_processor.h"
#include "patch/update/patch_compare_with_xml_processor.h"
#include "patch/update/update_tools.h"
#include "patch/verify/check_asset_md5_processor.h"
#include "support/error.h"
#include "support/json.h"

namespace Game {
namespace {

// The greatest version of a patch list, compared as text. Throws for a document that is no such list.
std::string ConvertVersion(std::string_view text) {
    const Support::Json list = Support::ParseJson(text);
    if (!list.is_array())
        throw Support::FormatError("the patch list is no array");
    // Stays empty for an empty list, which is returned as it is and not reported as an error.
    std::string best;
    for (const Support::Json& record : list) {
        if (!record.is_object() && !record.is_null())
            throw Support::FormatError("the patch list holds a {}", record.type_name());
        if (const Support::Json* version = Support::FindMember(record, "version"))
            best = std::max(best, GameContext::JsonToString(*version, ""));
    }
    return best;
}

}  // namespace

// The context must already be owned by a shared_ptr, or shared_from_this throws. The updater's own
// shared_from_this cannot be used yet either, which is why the work starts in DoCheck and not
// here.
AssetUpdater::AssetUpdater(GameContext& context, Support::Action endAc)
    : mContext(context.shared_from_this()), mUseZip(CSVersion::useZip) {
    AddEndEvent(std::move(endAc));
}

template <class... Args>
std::function<void(Args...)> AssetUpdater::Then(void (AssetUpdater::*step)(Args...)) {
    return [this, self = shared_from_this(), step](Args... arguments) {
        try {
            // Tested when the callback runs, not when it is made: a repair or a disposal in
            // between ends the chain silently, since no later step gets started.
            if (!mIsHalted && !mContext->IsDisposed())
                (this->*step)(arguments...);
        } catch (const std::exception& e) {
            // ExecuteEndEvent sets the flag before it runs the end actions. Without this test, an
            // exception from one of them would be taken for a failed update and the player asked
            // to repeat a finished one.
            if (mHasEnded)
                throw;  // from the end actions, which are not the updater's work
            Log::Exception(e);
            AskRetryAfterFailure(*mContext, Then(&AssetUpdater::Check));
        }
    };
}

void AssetUpdater::DoCheck() {
    // The first pass goes through Then as well, so that an exception thrown in Check itself also
    // becomes the retry question.
    Then (&AssetUpdater::Check)();
}

void AssetUpdater::AddEndEvent(Support::Action action) {
    mEndEvent.Add(std::move(action));
}

void AssetUpdater::ExecuteEndEvent() {
    mHasEnded = true;
    // The event is emptied before its actions run, so an action that calls this method again finds
    // nothing to repeat.
    std::exchange(mEndEvent, {}).Invoke();
}

std::string AssetUpdater::GetFirstSetupTagFileName(std::optional<bool> isAll) {
    return isAll.value_or(CSVersion::loadAllRes) ? TAG_FIRST_SETUP_ALL : TAG_FIRST_SETUP;
}

std::string AssetUpdater::GetFirstSetupTagPath(std::optional<bool> isAll) {
    return GameContext::GetInstance().LocalResPath + "/" + GetFirstSetupTagFileName(isAll);
}

bool AssetUpdater::CheckFirstSetupTagFileExist(std::optional<bool> isAll) {
    return Support::FileExists(GetFirstSetupTagPath(isAll));
}

void AssetUpdater::Check() {
    Log::Info("开始检查版本");
    mContext->GetLoadingPage().Show(CnRes::ENTER_0);
    mContext->GetLoadingPage().Progress(CnRes::TIPS_4, 0);
    // Looks for the tag of this build's kind: a folder set up with the other kind's tag alone
    // counts as a first open.
    mContext->IsFirstOpen = !CheckFirstSetupTagFileExist();
    // A version that is already known, as on a retry after a later step failed, makes the download
    // of the list unnecessary.
    if (!mContext->RemoteResVersion.empty())
        return CheckRemoteVersion();

    const std::string url = mContext->PatchPath + "/patch_list.json";
    Log::Info("DoCheck, patchlist url:" + url);
    FetchPatchFile({.url = url, .tryCount = 99}, Then(&AssetUpdater::OnPatchListLoaded),
                   Then(&AssetUpdater::OnPatchListFailed));
}

void AssetUpdater::OnPatchListLoaded(Support::ByteView body) {
    try {
        mContext->ConvertRemoteVersion(ConvertVersion(Support::AsText(body)));
    } catch (const std::exception& e) {
        // A list that arrives but cannot be read is handled like a failed download and leads to
        // the same question. The next step is called outside the try block, so that its failures
        // are not reported as a bad patch list.
        Log::Error("OnPatchListLoaded, ConvertVersion: {}", e.what());
        return OnPatchListFailed(e.what());
    }
    CheckRemoteVersion();
}

void AssetUpdater::OnPatchListFailed(const std::string& message) {
    Log::Error("下载 patch_list 失败:" + ShortMessage(message));
    AskRetryAfterFetch(*mContext, Then(&AssetUpdater::Check));
}

void AssetUpdater::CheckRemoteVersion() {
    // Both the tag and the manifest are needed to skip the setup. The manifest is written before
    // the other files are unpacked, so its presence alone does not show that an unpack was
    // completed.
    if (mContext->IsFirstOpen || !Support::FileExists(ResourceFolder::Of(*mContext).ManifestPath))
        return StartFirstSetup();
    Log::Info("检查资源版本");
    mContext->GetLoadingPage().Show(CnRes::ENTER_1);
    mContext->GetLoadingPage().Progress(CnRes::TIPS_4, 0);
    VersionCheck();
}

void AssetUpdater::StartFirstSetup() {
    Log::Info("首次登录，正在解压资源文件(不消耗流量)");
    const ResourceFolder folder = ResourceFolder::Of(*mContext);
    if (!Support::FileExists(folder.ManifestPath)) {
        // Without this, an unpack that is cut off after the manifest would pass for complete.
        Support::RemoveFile(GetFirstSetupTagPath());
        Support::RemoveFolder(mContext->TmpPath);
        Support::RemoveFolder(mContext->LocalPath + "/tmp");
    }
    folder.RemoveLeftovers();
    mContext->GetLoadingPage().Show(CnRes::TIPS_0);

    // A retry comes through here with the count of the previous attempt, which must not reach the
    // unpack when no archives are used or the count cannot be loaded.
    mZipFileCount = 0;
    if (!mUseZip || mContext->Editor ||
        Engine::Runtime::Get().Options.TargetPlatform == Engine::Platform::Ios)
        return LoadPackagedManifest();
    // A package without this file is no failure: the count stays 0 and the setup goes on with the
    // manifest.
    LoadPackagedFile(*mContext, "files.text", Then(&AssetUpdater::OnArchiveCountLoaded),
                     [next = Then(&AssetUpdater::LoadPackagedManifest)](const std::string&) { next(); });
}

void AssetUpdater::OnArchiveCountLoaded(Support::ByteView text) {
    // Text that is no 16-bit number counts as 0 archives.
    mZipFileCount =
        Support::ParseNumber<int16_t>(Support::WithoutByteOrderMark(Support::AsText(text))).value_or(0);
    LoadPackagedManifest();
}

void AssetUpdater::LoadPackagedManifest() {
    LoadPackagedFile(*mContext, VersionReader::FILE_VERSION, Then(&AssetUpdater::Unpack),
                     Then(&AssetUpdater::OnPackageWithoutManifest));
}

void AssetUpdater::Unpack(Support::ByteView manifest) {
    Log::Info("version.json文件解压完成");
    const VersionReader reader(manifest, VersionReader::ReaderEnum::Dict);
    // Checked before anything is written, so an unreadable manifest does not get into the resource
    // folder.
    if (reader.Failed())
        throw Support::FormatError("the package's manifest cannot be read");
    const ResourceFolder folder = ResourceFolder::Of(*mContext);
    Support::ReplaceFile(folder.ManifestPath, manifest);
    // An existing manifest of the language is kept, while the general one above is replaced each
    // time.
    if (!Support::FileExists(folder.LanguageManifestPath))
        Support::ReplaceFile(folder.LanguageManifestPath, manifest);
    // The reader is a local variable and gone before the unpack ends. The processor copies the
    // entries it needs in its constructor and does not refer to the reader later.
    std::make_shared<DataUnpackProcessor>(*mContext, reader, mZipFileCount)
        ->DealUnpack(Then(&AssetUpdater::OnUnpacked));
}

void AssetUpdater::OnUnpacked() {
    // Before the tag: a launch that is cut short here unpacks again, and clears the draft.
    ResourceFolder::Of(*mContext).AlignLanguageManifest();
    Support::ReplaceFile(GetFirstSetupTagPath(), std::string_view("1"));
    mContext->GetLoadingPage().Show(CnRes::TIPS_2);
    VersionCheck();
}

void AssetUpdater::OnPackageWithoutManifest(const std::string& message) {
    Log::Info("version.json文件解压失败，可能是安装包中不包含资源文件: " + ShortMessage(message));
    // The placeholder is written only where no manifest exists, so a real one survives. No tag is
    // written on this path, so unless one exists already the next launch enters the first setup
    // again.
    if (const std::string path = ResourceFolder::Of(*mContext).ManifestPath; !Support::FileExists(path))
        Support::ReplaceFile(path, ResourceFolder::kPlaceholderManifest);
    VersionCheck();
}

void AssetUpdater::VersionCheck() {
    const auto patch = std::make_shared<PatchCompareWithXmlProcessor>(*mContext);
    mContext->SetPatchStep(PatchStepType::VersionCheck);
    WebLogger::Instance().CheckSendLog(WebLogger::LogType::new_version_checker);

    const bool resFlag = mContext->ResVersion == mContext->RemoteResVersion;
    // A log left on the disk means that an earlier patch did not get to its end. It forces a patch
    // even if the versions are equal.
    const bool logFlag = patch->CheckExistPatchLog();
    // A damaged manifest is patched over: the patch compares with the language's manifest, or the package's,
    // and writes the server's.
    const ResourceFolder folder = ResourceFolder::Of(*mContext);
    const bool isManifestRefused = folder.IsManifestRefused(mContext->VersionFiles());
    if (isManifestRefused)
        Log::Error("VersionCheck, the local manifest cannot be read and is patched again: " +
                   folder.ManifestPath);
    // The context reports no change back to the default language, whose files may be behind all the same.
    const bool langFlag = mContext->HasChangeLang() || (!isManifestRefused && folder.IsLanguageBehind());
    Log::Info("VersionCheck, resFlag: {}, logFlag: {}, langFlag: {}", Support::TrueOrFalse(resFlag),
              Support::TrueOrFalse(logFlag), Support::TrueOrFalse(langFlag));
    // One reason is enough. With equal versions, no log and a readable manifest, a changed
    // language alone still starts a patch, which then compares against the version already
    // installed.
    if (!resFlag || logFlag || langFlag || isManifestRefused)
        return patch->DealPatch(mContext->ResVersion, mContext->RemoteResVersion,
                                Then(&AssetUpdater::OnPatchCompleted));
    Log::Info("当前版本无需更新:{}", mContext->RemoteResVersion);
    OnPatchCompleted();
}

void AssetUpdater::OnPatchCompleted() {
    if (!mContext->CheckAssetMd5)
        return End();
    const auto check = std::make_shared<CheckAssetMd5Processor>();
    // End is registered before Deal starts the check, so it is in place however soon the check
    // finishes.
    check->Init(Then(&AssetUpdater::End));
    check->Deal();
}

void AssetUpdater::End() {
    mContext->GetLoadingPage().Show(CnRes::ENTER_0);
    // Set before the end actions run, so that they already find the download state at Finish.
    BasePatchDownManager::SetPatchDownState(PatchDownState::Finish);
    ExecuteEndEvent();
}

}  // namespace Game
