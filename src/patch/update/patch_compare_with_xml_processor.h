#pragma once

// The patch step: moves the resource folder to a target version.
//
// It may be cut off anywhere, because of the order in which it writes:
//   1. the journal, whose existence makes every later launch patch, whatever the versions say;
//   2. the ledger, with every file that is about to be stored or deleted;
//   3. the files, each verified and renamed into place, and then synced;
//   4. both manifests and, last, the base setting, which records the version;
//   5. redundant files go, then the ledger, then the journal.

#include "patch/diff/local_version_handler.h"
#include "patch/update/resource_folder.h"
#include "patch/update/update_step.h"

namespace Game {

class PatchBatch;

class PatchCompareWithXmlProcessor : public UpdateStep {
public:
    explicit PatchCompareWithXmlProcessor(GameContext& context);
    ~PatchCompareWithXmlProcessor() override;

    // `completedAction` runs when the target version is installed.
    void DealPatch(const std::string& resVersion, const std::string& targetVersion,
                   Support::Action completedAction);
    bool CheckExistPatchLog() const;

protected:
    void DealImpl() override;
    void StopThreads() override;
    void OnFailure(const std::exception& error) override;

private:
    // Comparing and finishing (patch_compare_with_xml_processor.cpp)
    void DownloadVersion();
    void OnVersionLoaded(Support::ByteView body);
    void OnVersionFailed(const std::string& message);
    void OpenLedger(const PatchLogReader& journal);
    void OnDifferenceEnd(AssetQueue diffList);
    void DownloadBaseSetting();
    void OnBaseSettingLoaded(const std::string& url, Support::ByteView body);
    void OnBaseSettingFailed(const std::string& url, const std::string& message);
    void RemoveOldFiles();

    // Downloading (patch_download.cpp)
    void SubmitDownload(bool forceNewThread);
    void GotoDownLoad(bool forceNewThread);
    void StartHostDownload();
    void OnProgress();
    void OnDownloaded();
    void ShowWritingTextLater();
    void AskRetryFile();
    void OnBatchEnd();
    void AskRetryBatch();
    void SetLoadingProgress(const std::optional<std::string>& text, std::optional<int> progress,
                            bool showBubble);
    // Megabytes, by default as the player is told them.
    static float GetSizeMB(int64_t size, float rate = kCoefficient);

    static constexpr float kCoefficient = 0.7f;

    const ResourceFolder mFolder;
    const std::string mPatchRoot;
    const std::string mPatchLogPath;
    const bool mIsJavaDown;
    const int mThreadCount;

    std::string mTargetVersion;
    std::string mShowVersion;
    double mTempTime = 0;
    // Where a failure takes the step up again.
    void (PatchCompareWithXmlProcessor::*mRetry)() = nullptr;
    // Whether work was cut off, in this launch or an earlier one, and may have left files behind.
    bool mWasInterrupted = false;

    Support::Bytes mRemoteManifest;
    VersionAssetDict mRemoteDict;
    std::shared_ptr<PatchLedger> mLedger;
    std::shared_ptr<LocalVersionHandler> mXmlHandler;

    AssetQueue mDiffList;  // what is still to be stored
    std::unique_ptr<PatchBatch> mBatch;
    bool mBatchUsesHost = false;
    int64_t mTotalSize = 0;  // of this batch, in bytes
    int64_t mReceiveSize = 0;
    int mPointTxtCount = 0;
    int mDownloadRetryCount = 0;
};

}  // namespace Game
