#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "patch/manifest/version_sort_reader.h"
#include "patch/store/download_source.h"
#include "support/event.h"
#include "support/text_index.h"

namespace Game {

// The files of one sub-package download, the threads that fetch them and the one that stores them.
//
// A file is queued, busy (being fetched or written) or stored. Everything that counts follows from those
// states: the remaining size drops once per file, when it is stored, and the download is done exactly when
// no file is left unstored, however often a file failed on the way. A failed file is queued again without
// limit. Destroying the object stops its threads and waits for them.
class SubpackageDownload {
public:
    struct File {
        VersionSortAssetPtr entry;  // its status mirrors the state: 1 queued or fetched, 2 written, 3 stored
        VersionAssetPtr local;      // the local manifest's entry, by which the file is named and checked
    };
    // Shared as a whole: what the download hands out keeps the list alive, so that neither has to count
    // the references of tens of thousands of entries one by one, each elsewhere in memory.
    using FileList = std::shared_ptr<const std::vector<File>>;
    // Called on any thread, possibly under the lock: they may only post to the main thread.
    struct Events {
        Support::Action onWriteFailed;  // a host's file could not be stored; it is queued again
        Support::Action onThreadsDone;  // an own download thread has found nothing left to fetch
        Support::Action onAllStored;    // once, after the stored files were synced to the disk
    };
    // What the download threads must wait for. Read on their threads, set on the main thread.
    struct Gate {
        std::atomic<bool> isLoading = false;
        std::atomic<int> foregroundLoads = 0;
        std::atomic<int> threadCount = 0;
    };

    // A target listed twice is taken once. Starts the write thread. `tryCount` is read for each request, so
    // a new value counts from the next one; it and `gate` must outlive the download.
    SubpackageDownload(FileList files, DownloadSource source, const std::atomic<int>& tryCount,
                       const Gate& gate, Events events);
    SubpackageDownload(FileList, DownloadSource, std::atomic<int>&&, const Gate&, Events) = delete;
    SubpackageDownload(const SubpackageDownload&) = delete;
    SubpackageDownload& operator=(const SubpackageDownload&) = delete;
    ~SubpackageDownload();

    // Own threads: makes those with indices below `count` that do not exist yet.
    void StartThreads(int count);
    bool HasThreads() const;
    // The gate has changed.
    void Wake();

    // Files the scripts want first, ahead of the others.
    void Prioritize(const std::string& target);
    size_t PriorityCount() const;

    // The host's run: takes every queued file, those asked for first.
    std::vector<VersionAssetPtr> TakeQueued();
    // The host says it has stored the file in its place. False when that file was not busy.
    bool OnHostStored(const std::string& target);
    void Requeue(const std::string& target);
    // The host has been stopped before it answered for the file, which is stored already.
    void DropHostCopy(const std::string& target);
    size_t QueuedCount() const;

    // Someone else has stored the file; false when it was stored already.
    bool MarkStored(const std::string& target);

    bool Contains(const std::string& target) const;
    bool IsUnstored(const std::string& target) const;
    size_t Size() const { return mItems.size(); }
    int64_t TotalSize() const { return mTotalSize; }
    int64_t RemainSize() const;
    size_t PendingCount() const;

private:
    enum class State { Queued, Busy, Stored };
    enum class Origin { Bytes, Range, Host };

    struct Item {
        State state = State::Queued;
        int64_t size = 0;
        const File* file = nullptr;  // in mFiles
    };
    struct Write {
        Item* item;
        Origin origin;
        Support::Bytes content;
    };

    void RunDownloads(int index, const std::stop_token& stop);
    Item* TakeDownload(int index, const std::stop_token& stop);
    void Download(Item& item, int index, const std::stop_token& stop);
    void RunWrites(const std::stop_token& stop);
    void Store(const Write& write, const std::stop_token& stop) const;
    void DropHostCopy(const VersionAsset& local) const;
    // The first part of the line that logs a failure to store the file.
    std::string FailureText(const VersionAsset& local, Origin origin) const;
    // The entry, kept alive by the list, as the host's run holds it.
    VersionAssetPtr Share(const Item& item) const;

    // These need the lock.
    Item* Find(const std::string& target);
    Item* PopQueued();
    void Enqueue(Item& item);
    void SetStored(Item& item);
    void OnFetched(Item& item, Origin origin, Support::Bytes content);
    bool MayDownload(int index) const;

    const FileList mFiles;
    const DownloadSource mSource;
    const std::atomic<int>& mTryCount;
    const Gate& mGate;
    const Events mEvents;
    int64_t mTotalSize = 0;

    mutable std::mutex mLock;   // guards all below but the threads
    std::vector<Item> mItems;   // never resized after the constructor, so its size needs no lock
    Support::TextIndex mIndex;  // of the entries' targets, which never change: the items' places
    std::deque<Item*> mQueue;
    std::deque<Item*> mPriority;
    std::deque<Write> mWrites;
    size_t mPending = 0;
    int64_t mRemainSize = 0;
    std::condition_variable_any mDownloadReady;
    std::condition_variable_any mWriteReady;

    std::vector<std::jthread> mDownloadThreads;  // by index
    std::jthread mWriteThread;
};

}  // namespace Game
