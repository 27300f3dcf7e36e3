#include "app/quit_watch.h"

#include <cstdio>
#include <cstdlib>

#include "app/command.h"
#include "core/base/log.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "support/threads.h"

namespace App {
namespace {

// A signal handler can only raise a flag, so the watch looks at it this often.
constexpr std::chrono::milliseconds kPoll{20};
static_assert(QuitWatch::kGrace % QuitWatch::kInterruptEvery == std::chrono::milliseconds());

std::optional<QuitWatch::Clock::time_point> DeadlineOf(std::optional<double> limitSeconds) {
    if (!limitSeconds)
        return std::nullopt;
    return QuitWatch::Clock::now() + std::chrono::duration_cast<QuitWatch::Clock::duration>(
                                         std::chrono::duration<double>(*limitSeconds));
}

}  // namespace

QuitWatch::QuitWatch(std::optional<double> limitSeconds, Interrupt interrupt)
    : mInterrupt(interrupt),
      mThread([this, deadline = DeadlineOf(limitSeconds)](const std::stop_token& stop) {
          Watch(stop, deadline);
      }) {}

bool QuitWatch::WaitForQuit(const std::stop_token& stop, std::optional<Clock::time_point> deadline) {
    while (!Engine::Runtime::IsQuitting()) {
        if (deadline && Clock::now() >= *deadline) {
            mHasRunOut = true;
            Engine::Runtime::Quit();
            mInterrupt();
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
        for (auto waited = kInterruptEvery;; waited += kInterruptEvery) {
            if (!Support::SleepUnlessStopped(stop, kInterruptEvery))
                return;
            if (waited == kGrace)
                break;
            mInterrupt();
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
