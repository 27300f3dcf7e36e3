#include "core/base/timer_manager.h"

#include <algorithm>
#include <utility>

#include "core/base/log.h"

namespace Game {
namespace {

std::mutex sInstanceLock;
std::shared_ptr<TimerManager> sInstance;

}  // namespace

std::shared_ptr<TimerManager> TimerManager::GetInstance() {
    std::lock_guard lock(sInstanceLock);
    if (!sInstance)
        sInstance = std::make_shared<TimerManager>();
    return sInstance;
}

void TimerManager::AddTimerTask(std::shared_ptr<TimerTask> task) {
    std::lock_guard lock(mLock);
    if (task && !mIsDisposed)
        mTaskList.push_back(std::move(task));
}

std::shared_ptr<TimerTask> TimerManager::AddTimerTask(float ms, std::function<void()> callback) {
    auto task = std::make_shared<TimerTask>(ms, std::move(callback));
    AddTimerTask(task);
    return task;
}

void TimerManager::RemoveTask(const std::shared_ptr<TimerTask>& task) {
    std::lock_guard lock(mLock);
    if (auto found = std::ranges::find(mTaskList, task); found != mTaskList.end())
        mTaskList.erase(found);
}

void TimerManager::OnTick() {
    auto self = weak_from_this().lock();  // a callback may dispose the manager
    std::vector<std::shared_ptr<TimerTask>> expired;
    {
        // One walk under the lock, so that another thread's removal cannot shift the entries under it.
        std::lock_guard lock(mLock);
        for (auto& task : mTaskList) {
            task->msec -= kTickMs;
            if (task->msec <= 0)
                expired.push_back(std::move(task));
        }
        std::erase(mTaskList, nullptr);
    }
    for (const auto& task : expired) {
        if (IsDisposed())
            return;
        try {
            if (auto callback = std::exchange(task->callback, nullptr))
                callback();
        } catch (const std::exception& e) {
            Log::Error("TimerManager调整失败, error: {}", e.what());
        }
    }
}

void TimerManager::Dispose() {
    // Both are released outside the locks: what a callback holds may use timers when it is destroyed.
    std::shared_ptr<TimerManager> self;
    std::vector<std::shared_ptr<TimerTask>> dropped;
    std::scoped_lock lock(sInstanceLock, mLock);
    if (sInstance.get() == this)
        self.swap(sInstance);
    dropped.swap(mTaskList);
    mIsDisposed = true;
}

bool TimerManager::IsDisposed() {
    std::lock_guard lock(mLock);
    return mIsDisposed;
}

}  // namespace Game
