/*
 * Prints each log message and then passes it to two lists of listeners. WriteLog is the path of
 * every message: it drops what is switched off, prints under the output lock, and calls the main
 * listeners, then the threaded ones. LogException turns an exception into such a message, and a
 * listener's own exception comes back the same way. A flag for each thread stops that from going
 * round in circles.
 */
#include "engine/runtime/engine_log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "support/error.h"

namespace Engine {
namespace {

using LogEvent = Support::Event<const std::string&, const std::string&, LogType>;

struct LogState {
    std::atomic<bool> enabled = true;
    std::mutex outputMutex;
    std::function<void(std::string_view)> output;
    LogEvent mainListeners;
    std::recursive_mutex threadedMutex;  // a listener may remove itself
    LogEvent threadedListeners;
};

// Never destroyed: destructors of static variables may log.
LogState& State() {
    static auto* const sState = new LogState;
    return *sState;
}

const std::thread::id sMainThread = std::this_thread::get_id();
thread_local bool sInListener = false;

// Trailing line breaks are cut, so a message always ends in exactly one: "a\n\n" with the trace
// "t" is printed as "a", then "t".
void Print(std::string_view message, std::string_view stackTrace) {
    while (message.ends_with('\n') || message.ends_with('\r'))
        message.remove_suffix(1);
    const std::string line = fmt::format("{}{}{}\n", message, stackTrace.empty() ? "" : "\n", stackTrace);

    // Held through the call, so lines from two threads do not mix. The output function must not
    // log or call RedirectLog, as this mutex is not recursive.
    const std::scoped_lock lock(State().outputMutex);
    if (State().output) {
        State().output(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
}

// The exception stops here and does not reach the event that is calling the listeners.
LogListener WithGuard(LogListener listener) {
    return
        [listener = std::move(listener)](const std::string& message, const std::string& trace, LogType type) {
            Guarded([&] { listener(message, trace, type); });
        };
}

}  // namespace

void WriteLog(LogType type, std::string_view message, std::string_view stackTrace) {
    if (!IsLogEnabled() && type != LogType::Exception)
        return;
    // LogException may already have put the trace at the end of the message; it is not printed
    // twice.
    Print(message, message.ends_with(stackTrace) ? "" : stackTrace);
    if (sInListener)
        return;

    sInListener = true;
    const Support::ScopeExit leave([] { sInListener = false; });
    const std::string text(message), trace(stackTrace);
    if (IsMainThread())
        State().mainListeners.Invoke(text, trace, type);
    // Removing a threaded listener takes this lock too, and so waits until a call on another
    // thread has ended.
    const std::scoped_lock lock(State().threadedMutex);
    State().threadedListeners.Invoke(text, trace, type);
}

void LogException(const std::exception& error) {
    std::string message = Support::NameOf(error) + ": " + error.what();
    const std::string trace = Support::StackTraceOf(error);
    // A traceback in the message is how crash reporters know a script error.
    if (trace.starts_with("stack traceback:"))
        (message += '\n') += trace;
    WriteLog(LogType::Exception, message, trace);
}

void SetLogEnabled(bool enabled) {
    State().enabled = enabled;
}

bool IsLogEnabled() {
    return State().enabled;
}

void RedirectLog(std::function<void(std::string_view)> output) {
    const std::scoped_lock lock(State().outputMutex);
    State().output = std::move(output);
}

Support::ListenerId AddLogListener(LogListener listener) {
    return State().mainListeners.Add(WithGuard(std::move(listener)));
}

void RemoveLogListener(Support::ListenerId id) {
    State().mainListeners.Remove(id);
}

Support::ListenerId AddThreadedLogListener(LogListener listener) {
    const std::scoped_lock lock(State().threadedMutex);
    return State().threadedListeners.Add(WithGuard(std::move(listener)));
}

void RemoveThreadedLogListener(Support::ListenerId id) {
    const std::scoped_lock lock(State().threadedMutex);
    State().threadedListeners.Remove(id);
}

bool IsMainThread() {
    return std::this_thread::get_id() == sMainThread;
}

}  // namespace Engine
