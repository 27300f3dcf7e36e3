#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "patch/bridge/subpackage_down_manager.h"
#include "patch/manifest/version_sort_reader.h"
#include "patch/store/download_workers.h"
#include "patch/subpackage/subpackage_download.h"
#include "support/event.h"
#include "support/text.h"

namespace Game {

class GameContext;

// The archives that the installation package leaves out, fetched in the background while the game runs:
// by own threads, or by the host's downloader when the remote settings give it threads. The asset loader
// fetches an archive itself when it is needed before its turn, and the background download yields while it
// does. When every archive is in place, a flag file beside the resources records it for this language and
// this application version.
//
// Main thread only.
class CSSubpackageManager : public std::enable_shared_from_this<CSSubpackageManager> {
public:
    enum class ProgressState { Init = 0, Loading = 1, Finish = 2 };
    using ProgressListener = std::function<void(int64_t total, int64_t remaining)>;

    static inline bool isSubpackage = false;  // the build has sub-packages

    static CSSubpackageManager& GetInstance();
    CSSubpackageManager();
    CSSubpackageManager(const CSSubpackageManager&) = delete;
    CSSubpackageManager& operator=(const CSSubpackageManager&) = delete;
    ~CSSubpackageManager();
    // Stops the download and stops being the singleton.
    void Dispose();
    // Stops the own threads and the host's download; nothing is fetched any more.
    void OnDestroyCallBack();

    // Starts reading the package's sub-package manifest, when a download is due for the context's
    // language, so that Init finds it read. The launch calls this once it has chosen the language, while
    // the main thread waits anyway. The parse runs on the task queue, and Dispose, or an Init that finds
    // nothing to download, stops it.
    void PrepareManifest(GameContext& ctx);
    // Reads the package's sub-package manifest, when a download is due, and then runs the action once: at
    // once when PrepareManifest has read it, when that read ends if it has not yet.
    void Init(const Support::Action& completedAction);
    // After the scan of the local folder: lists what is still missing.
    void SetLocalDict();

    bool CheckInSubpackage(const std::string& physicalPath) const;
    // The asset loader has stored this archive itself.
    void SetResWrited(const std::string& physicalPath);
    // The asset loader brackets its own downloads with these, so that the background download yields.
    void IncreaseAssetLoadCount();
    void DecreaseAssetLoadCount();

    // Steering, for the scripts. Each does nothing unless a download is due and the status fits.
    void StartDownload();
    void StartDownloadOnPause();
    void PauseDownload();
    void CheckCreateDownloadThread();
    // Own threads only: more threads start, and those at or above the count idle.
    void ChangeDownloadThreadCount(int count);

    void AddProgressEvent(ProgressListener listener) { progressUpdateEvent.Add(std::move(listener)); }
    void AddCompleteEvent(Support::Action listener) { completeEvent.Add(std::move(listener)); }
    int64_t GetTotal() const;
    int64_t GetRemain() const;

    // Whether an archive of a logical asset path is still to come.
    bool HaveSubpackageFileSingle(const std::string& path) const;
    bool HaveSubpackageFile(const std::vector<std::string>& paths) const;
    // The archives of these logical paths go ahead of the others.
    void AddOptimalFile(const std::vector<std::string>& paths);
    int GetOptimalCount() const;
    bool HaveSubpackagePhysicalFile(const std::string& physicalPath) const;
    bool isExtendFile(const std::string& physicalPath) const;
    // True for every path while no manifest has been read; a manifest without a "stream" group lists none.
    bool CheckInSteam(const std::string& physicalPath) const;
    std::string CurrentStatus() const { return BaseSubpackageDownManager::ChangeStatus(mStatus); }
    SubpackageStatus GetStatus() const { return mStatus; }

    bool IsJavaDown() const { return mIsJavaDown; }
    int GetThreadCount() const { return mGate.threadCount; }
    void SetThreadCount(int count);
    // The flag file of the current language.
    std::string GetFlagFilePath() const;
    // The manifest's readers, some or all null.
    std::vector<std::shared_ptr<const void>> Readers() const;

    bool NeedDownload = true;  // a background download is still to be done
    std::string subpackVersion;
    // Tries of one archive's request before it is queued again; a new value counts from the next request.
    std::atomic<int> tryCount = 10;
    Support::Event<int64_t, int64_t> progressUpdateEvent;
    Support::Event<> completeEvent;

private:
    static constexpr int kOwnThreadCount = 8;

    struct ManifestRead;

    void Bind(GameContext& ctx);
    // Whether a download is to be done for the context's language, as far as the build and the flag
    // file tell.
    bool IsDownloadDue(const GameContext& ctx) const;
    void LoadManifest(GameContext& ctx, const std::shared_ptr<ManifestRead>& read, bool parseOnWorker);
    void DropManifestRead();
    void TakeManifest(ManifestRead& read);
    void StartHostDownload();
    void OnHostSuccess(const std::string& target);
    void OnHostFailure(const std::string& target, const std::string& message);
    void EndHostRunIfDone();
    void LogDownloadDone() const;
    // The download threads go on only while it is Loading.
    void SetStatus(SubpackageStatus status);
    void RetryLater();
    void OnAllStored();
    void ReportProgress();
    void MakeFlagFile();
    void ClearThread();
    Support::Action Post(std::string name, Support::Action action);
    std::vector<std::string> PhysicalPathsOf(const std::vector<std::string>& paths) const;

    std::weak_ptr<GameContext> mContext;
    bool mIsJavaDown = false;
    SubpackageStatus mStatus = SubpackageStatus::Init;
    ProgressState mProgressState = ProgressState::Init;
    bool mIsReporting = false;
    bool mIsRetryDue = false;
    bool mIsHostRunning = false;
    float mTempTime = 0;
    std::shared_ptr<const VersionSortReader> mReader;  // each null until Init has read the manifest
    std::shared_ptr<const VersionSortReader> mExtendReader;
    std::shared_ptr<const VersionSortReader> mStreamReader;
    std::shared_ptr<ManifestRead> mManifestRead;  // the one PrepareManifest started, until Init has it
    SubpackageDownload::Gate mGate;
    std::unique_ptr<SubpackageDownload> mDownload;
    std::optional<DownloadWorkers> mWorkers;  // while mDownload may write
    Support::TextSet mJavaList;               // handed to the host and not answered yet
};

}  // namespace Game
