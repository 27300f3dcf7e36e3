#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Game {

// Threads that share out a tree folder by folder. Destroying the object stops them, without the end call.
class ScanWorkers {
public:
    static constexpr int kMaxThreads = 10;

    // Called once, on a worker.
    using End = std::function<void(std::vector<std::string> names, std::optional<std::string> failure)>;

    // With `stopOnError` the first folder that cannot be read ends the scan; otherwise it is only logged.
    ScanWorkers(std::string root, int threadCount, bool stopOnError, End onEnd);

private:
    void Run(const std::stop_token& stop);

    const bool mStopOnError;
    const End mOnEnd;

    std::mutex mLock;  // guards the four below
    std::deque<std::string> mFolders;
    std::vector<std::string> mNames;
    int mBusyCount = 0;
    bool mHasEnded = false;
    std::condition_variable_any mChanged;

    std::vector<std::jthread> mThreads;  // last, so that they end first
};

}  // namespace Game
