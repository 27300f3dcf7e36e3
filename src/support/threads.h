#pragma once

#include <chrono>
#include <stop_token>

namespace Support {

// Sleeps in real time. Returns false, at once, when a stop is requested.
bool SleepUnlessStopped(const std::stop_token& stop, std::chrono::milliseconds duration);

}  // namespace Support
