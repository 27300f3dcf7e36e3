#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Game {

// A watchdog that the scripts start and feed. When their frame number stands still for a whole period, it
// writes their last trace lines to ThreadDeadRecord.txt in the data folder, and ends.
class MainThreadDeadCheck {
public:
    static constexpr int kMaxFuncTraceCount = 1000;
    static constexpr std::chrono::milliseconds kPeriod{6000};

    // Main thread. Replaces an earlier record, and throws when it cannot. Does nothing after an earlier
    // Start, even one whose thread has ended, until Abort.
    static void Start(std::chrono::milliseconds period = kPeriod);
    // Main thread; returns at once. A quit and a soft restart do it too.
    static void Abort();

    // Any thread. A missing text takes a slot but no line of the record.
    static void AddFuncTrace(std::optional<std::string> traceStr);
    static void SetCurFrameCount(int frameCount);
};

}  // namespace Game
