#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Game {

// One pending callback. Once it is added, only the tick touches its members.
struct TimerTask {
    TimerTask(float ms, std::function<void()> action) : msec(ms), callback(std::move(action)) {}

    float msec;                      // still to wait
    std::function<void()> callback;  // empty once it has run
};

// One-shot callbacks, counted in 50 ms ticks: when ticks come late, so do the callbacks.
class TimerManager : public std::enable_shared_from_this<TimerManager> {
public:
    static constexpr float kTickMs = 50;

    // A worker thread keeps the manager that it started with: after a restart that one is disposed and
    // drops whatever it is given.
    static std::shared_ptr<TimerManager> GetInstance();

    // Any thread. The callback runs on the main thread, on the first tick that covers its delay.
    void AddTimerTask(std::shared_ptr<TimerTask> task);
    // The same for a new entry, which is returned for RemoveTask.
    std::shared_ptr<TimerTask> AddTimerTask(float ms, std::function<void()> callback);

    // Any thread. An entry that has run out in the tick under way still runs.
    void RemoveTask(const std::shared_ptr<TimerTask>& task);

    // Main thread. A callback that throws an exception is logged and the others still run. Anything else
    // that it throws passes on, and the entries that had yet to run wait for the next tick.
    void OnTick();

    // No entry of this manager runs any more, even in the tick under way. The next GetInstance makes a
    // fresh manager.
    void Dispose();

private:
    bool IsDisposed();
    // Ahead of the entries that are waiting.
    void HandBack(std::vector<std::shared_ptr<TimerTask>> tasks);

    std::mutex mLock;
    std::vector<std::shared_ptr<TimerTask>> mTaskList;
    bool mIsDisposed = false;
};

}  // namespace Game
