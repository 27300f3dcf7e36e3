#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace App {

// Makes every quit end the process, whatever the main thread does. From the first quit request on (a signal,
// the window, a script, the time limit) the main thread has a grace time to end its frame, shut the client
// down and destroy the watch. Meanwhile the watch interrupts the running script now and then, for a script
// may have caught the interrupt or started after the signal. Once the grace time is over it logs an Error
// line and ends the process at once, with the status of the limit: the main thread is stuck outside the
// scripts, and only this can end it. Nothing is left half written, since files that must survive are
// replaced whole.
class QuitWatch {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kGrace{5000};
    static constexpr std::chrono::milliseconds kInterruptEvery{1000};

    // Any thread, also a signal handler's: makes the running script fail, as a quit signal does.
    using Interrupt = void (*)();

    // `limitSeconds` counts real time from now, so that it runs out even when no frame ends; it then
    // requests the quit and interrupts. Construct it on the main thread, before anything that may get stuck.
    QuitWatch(std::optional<double> limitSeconds, Interrupt interrupt);
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;
    // Stops the watch; call it once the client is gone.
    ~QuitWatch() = default;

    // Whether the limit ran out before any other quit.
    bool HasRunOut() const { return mHasRunOut; }

private:
    void Watch(const std::stop_token& stop, std::optional<Clock::time_point> deadline);
    bool WaitForQuit(const std::stop_token& stop, std::optional<Clock::time_point> deadline);

    Interrupt mInterrupt;
    std::atomic<bool> mHasRunOut = false;
    std::jthread mThread;  // last, so that it starts with everything else in place
};

}  // namespace App
