#pragma once

#include <atomic>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

namespace Game {

// A named thread that ends by request. What its work throws is logged. The destructor requests the stop
// and waits, so it must not run on the thread itself.
class WorkerThread {
public:
    WorkerThread(std::string name, std::function<void(const std::stop_token&)> work);

    const std::string& Name() const { return mName; }
    // Once this is false, all that the work wrote may be read.
    bool IsAlive() const { return mIsAlive; }
    void RequestStop() { mStop.request_stop(); }

    ~WorkerThread() { RequestStop(); }

private:
    std::string mName;
    std::atomic<bool> mIsAlive{true};
    std::stop_source mStop;
    std::jthread mThread;
};

namespace ThreadUtils {

// Any thread. Logs the name of a live thread and asks it to stop, without waiting. Others are ignored.
void TryAbort(WorkerThread* thread);

}  // namespace ThreadUtils

}  // namespace Game
