#include "app/quit_watch.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <pthread.h>

#include "app/command.h"
#include "binding/state.h"
#include "core/base/log.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "support/threads.h"

namespace App {
namespace {

// A signal handler can only raise a flag, so the watch looks at the flags this often.
constexpr std::chrono::milliseconds kPoll{20};
constexpr std::array kQuitSignals{SIGINT, SIGTERM};

std::optional<QuitWatch::Clock::time_point> DeadlineOf(std::optional<double> limitSeconds) {
    if (!limitSeconds)
        return std::nullopt;
    return QuitWatch::Clock::now() + std::chrono::duration_cast<QuitWatch::Clock::duration>(
                                         std::chrono::duration<double>(*limitSeconds));
}

}  // namespace

void QuitWatch::QuitAndInterrupt() {
    Engine::Runtime::Quit();
    sInterruptAsked = true;
}

QuitWatch::QuitWatch(std::optional<double> limitSeconds) {
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (const int signal : kQuitSignals) {
        std::signal(signal, [](int) { QuitAndInterrupt(); });
        sigaddset(&quitSignals, signal);
    }
    // The thread keeps the signals that its creator takes; its creator then stops taking them.
    mThread = std::jthread(
        [this, deadline = DeadlineOf(limitSeconds)](const std::stop_token& stop) { Watch(stop, deadline); });
    pthread_sigmask(SIG_BLOCK, &quitSignals, nullptr);
}

bool QuitWatch::WaitForQuit(const std::stop_token& stop, std::optional<Clock::time_point> deadline) {
    while (!Engine::Runtime::IsQuitting()) {
        if (deadline && Clock::now() >= *deadline) {
            mHasRunOut = true;
            QuitAndInterrupt();
            return true;
        }
        if (!Support::SleepUnlessStopped(stop, kPoll))
            return false;
    }
    return true;
}

void QuitWatch::Watch(const std::stop_token& stop, std::optional<Clock::time_point> deadline) {
    try {
        if (!WaitForQuit(stop, deadline))
            return;
        const Clock::time_point end = Clock::now() + kGrace;
        // A quit from the window or a script lets the script that runs go on for a while: it may be the
        // one that is quitting.
        for (Clock::time_point next = Clock::now() + kInterruptEvery; Clock::now() < end;) {
            if (sInterruptAsked.exchange(false) || Clock::now() >= next) {
                Binding::State::InterruptScript();
                next = Clock::now() + kInterruptEvery;
            }
            if (!Support::SleepUnlessStopped(stop, kPoll))
                return;
        }
        Game::Log::Error(
            "The main thread has not come to an end {} s after the quit; the process ends without it",
            std::chrono::duration<double>(kGrace).count());
        std::fflush(stdout);
        std::_Exit(kOutOfTime);
    } catch (const std::exception& error) {
        Engine::LogException(error);
    }
}

}  // namespace App
