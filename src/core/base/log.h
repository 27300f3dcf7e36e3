#pragma once

#include <atomic>
#include <exception>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace Game {

// The client's levelled log, for native code on any thread and for scripts. Each level takes a finished
// text, which is never read as a format, or a {fmt} format with its arguments.
class Log {
public:
    // The order is numeric and nothing else: Info ranks above Warn. Close is only a threshold.
    enum class LogLevel { Debug = 1, Warn, Info, Error, Exception, Close };

    static void Debug(std::string_view log) { Write(LogLevel::Debug, log); }
    static void Warn(std::string_view log) { Write(LogLevel::Warn, log); }
    static void Info(std::string_view log) { Write(LogLevel::Info, log); }
    static void Error(std::string_view log) { Write(LogLevel::Error, log); }
    static void Exception(const std::exception& e);

    template <class First, class... Rest>
    static void Debug(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Format(LogLevel::Debug, format, fmt::make_format_args(first, rest...));
    }
    template <class First, class... Rest>
    static void Warn(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Format(LogLevel::Warn, format, fmt::make_format_args(first, rest...));
    }
    template <class First, class... Rest>
    static void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Format(LogLevel::Info, format, fmt::make_format_args(first, rest...));
    }
    template <class First, class... Rest>
    static void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Format(LogLevel::Error, format, fmt::make_format_args(first, rest...));
    }

    // Levels below `lev` are dropped. Any number is accepted.
    static void SetLev(int lev);

    // True: lines go straight to standard output instead of the engine's log.
    static inline std::atomic<bool> printWay{false};

private:
    static void Write(LogLevel level, std::string_view log);
    static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace Game
