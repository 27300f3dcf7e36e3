#pragma once

#include <atomic>

#include "diagnostics/crash_reporter/crash_report.h"
#include "support/event.h"

namespace Diagnostics {

// Listens to the engine's log and to unhandled exceptions, and makes reports of them on whichever thread
// they happen. It is started and stopped on the main thread.
class CrashListener {
public:
    using Sink = std::function<void(const CrashReport&)>;

    explicit CrashListener(Sink sink) : mSink(std::move(sink)) {}
    ~CrashListener() { Dispose(); }

    void Init();
    // Once it has returned, the sink is not running.
    void Dispose();
    // The lowest level that is reported.
    void SetAutoReportLevel(LogLevel level) { mReportLevel = level; }

private:
    void HandleLog(LogLevel level, const std::string& message, const std::string& stackTrace);
    void ReportException(CrashReport report);

    const Sink mSink;
    std::atomic<LogLevel> mReportLevel = LogLevel::Exception;
    Support::ListenerId mLogHook = 0;
    Support::ListenerId mExceptionHook = 0;
};

}  // namespace Diagnostics
