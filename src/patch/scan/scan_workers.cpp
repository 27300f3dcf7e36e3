/*
 * Walks a directory tree with several threads that take folders from one shared queue and put the
 * subfolders they find back into it. Names pile up in a shared list until the queue is empty and
 * no thread is busy, or until a failure ends the scan; the thread that notices hands the list to
 * the end callback.
 */
#include "patch/scan/scan_workers.h"

#include <algorithm>

#include "core/base/log.h"
#include "patch/scan/directory_walk.h"

namespace Game {

ScanWorkers::ScanWorkers(std::string root, int threadCount, bool stopOnError, End onEnd)
    : mStopOnError(stopOnError), mOnEnd(std::move(onEnd)), mFolders{std::move(root)} {
    // A count of 0 still gives one thread, and 25 gives ten.
    for (int i = 0; i < std::clamp(threadCount, 1, kMaxThreads); ++i)
        mThreads.emplace_back([this, i](const std::stop_token& stop) {
            Run(stop);
            Log::Info("[ThreadScanHandler.ThreadData] Cancel task, task: ThreadScanHandler+ThreadData_{}", i);
        });
}

void ScanWorkers::Run(const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    while (mChanged.wait(lock, stop, [this] { return mHasEnded || !mFolders.empty(); })) {
        if (mHasEnded || stop.stop_requested())
            return;
        DirectoryWalk walk(std::move(mFolders.front()), false);
        mFolders.pop_front();
        ++mBusyCount;
        lock.unlock();

        std::vector<std::string> names;
        std::optional<std::string> failure;
        try {
            walk.Step(names);
        } catch (const std::exception& e) {
            if (mStopOnError)
                failure = e.what();
            else
                Log::Exception(e);
        }

        lock.lock();
        --mBusyCount;
        std::ranges::move(names, std::back_inserter(mNames));
        std::ranges::move(walk.TakeFolders(), std::back_inserter(mFolders));
        // An empty queue is not enough: a busy thread may still bring subfolders.
        if (!mHasEnded && (failure || (mFolders.empty() && mBusyCount == 0))) {
            mHasEnded = true;
            // Runs under mLock on a thread that the destructor joins, so the callback must not
            // destroy this object.
            mOnEnd(std::exchange(mNames, {}), std::move(failure));
        }
        mChanged.notify_all();
    }
}

}  // namespace Game
