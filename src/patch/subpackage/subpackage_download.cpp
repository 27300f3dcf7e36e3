/*
 * Fetches a fixed list of archives on several download threads and passes each result to one write
 * thread, which puts it in place. An item goes from Queued to Busy to Stored; a failed request or
 * write sends it back to Queued, and MarkStored can end it from either state. Another downloader
 * can do the fetching instead: it takes the queued items with TakeQueued and answers through
 * OnHostStored or Requeue. One lock guards items, queues and counters, while requests and file
 * writes run outside it, so states are tested again afterwards. Once nothing is pending, the write
 * thread syncs the file system and reports the end.
 */
#include "patch/subpackage/subpackage_download.h"

#include <array>

#include "asset/naming/asset_paths.h"
#include "core/base/log.h"
#include "patch/store/asset_store.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/threads.h"

namespace Game {
namespace {

constexpr std::chrono::milliseconds kIdleWait{300};
// Also taken after a failed request, so a thread whose requests fail at once does not spin on the
// requeued file.
constexpr std::chrono::milliseconds kPauseAfterRequest{30};
constexpr DownloadSource::Timeouts kTimeouts{.normal = 10, .slowFile = 30};
// The entries lie wherever the manifest's reader left them. While one is listed, the list asks memory for
// those a few places ahead: the entry, then its target text, then (by the hash of that text) its slot in
// the index. With tens of thousands of files, waiting for each of these in turn was most of the time.
constexpr size_t kEntryAhead = 16;
// The distances must fall in this order, as each step reads what the one before asked for: at
// place 0 that is entry 16, the text of entry 8 and the hash of entry 4.
constexpr size_t kTextAhead = 8;
constexpr size_t kHashAhead = 4;

std::string ThreadKey(int index) {
    return "SubThread" + std::to_string(index);
}

// The lock orders the changes; a reader outside it needs only the value. A sequentially consistent store
// would also stall on every entry that is not in the cache, one after the other.
void SetStatus(const SubpackageDownload::File& file, int status) {
    file.entry->status.store(status, std::memory_order_release);
}

}  // namespace

SubpackageDownload::SubpackageDownload(FileList fileList, DownloadSource source,
                                       const std::atomic<int>& tryCount, const Gate& gate, Events events)
    : mFiles(fileList ? std::move(fileList) : std::make_shared<const std::vector<File>>()),
      mSource(std::move(source)),
      mTryCount(tryCount),
      mGate(gate),
      mEvents(std::move(events)) {
    const std::vector<File>& files = *mFiles;
    // The queues and the writes keep pointers to items, so the items must not move: with this room
    // reserved, adding them never reallocates.
    mItems.reserve(files.size());
    mIndex.Reserve(files.size());
    const auto hashOf = [&](size_t place) { return Support::TextIndex::HashOf(files[place].entry->target); };
    std::array<size_t, kHashAhead> hashes{};
    // Fills the window of hashes for the first places; from then on the loop computes each hash
    // four places early.
    for (size_t place = 0; place < std::min(kHashAhead, files.size()); ++place)
        hashes[place] = hashOf(place);
    for (size_t place = 0; place < files.size(); ++place) {
        if (place + kEntryAhead < files.size()) {
            __builtin_prefetch(files[place + kEntryAhead].entry.get());
            __builtin_prefetch(files[place + kEntryAhead].local.get());
        }
        if (place + kTextAhead < files.size()) {
            __builtin_prefetch(files[place + kTextAhead].entry->target.data());
            __builtin_prefetch(files[place + kTextAhead].local->size.data());
        }
        // A ring of four: at place 5, slot 1 holds the hash computed at place 1, and is then
        // refilled with that of place 9. This comes before the duplicate test, so a skipped file
        // does not upset the window.
        size_t& ahead = hashes[place % kHashAhead];
        const size_t hash = ahead;
        if (place + kHashAhead < files.size()) {
            ahead = hashOf(place + kHashAhead);
            mIndex.Prefetch(ahead);
        }
        const File& file = files[place];
        // Of several files with one target only the first becomes an item. Items and index grow
        // together, so a place in the index is also the place in mItems.
        if (!mIndex.Insert(file.entry->target, hash).second)
            continue;
        SetStatus(file, VersionSortAsset::kPending);
        const int64_t size = AssetStore::SizeOf(*file.local);
        mQueue.push_back(&mItems.emplace_back(Item{State::Queued, size, &file}));
        mTotalSize += size;
    }
    mPending = mItems.size();
    mRemainSize = mTotalSize;
    // Started last, because it reads the items and counters at once. With an empty list nothing is
    // pending, and it goes straight on to onAllStored.
    mWriteThread = std::jthread([this](const std::stop_token& stop) { RunWrites(stop); });
}

// All threads are asked to stop before any is joined, so they wind down side by side; the joins
// come with the destruction of the members.
SubpackageDownload::~SubpackageDownload() {
    mWriteThread.request_stop();
    for (std::jthread& thread : mDownloadThreads)
        thread.request_stop();
}

// Only ever adds threads: with 8 running, a count of 10 starts indexes 8 and 9, and a count of 4
// changes nothing here. The thread list is outside the lock, so this and HasThreads belong to one
// thread.
void SubpackageDownload::StartThreads(int count) {
    for (int index = static_cast<int>(mDownloadThreads.size()); index < count; ++index)
        mDownloadThreads.emplace_back(
            [this, index](const std::stop_token& stop) { RunDownloads(index, stop); });
}

bool SubpackageDownload::HasThreads() const {
    return !mDownloadThreads.empty();
}

// To be called after a change of the gate. It wakes all, since a single woken thread might be one
// whose index is not admitted.
void SubpackageDownload::Wake() {
    const std::scoped_lock lock(mLock);
    mDownloadReady.notify_all();
}

// The item stays in mQueue as well, and PopQueued later skips the spare entry. Items that are
// busy, stored or unknown are ignored.
void SubpackageDownload::Prioritize(const std::string& target) {
    const std::scoped_lock lock(mLock);
    Item* item = Find(target);
    if (item && item->state == State::Queued && std::ranges::find(mPriority, item) == mPriority.end())
        mPriority.push_back(item);
}

size_t SubpackageDownload::PriorityCount() const {
    const std::scoped_lock lock(mLock);
    return static_cast<size_t>(
        std::ranges::count_if(mPriority, [](const Item* item) { return item->state == State::Queued; }));
}

// Empties both queues, priority first. The items become Busy, so the own threads leave them alone
// until Requeue gives them back.
std::vector<VersionAssetPtr> SubpackageDownload::TakeQueued() {
    const std::scoped_lock lock(mLock);
    std::vector<VersionAssetPtr> taken;
    taken.reserve(mQueue.size());
    while (Item* item = PopQueued()) {
        item->state = State::Busy;
        taken.push_back(Share(*item));
    }
    return taken;
}

// True means that the write is queued, not that the file is in place yet.
bool SubpackageDownload::OnHostStored(const std::string& target) {
    std::unique_lock lock(mLock);
    Item* item = Find(target);
    if (item && item->state == State::Stored) {
        // The asset loader was quicker: the host's copy must not stay beside the stored one.
        lock.unlock();
        DropHostCopy(*item->file->local);
        return false;
    }
    // A busy item whose status is no longer pending already has its write waiting; a repeated
    // report must not queue a second one.
    if (!item || item->state != State::Busy || item->file->entry->status != VersionSortAsset::kPending)
        return false;
    OnFetched(*item, Origin::Host, {});
    return true;
}

void SubpackageDownload::DropHostCopy(const std::string& target) {
    std::unique_lock lock(mLock);
    const Item* item = Find(target);
    lock.unlock();
    if (item)
        DropHostCopy(*item->file->local);
}

void SubpackageDownload::Requeue(const std::string& target) {
    const std::scoped_lock lock(mLock);
    if (Item* item = Find(target); item && item->state == State::Busy)
        Enqueue(*item);
}

// Counts the items, not the queue entries, as mQueue may hold stale or repeated ones.
size_t SubpackageDownload::QueuedCount() const {
    const std::scoped_lock lock(mLock);
    return static_cast<size_t>(
        std::ranges::count_if(mItems, [](const Item& item) { return item.state == State::Queued; }));
}

// A request under way is not cancelled: its result is dropped when the callback or the write
// thread finds the item stored.
bool SubpackageDownload::MarkStored(const std::string& target) {
    const std::scoped_lock lock(mLock);
    Item* item = Find(target);
    if (!item || item->state == State::Stored)
        return false;
    SetStored(*item);
    return true;
}

bool SubpackageDownload::Contains(const std::string& target) const {
    const std::scoped_lock lock(mLock);
    return mIndex.Contains(target);
}

bool SubpackageDownload::IsUnstored(const std::string& target) const {
    const std::scoped_lock lock(mLock);
    const auto place = mIndex.Find(target);
    return place && mItems[*place].state != State::Stored;
}

// Falls by a whole file when that is stored, not while its bytes arrive.
int64_t SubpackageDownload::RemainSize() const {
    const std::scoped_lock lock(mLock);
    return mRemainSize;
}

size_t SubpackageDownload::PendingCount() const {
    const std::scoped_lock lock(mLock);
    return mPending;
}

void SubpackageDownload::RunDownloads(int index, const std::stop_token& stop) {
    const std::string key = ThreadKey(index);
    try {
        while (Item* item = TakeDownload(index, stop)) {
            Download(*item, index, stop);
            Support::SleepUnlessStopped(stop, kPauseAfterRequest);
        }
        // Reached when nothing is pending. Each thread that ends this way calls the event on
        // itself, so it can come several times.
        if (!stop.stop_requested()) {
            if (mEvents.onThreadsDone)
                mEvents.onThreadsDone();
            Log::Info(key + " download thread end");
        }
    } catch (const std::exception& e) {
        Log::Error("{} Exception:{}", key, e.what());
    }
}

SubpackageDownload::Item* SubpackageDownload::TakeDownload(int index, const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    while (!stop.stop_requested() && mPending > 0) {
        // Pausing, yielding and lowering the thread count come from the gate, whose changes wake the
        // threads; the time-out covers a change that came between the test and the wait.
        mDownloadReady.wait_for(lock, stop, kIdleWait, [&] {
            return mPending == 0 || (MayDownload(index) && (!mPriority.empty() || !mQueue.empty()));
        });
        // The wait also ends on its time-out or a stop, so the gate has to be tested again before
        // an item is taken.
        if (!MayDownload(index))
            continue;
        // May be null although a queue was not empty: the entries left were stale, and popping
        // them keeps the next wait from returning at once.
        if (Item* item = PopQueued()) {
            item->state = State::Busy;
            return item;
        }
    }
    return nullptr;
}

// With a thread count of 3, indexes 0 to 2 may fetch and the rest idle. Requests already running
// are not affected.
bool SubpackageDownload::MayDownload(int index) const {
    return mGate.isLoading && mGate.foregroundLoads == 0 && index < mGate.threadCount;
}

void SubpackageDownload::Download(Item& item, int index, const std::stop_token& stop) {
    const auto fail = [&](const std::string& message) {
        Log::Error("下载小包资源出错, target: {}, msg: {}", item.file->entry->target, message);
        const std::scoped_lock lock(mLock);
        // The archive may have been stored by other means during the request; queueing it again
        // would fetch it twice.
        if (item.state == State::Busy)
            Enqueue(item);
    };
    try {
        const VersionAsset& local = *item.file->local;
        HttpRangeRequestInfo info = mSource.Describe(local, kTimeouts, "?version=" + local.patchVersion);
        info.args = ThreadKey(index);
        info.tryCount = mTryCount;
        // The callbacks refer to locals of this call, so they must run before Fetch returns.
        mSource.Fetch(
            std::move(info), stop,
            [&](std::optional<Support::Bytes> bytes) {
                // Without bytes the request has left the content on disk itself, and Store only
                // checks that the file is there.
                const Origin origin = bytes ? Origin::Bytes : Origin::Range;
                const std::scoped_lock lock(mLock);
                if (item.state == State::Busy)
                    OnFetched(item, origin, std::move(bytes).value_or(Support::Bytes()));
            },
            [&](const std::string& message) {
                if (!stop.stop_requested())
                    fail(message);
            });
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void SubpackageDownload::RunWrites(const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    // On a stop the wait still returns true if writes are queued; the test after Store then ends
    // the loop.
    while (mWriteReady.wait(lock, stop, [this] { return !mWrites.empty() || mPending == 0; })) {
        // Queued writes are worked off first even when nothing is pending, since a late one may
        // have a host copy to remove.
        if (mWrites.empty())
            break;
        const Write write = std::move(mWrites.front());
        mWrites.pop_front();
        if (write.item->state == State::Stored) {
            if (write.origin == Origin::Host) {
                lock.unlock();
                DropHostCopy(*write.item->file->local);
                lock.lock();
            }
            continue;  // the asset loader was quicker
        }
        lock.unlock();
        bool isStored = false;
        try {
            Store(write, stop);
            isStored = true;
        } catch (const std::exception& e) {
            Log::Error("{}:{}", FailureText(*write.item->file->local, write.origin), e.what());
        }
        lock.lock();
        if (stop.stop_requested())
            return;
        // MarkStored may have come during the write. A second SetStored would subtract the size
        // and the pending count twice.
        if (isStored && write.item->state != State::Stored) {
            SetStored(*write.item);
        } else if (!isStored && write.item->state == State::Busy) {
            Enqueue(*write.item);
            // Enqueue wakes only the own threads, so a host's file needs this event to be handed
            // out again. It runs with the lock held, and a slow handler would hold up the others.
            if (write.origin == Origin::Host && mEvents.onWriteFailed)
                mEvents.onWriteFailed();
        }
    }
    if (stop.stop_requested())
        return;
    lock.unlock();
    try {
        Support::SyncFileSystem(mSource.resRoot);
    } catch (const std::exception& e) {
        Log::Exception(e);  // the files are in place; the disk only has not confirmed them yet
    }
    if (mEvents.onAllStored)
        mEvents.onAllStored();
}

// Returning normally means the file is in place; every failure is an exception, which makes
// RunWrites queue the item again.
void SubpackageDownload::Store(const Write& write, const std::stop_token& stop) const {
    const VersionAsset& local = *write.item->file->local;
    if (write.origin == Origin::Bytes)
        AssetStore::StoreBytes(local, write.content, AssetStore::LocalPath(mSource.resRoot, local));
    else if (write.origin == Origin::Host)
        AssetStore::StoreHostFile(mSource.resRoot, local, stop);
    else if (!Support::FileExists(AssetStore::LocalPath(mSource.resRoot, local)))
        throw Support::FileError("the resumed download of {} left no file", local.path);
    // Registered only now, so that a failed store leaves no entry for a file that is not there.
    AssetPaths::AddLocalAsset(local.path, local.md5);
}

// The end of the host's file when its place is taken already: the move that had nowhere to go.
void SubpackageDownload::DropHostCopy(const VersionAsset& local) const {
    try {
        AssetStore::RemoveHostFile(mSource.resRoot, local);
    } catch (const std::exception& e) {
        Log::Error("{}:{}", FailureText(local, Origin::Host), e.what());
    }
}

// Called from catch blocks, where a further exception would escape the write thread and end the
// process.
std::string SubpackageDownload::FailureText(const VersionAsset& local, Origin origin) const {
    try {
        const std::string targetFile = AssetStore::LocalPath(mSource.resRoot, local);
        if (origin != Origin::Host)
            return "写入文件失败:" + targetFile;
        const std::string hostFile =
            Support::JoinChecked(mSource.resRoot, AssetStore::HostRelativePath(local.path));
        return fmt::format("文件重命名失败: {}=>{}", hostFile, targetFile);
    } catch (const std::exception&) {
        return "写入文件失败:" + local.path;  // a path that would leave the folder names no file there
    }
}

VersionAssetPtr SubpackageDownload::Share(const Item& item) const {
    // Points at one archive but shares ownership of the whole list, so the result stays valid
    // after this object is gone.
    return {mFiles, item.file->local.get()};
}

SubpackageDownload::Item* SubpackageDownload::Find(const std::string& target) {
    const auto place = mIndex.Find(target);
    return place ? &mItems[*place] : nullptr;
}

// Leaves the state alone: the caller holds the lock and must set Busy before releasing it.
SubpackageDownload::Item* SubpackageDownload::PopQueued() {
    for (std::deque<Item*>* queue : {&mPriority, &mQueue}) {
        while (!queue->empty()) {
            Item* item = queue->front();
            queue->pop_front();
            if (item->state == State::Queued)  // a file asked for first is still in the other queue
                return item;
        }
    }
    return nullptr;
}

// The item goes to the back and loses any priority it had, so a file that keeps failing does not
// block the others.
void SubpackageDownload::Enqueue(Item& item) {
    item.state = State::Queued;
    SetStatus(*item.file, VersionSortAsset::kPending);
    mQueue.push_back(&item);
    mDownloadReady.notify_one();
}

// Must run once per item, under the lock. The last one wakes the download threads to end and the
// write thread to finish.
void SubpackageDownload::SetStored(Item& item) {
    item.state = State::Stored;
    SetStatus(*item.file, VersionSortAsset::kWritten);
    mRemainSize -= item.size;
    --mPending;
    if (mPending == 0) {
        mDownloadReady.notify_all();
        mWriteReady.notify_all();
    }
}

// The item stays Busy and pending until its write succeeds; only the status tells that the fetch
// is over.
void SubpackageDownload::OnFetched(Item& item, Origin origin, Support::Bytes content) {
    SetStatus(*item.file, VersionSortAsset::kDownloaded);
    mWrites.push_back({&item, origin, std::move(content)});
    mWriteReady.notify_one();
}

}  // namespace Game
