#pragma once

#include <fmt/core.h>

// The monitor's own log: silent until ShowLog, then on for the rest of the process. Main thread only.
namespace Diagnostics::ProfilerLog {

inline constexpr std::string_view kLogTag = "[Engine Profiler] ";

void ShowLog();
void Write(fmt::string_view format, fmt::format_args args);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    Write(format, fmt::make_format_args(args...));
}

}  // namespace Diagnostics::ProfilerLog
