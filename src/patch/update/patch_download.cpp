// The main thread's side of the patch download: starts batches, shows their progress and asks for retries.

#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/context/game_context.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "net/funnel/web_logger.h"
#include "patch/bridge/patch_down_manager.h"
#include "patch/download/patch_batch.h"
#include "patch/store/asset_store.h"
#include "patch/update/patch_compare_with_xml_processor.h"
#include "patch/update/update_tools.h"

namespace Game {
namespace {

constexpr float kFinishDelayMs = 20;
constexpr float kWritingTextMs = 1000;

}  // namespace

void PatchCompareWithXmlProcessor::SubmitDownload(bool forceNewThread) {
    ctx().GetAlertWindow().Hide();
    try {
        GotoDownLoad(forceNewThread);
    } catch (const std::exception& e) {
        Log::Exception(e);
        AskRetryBatch();
    }
}

void PatchCompareWithXmlProcessor::GotoDownLoad(bool forceNewThread) {
    ctx().SetPatchStep(PatchStepType::Downloading);
    mTotalSize = mReceiveSize = 0;
    for (const VersionAssetPtr& entry : mDiffList)
        mTotalSize += AssetStore::SizeOf(*entry);
    mPointTxtCount = 0;
    SetLoadingProgress({}, 0, true);
    Log::Debug("开始下载, real: {}M, show: {}M", GetSizeMB(mTotalSize, 1), GetSizeMB(mTotalSize));

    BasePatchDownManager::GetInstance().Stop();
    mBatch = std::make_unique<PatchBatch>(
        mDiffList, DownloadSource::Of(ctx()), mPatchLogPath,
        PatchBatch::Events{
            .onProgress = Post("SetTxt", [this] { OnProgress(); }),
            .onDownloaded = Post("PatchDownloaded", [this] { OnDownloaded(); }),
            .onGivenUp = Post("NewThreadDownloadFail", [this] { AskRetryFile(); }),
            .onEnd = Post("PatchBatchEnd", [this] { OnBatchEnd(); }),
        });
    mBatchUsesHost = mIsJavaDown && !forceNewThread;
    if (mBatchUsesHost)
        StartHostDownload();
    else
        mBatch->StartThreads(mThreadCount);
}

void PatchCompareWithXmlProcessor::StartHostDownload() {
    // The listeners are dropped before the batch is.
    PatchBatch& batch = *mBatch;
    BasePatchDownManager& host = BasePatchDownManager::GetInstance();
    host.Init(mDiffList, mThreadCount);
    host.SetWebCallback([&batch](const std::string& target) { batch.OnJavaDownloadCompleted(target); },
                        [&batch](const std::string& target, const std::string& message) {
                            batch.OnJavaFailureCallback(target, message);
                        },
                        [&batch](bool) { batch.OnJavaDownloadEnd(); });
    if (!host.Download())
        AskRetryBatch();
}

void PatchCompareWithXmlProcessor::StopThreads() {
    if (mBatch && mBatchUsesHost)
        BasePatchDownManager::GetInstance().Stop();
    mBatch.reset();
    mXmlHandler.reset();
}

void PatchCompareWithXmlProcessor::OnProgress() {
    if (!mBatch || mPointTxtCount > 0)
        return;
    if (const int64_t received = mBatch->ReceiveSize(); std::exchange(mReceiveSize, received) != received)
        SetLoadingProgress({}, {}, true);
}

void PatchCompareWithXmlProcessor::OnDownloaded() {
    using Step = WebLogger::LogType;
    for (int step = Step::new_download_request; step <= Step::new_download_finish; ++step)
        WebLogger::Instance().CheckSendLog(step);
    if (!mBatchUsesHost)
        ShowWritingTextLater();
}

void PatchCompareWithXmlProcessor::ShowWritingTextLater() {
    After(kWritingTextMs, Then([this, attempt = mDownloadRetryCount] {
              if (!mBatch || attempt != mDownloadRetryCount)
                  return;
              const std::array texts = {CnRes::TIPS_11, CnRes::TIPS_12, CnRes::TIPS_13};
              SetLoadingProgress(texts[++mPointTxtCount % texts.size()], 100, false);
              ShowWritingTextLater();
          }));
}

// The other files go on meanwhile.
void PatchCompareWithXmlProcessor::AskRetryFile() {
    if (!mBatch)
        return;
    ctx().ShowAlertWindow(CnRes::ERROR_3, "", Then([this] {
                              if (mBatch)
                                  mBatch->RetryGivenUp();
                          }),
                          GameContext::Quit);
}

void PatchCompareWithXmlProcessor::OnBatchEnd() {
    if (!mBatch)
        return;
    mDiffList = mBatch->FailedFiles();
    if (!mDiffList.empty())
        return AskRetryBatch();
    BasePatchDownManager::GetInstance().SetWebCallback({}, {}, {});
    mBatch.reset();
    After(kFinishDelayMs, Then([this] { DownloadBaseSetting(); }));
}

void PatchCompareWithXmlProcessor::AskRetryBatch() {
    StopThreads();
    mWasInterrupted = true;
    std::vector<std::string> paths;
    for (const VersionAssetPtr& entry : mDiffList)
        paths.push_back(entry->path);
    Log::Info("重新下载, 失败数量: {}, 名称: {}", paths.size(), Support::Join(paths, ","));
    // The host gets a second chance, and no third.
    const bool forceNewThread = ++mDownloadRetryCount > 1;
    AskRetryAfterFailure(ctx(), Then([this, forceNewThread] { SubmitDownload(forceNewThread); }));
}

void PatchCompareWithXmlProcessor::SetLoadingProgress(const std::optional<std::string>& text,
                                                      std::optional<int> progress, bool showBubble) {
    const float total = GetSizeMB(mTotalSize);
    const float received = GetSizeMB(mReceiveSize);
    const auto percent =
        static_cast<float>(progress.value_or(mTotalSize > 0 ? mReceiveSize * 100 / mTotalSize : 0));
    LoadingPage& page = ctx().GetLoadingPage();
    page.Progress(text ? *text
                       : CnRes::GetTextFormat(CnRes::UPDATE_4, &ctx(),
                                              {received, total, CSVersion::Version, mShowVersion}),
                  percent);
    page.SetDownloadBubble(showBubble, percent, total);
}

float PatchCompareWithXmlProcessor::GetSizeMB(int64_t size, float rate) {
    return static_cast<float>(size) / 1024 / 1024 * rate;
}

}  // namespace Game
