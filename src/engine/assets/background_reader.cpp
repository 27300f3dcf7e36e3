/*
 * Runs queued work on one thread and its callbacks on the main thread. Both queues keep the same
 * order, so the thread only counts what it has done, and Finish takes that many callbacks from the
 * front.
 */
#include "engine/assets/background_reader.h"

#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"

namespace Engine {

namespace {

constexpr std::string_view kStep = "FinishArchiveReads";

}  // namespace

// The thread is the last member, so it starts after the lock and the queues exist and is joined
// before they go.
BackgroundReader::BackgroundReader() : mThread([this](const std::stop_token& stop) { Work(stop); }) {
    Runtime::Get().Loop.Add(Phase::Input, kStep, [this] { Finish(); });
}

BackgroundReader::~BackgroundReader() {
    if (Runtime* runtime = Runtime::TryGet())
        runtime->Loop.Remove(Phase::Input, kStep);
}

BackgroundReader& BackgroundReader::Get() {
    return Runtime::Get().Service<BackgroundReader>();
}

void BackgroundReader::Add(Support::Action work, Support::Action finish) {
    mFinishes.push_back(std::move(finish));
    const std::scoped_lock lock(mLock);
    mWork.push_back(std::move(work));
    mWakeUp.notify_one();
}

void BackgroundReader::Work(const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    while (mWakeUp.wait(lock, stop, [this] { return !mWork.empty(); }) && !stop.stop_requested()) {
        Support::Action work = std::move(mWork.front());
        mWork.pop_front();
        // Add and Finish can take the lock while the work runs.
        lock.unlock();
        Support::RunOnce(work);
        lock.lock();
        ++mDoneCount;
    }
}

void BackgroundReader::Finish() {
    std::unique_lock lock(mLock);
    std::size_t count = std::exchange(mDoneCount, 0);
    lock.unlock();
    for (; count > 0; --count) {
        const Support::Action finish = std::move(mFinishes.front());
        // Removed before the call, since a callback may queue more work.
        mFinishes.pop_front();
        Guarded(finish);
    }
}

}  // namespace Engine
