#pragma once

// The engine's log: standard output, and an event for each message. Any thread, with or without a runtime.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "support/event.h"

namespace Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

void WriteLog(LogType type, std::string_view message, std::string_view stackTrace = {});

inline void LogInfo(std::string_view message) {
    WriteLog(LogType::Log, message);
}
inline void LogWarning(std::string_view message) {
    WriteLog(LogType::Warning, message);
}
inline void LogError(std::string_view message) {
    WriteLog(LogType::Error, message);
}
// The message is "Name: what", with the error's stack trace beside it.
void LogException(const std::exception& error);

// Switched off, the log drops everything but exceptions.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();

// Where the lines go in place of standard output. An empty function restores that.
void RedirectLog(std::function<void(std::string_view line)> output);

// What a listener logs, or throws, is printed but raises no further event.
using LogListener =
    std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

// Hears the main thread's messages. Add and remove it on the main thread.
Support::ListenerId AddLogListener(LogListener listener);
void RemoveLogListener(Support::ListenerId id);

// Hears every message, on the thread that logged it, one at a time. Once removed, it is not running.
Support::ListenerId AddThreadedLogListener(LogListener listener);
void RemoveThreadedLogListener(Support::ListenerId id);

// Runs `action`, and logs an exception instead of passing it on. False when there was one.
template <class F>
bool Guarded(F&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        LogException(error);
        return false;
    }
}

// The thread that started the process, on which the frames run.
bool IsMainThread();

}  // namespace Engine
