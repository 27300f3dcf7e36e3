#include "core/base/timer_manager.h"

#include <algorithm>
#include <utility>

#include "core/base/log.h"
#include "support/error.h"
#include "support/event.h"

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
    std::size_t next = 0;
    // What is not an exception, such as a script error unwinding to its protected call, must pass on
    // untouched. The entries that had yet to run then wait for the next tick instead of being lost.
    const Support::ScopeExit handBack([&] {
        if (next < expired.size())
            HandBack({expired.begin() + static_cast<std::ptrdiff_t>(next), expired.end()});
    });
    while (next < expired.size()) {
        if (IsDisposed())
            return;
        const std::shared_ptr<TimerTask> task = std::move(expired[next++]);
        try {
            if (auto callback = std::exchange(task->callback, nullptr))
                callback();
        } catch (const std::exception& error) {
            Log::Error("TimerManager调整失败, error: {}", Support::Describe(error));
        }
    }
}

void TimerManager::HandBack(std::vector<std::shared_ptr<TimerTask>> tasks) {
    std::lock_guard lock(mLock);
    if (!mIsDisposed)
        mTaskList.insert(mTaskList.begin(), std::make_move_iterator(tasks.begin()),
                         std::make_move_iterator(tasks.end()));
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
