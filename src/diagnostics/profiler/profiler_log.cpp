/*
 * Drops every message until ShowLog sets the flag; from then on Write formats each one and logs it
 * behind the tag.
 */
#include "diagnostics/profiler/profiler_log.h"

#include "engine/runtime/engine_log.h"

namespace Diagnostics::ProfilerLog {
namespace {

bool sIsLog = false;

}  // namespace

void ShowLog() {
    sIsLog = true;
}

void Write(fmt::string_view format, fmt::format_args args) {
    if (sIsLog)
        Engine::LogInfo(std::string(kLogTag) + fmt::vformat(format, args));
}

}  // namespace Diagnostics::ProfilerLog
