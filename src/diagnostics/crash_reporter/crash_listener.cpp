/*
 * Turns engine log messages and unhandled exceptions into crash reports and hands them to the
 * sink. Log messages pass through HandleLog, which filters them by level and has them parsed.
 * Exceptions skip that filter. Both paths meet in ReportException, which fills in a missing stack
 * and cleans it before the sink runs.
 */
#include "diagnostics/crash_reporter/crash_listener.h"

#include <execinfo.h>

#include "diagnostics/crash_reporter/wobrix_log.h"
#include "engine/runtime/unhandled_exception.h"
#include "support/error.h"
#include "support/paths.h"
#include "support/text.h"

namespace Diagnostics {
namespace {

// HandleLog compares levels by order, so the engine's types are mapped to the reporter's scale. An
// unknown type becomes Log, which is not reported.
LogLevel LevelOf(Engine::LogType type) {
    switch (type) {
    case Engine::LogType::Error:
        return LogLevel::Error;
    case Engine::LogType::Assert:
        return LogLevel::Assert;
    case Engine::LogType::Warning:
        return LogLevel::Warring;
    case Engine::LogType::Exception:
        return LogLevel::Exception;
    default:
        return LogLevel::Log;
    }
}

// Each frame as a file and an offset in it, which a debugger turns into a line of source.
std::string CurrentStack() {
    std::array<void*, 32> frames;
    const int count = backtrace(frames.data(), frames.size());
    // backtrace_symbols returns one allocated block for the pointers and their texts, so a single
    // free releases it. On failure it is null, and the loop's test then leaves the stack empty.
    const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames.data(), count),
                                                             std::free);
    std::string stack;
    for (int i = 0; names && i < count; ++i)
        (stack += Support::FileNameOf(names.get()[i])) += '\n';
    return stack;
}

}  // namespace

void CrashListener::Init() {
    // Removes the hooks of an earlier Init, which would otherwise report the same event twice.
    Dispose();
    mLogHook = Engine::AddThreadedLogListener(
        [this](const std::string& message, const std::string& stackTrace, Engine::LogType type) {
            HandleLog(LevelOf(type), message, stackTrace);
        });
    mExceptionHook = Engine::AddUnhandledExceptionListener([this](const std::exception& error) {
        ReportException({Support::NameOf(error), error.what(), Support::StackTraceOf(error)});
    });
}

void CrashListener::Dispose() {
    Engine::RemoveThreadedLogListener(std::exchange(mLogHook, 0));
    Engine::RemoveUnhandledExceptionListener(std::exchange(mExceptionHook, 0));
}

void CrashListener::HandleLog(LogLevel level, const std::string& message, const std::string& stackTrace) {
    // The tag test comes before the level test, because the refusal below writes a tagged log line
    // itself.
    if (level == LogLevel::Log || Support::Contains(message, WobrixLog::kLogTag))
        return;
    // At the starting level Exception (5), an Error (4) is only logged; once the level is set to
    // Error, both are reported.
    if (level < mReportLevel)
        WobrixLog::Log(fmt::format("Not report exception for level : {}", NameOf(level)));
    else
        ReportException(ParseLogMessage(level, message, stackTrace));
}

void CrashListener::ReportException(CrashReport report) {
    if (report.stack.empty())
        report.stack = CurrentStack();
    // The placeholder matters because Wobrix::ReportCustomError ignores a report whose stack is
    // empty.
    report.stack = report.stack.empty() ? "Empty" : CleanStack(report.stack);
    mSink(report);
}

}  // namespace Diagnostics
