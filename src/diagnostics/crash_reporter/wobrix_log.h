#pragma once

#include <string>

#include "engine/runtime/engine_log.h"

// The reporter's own log, for those who debug it. A message that holds its tag is never reported.
namespace Diagnostics::WobrixLog {

inline constexpr std::string_view kLogTag = "[Engine Reporter] ";
inline constexpr bool kIsDebug = false;

inline void Log(std::string_view line) {
    if (kIsDebug)
        Engine::LogInfo(std::string(kLogTag) += line);
}

}  // namespace Diagnostics::WobrixLog
