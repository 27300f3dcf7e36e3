#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "patch/manifest/patch_log.h"
#include "patch/store/download_source.h"
#include "support/event.h"
#include "support/text.h"

namespace Game {

// One attempt at a list of files. Download threads or the host fetch them; one write thread checks them,
// puts them in place and journals them.
//
// Each file is in exactly one state, and all counting follows from the states, so a report that comes twice
// or late changes nothing. The batch ends when every file is either stored or given up. Destroying it stops
// its threads and waits for them.
class PatchBatch {
public:
    // Called on any thread, possibly under the batch's lock: they may only post to the main thread.
    struct Events {
        Support::Action onProgress;
        Support::Action onDownloaded;  // nothing is left to fetch, for the first time
        Support::Action onGivenUp;     // own threads have failed a file twice; see RetryGivenUp
        Support::Action onEnd;         // what was stored is on the disk, unless there are FailedFiles
    };

    // Throws when the journal cannot be opened. Fetches nothing yet.
    PatchBatch(const std::vector<VersionAssetPtr>& files, DownloadSource source, std::string patchLogPath,
               Events events);
    ~PatchBatch();

    // Own threads: at most one for each file.
    void StartThreads(int threadCount);
    void RetryGivenUp();

    // The host's answers. Its first failure gives a file up.
    void OnJavaDownloadCompleted(const std::string& target);
    void OnJavaFailureCallback(const std::string& target, const std::string& message);
    // No more answers will come: a file that had none is judged by what is on the disk.
    void OnJavaDownloadEnd();

    int64_t ReceiveSize() const;
    // Those that are not stored, in the order of the list.
    std::vector<VersionAssetPtr> FailedFiles() const;

private:
    enum class State { Fetching, Writing, Stored, GivenUp, Count };
    enum class Origin { Bytes, Range, Host };

    struct File {
        VersionAssetPtr asset;
        State state = State::Fetching;
        bool hasFailed = false;
    };
    struct XmlWriteAsset {
        File* file;
        Origin origin;
        Support::Bytes content;
    };

    void RunDownloads(const std::string& name, const std::stop_token& stop);
    File* TakeDownload(const std::stop_token& stop);
    void Download(File& file, const std::string& threadName, const std::stop_token& stop);
    void RunWrites(const std::stop_token& stop);
    void Write(const XmlWriteAsset& record, const std::stop_token& stop);
    void SyncAndEnd();

    // These need the lock.
    File* Find(const std::string& target);
    void OnFetched(File& file, Origin origin, Support::Bytes content = {});
    void OnFailed(File& file, const std::string& message);
    void SetState(File& file, State state);
    size_t& CountOf(State state) { return mCounts[static_cast<size_t>(state)]; }
    bool HasEnded() { return CountOf(State::Fetching) + CountOf(State::Writing) == 0; }

    const DownloadSource mSource;
    const Events mEvents;
    const std::string mPatchLogPath;
    PatchLogWriter mJournal;  // the write thread's

    mutable std::mutex mLock;  // guards all below but the threads
    std::vector<File> mFiles;  // never resized
    Support::TextMap<File*> mFileByPath;
    std::array<size_t, static_cast<size_t>(State::Count)> mCounts{};
    int64_t mReceiveSize = 0;
    bool mUsesOwnThreads = false;
    bool mWasDownloaded = false;
    std::deque<File*> mDiffList;  // waiting for a download thread
    std::deque<XmlWriteAsset> mWriteQueue;
    size_t mQueuedBytes = 0;
    std::condition_variable_any mDownloadReady;
    std::condition_variable_any mWriteReady;

    std::vector<std::jthread> mThreads;
};

}  // namespace Game
