/*
 * Filters log lines by one shared atomic threshold and sends them to standard output or the
 * engine's log. Every level ends in Write, which does the filtering, the prefix and the routing.
 */
#include "core/base/log.h"

#include <array>
#include <cstdio>

#include "engine/runtime/engine_log.h"
#include "support/error.h"

namespace Game {
namespace {

std::atomic<int> sLogLevel{static_cast<int>(Log::LogLevel::Debug)};

bool IsWritten(Log::LogLevel level) {
    // Relaxed order is enough, since the threshold stands alone and no other data is published
    // through it.
    return static_cast<int>(level) >= sLogLevel.load(std::memory_order_relaxed);
}

}  // namespace

void Log::Exception(const std::exception& e) {
    Write(LogLevel::Exception,
          fmt::format("Message: {}\nStackTrace: {}", e.what(), Support::StackTraceOf(e)));
}

void Log::SetLev(int lev) {
    // With 3, Debug and Warn are dropped; with 6, which is Close, every level is.
    sLogLevel = lev;
}

void Log::Write(LogLevel level, std::string_view log) {
    constexpr std::array kNames{"Debug", "Warn", "Info", "Error", "Exception"};
    if (!IsWritten(level))
        return;
    // Levels start at 1, hence the subtraction: Info is 3 and takes kNames[2].
    std::string line = fmt::format("[{}] {}\r\n", kNames.at(static_cast<size_t>(level) - 1), log);
    if (printWay) {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    } else if (level == LogLevel::Exception) {
        Engine::LogException(Support::Error(line));
    } else if (level == LogLevel::Error) {
        Engine::LogError(line);
    } else if (level == LogLevel::Warn) {
        Engine::LogWarning(line);
    } else {
        Engine::LogInfo(line);
    }
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
    // Tested before Write tests it again, so that a dropped line costs no formatting.
    if (IsWritten(level))
        Write(level, fmt::vformat(format, args));
}

}  // namespace Game
