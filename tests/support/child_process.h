#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace Testing {

// A real program, with its standard output and error collected as one text. It does not outlive this
// object, nor the test's process.
class ChildProcess {
public:
    using Seconds = std::chrono::duration<double>;
    // Only a test that is about to fail waits this long.
    static constexpr Seconds kPatience{90};

    // `command` starts with the program, which is looked up on PATH when it has no slash. `environment`
    // holds NAME=VALUE entries to add. Throws when the program cannot be started.
    explicit ChildProcess(std::vector<std::string> command, std::vector<std::string> environment = {});
    ~ChildProcess();

    // Waits for a line that holds `text`, after the line that the last wait found. None when the program
    // ends first or the time is up.
    std::optional<std::string> WaitForLine(std::string_view text, Seconds limit = kPatience);
    // Waits for the end. The exit status, or 128 plus the signal that ended it; -1 when the time is up.
    int Wait(Seconds limit = kPatience);
    void Signal(int signal);
    // Signal, then Wait.
    int Stop(int signal);

    std::string Output() const;
    // How many lines so far hold `text`.
    int Count(std::string_view text) const;
    pid_t Id() const { return mId; }
    // User and system time so far, in seconds. Only while it runs.
    double CpuSeconds() const;
    // The most memory that the program has held so far, in bytes: its own, not what it shared with this
    // process before it started. Only while it runs.
    long PeakMemory() const;

private:
    void Collect(int pipe);

    pid_t mId = -1;
    mutable std::mutex mLock;
    std::condition_variable mChanged;
    std::string mOutput;
    std::size_t mSearchFrom = 0;
    std::optional<int> mStatus;
    std::jthread mCollector;
};

}  // namespace Testing
