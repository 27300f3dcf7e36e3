/*
 * Waits on a condition that never comes true, so that only a stop request or the elapsed time ends
 * it.
 */
#include "support/threads.h"

#include <condition_variable>
#include <mutex>

namespace Support {

bool SleepUnlessStopped(const std::stop_token& stop, std::chrono::milliseconds duration) {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    never.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

}  // namespace Support
