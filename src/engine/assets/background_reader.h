#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "support/event.h"

namespace Engine {

// The thread on which archives are read and decoded, so that no frame waits for the disk. A service of the
// runtime; what is unfinished when that ends is dropped.
class BackgroundReader {
public:
    BackgroundReader();
    ~BackgroundReader();

    // `work` runs on the thread and so must hold no Ref. `finish` gets its result or its exception on the
    // main thread, early in a later frame, in the order of the calls.
    template <class Result>
    static void Run(std::function<Result()> work, std::function<void(std::future<Result>&)> finish) {
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        auto result = std::make_shared<std::future<Result>>(task->get_future());
        Get().Add([task] { (*task)(); }, [result, finish = std::move(finish)] { finish(*result); });
    }

private:
    static BackgroundReader& Get();

    void Add(Support::Action work, Support::Action finish);
    void Work(const std::stop_token& stop);
    void Finish();

    std::mutex mLock;
    std::condition_variable_any mWakeUp;
    std::deque<Support::Action> mWork;      // under the lock
    std::size_t mDoneCount = 0;             // under the lock
    std::deque<Support::Action> mFinishes;  // the main thread's
    std::jthread mThread;
};

}  // namespace Engine
