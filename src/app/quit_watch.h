#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace App {

// Makes every quit end the process, whatever the main thread does. A quit signal and the time limit interrupt
// the running script at once, from the watch's thread: a signal handler can only raise a flag, and the main
// thread, deep in a script, may never come to look at it. From the first quit request on (also the window's
// and a script's) the main thread has a grace time to end its frame, shut the client down and destroy the
// watch. Meanwhile the watch interrupts the running script each second, since one may have begun after the
// quit. Once the grace time is over, the main thread is stuck where no interrupt reaches: the watch logs an
// Error line and ends the process at once with the status of the limit. Nothing is left half written, since
// files that must survive are replaced whole.
class QuitWatch {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kGrace{5000};
    static constexpr std::chrono::milliseconds kInterruptEvery{1000};

    // `limitSeconds` counts real time from now, so that it runs out even when no frame ends. One at a time,
    // made on the main thread before any other thread. It takes SIGINT and SIGTERM as quits, on its own
    // thread: the main thread and the threads that start later block them, so that no system call there ends
    // early, and a sanitizer that holds a handler back until its thread calls into the system cannot hold it
    // for good behind a script that never does.
    explicit QuitWatch(std::optional<double> limitSeconds);
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;
    // Stops the watch: destroy it once the client is gone.
    ~QuitWatch() = default;

    // Whether the limit ran out before any other quit.
    bool HasRunOut() const { return mHasRunOut; }

private:
    static void QuitAndInterrupt();
    void Watch(const std::stop_token& stop, std::optional<Clock::time_point> deadline);
    bool WaitForQuit(const std::stop_token& stop, std::optional<Clock::time_point> deadline);

    static inline std::atomic<bool> sInterruptAsked = false;
    std::atomic<bool> mHasRunOut = false;
    std::jthread mThread;
};

}  // namespace App
