#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Diagnostics {

// The limits behind the three alarms. An alarm with a limit of 0 is off.
struct ExceptionArg {
    int32_t exception_cold_cd = 0;         // seconds without alarms after one
    int32_t exception_fps_jitter = 0;      // change of fps between two samples that counts as a jump
    int32_t exception_fps_val = 0;         // percent of the target frame rate below which a sample is low
    int32_t exception_mark_status = 0;     // 1 switches the watch on
    int32_t exception_mark_val = 0;        // carried, not used
    int32_t exception_pps_val = 0;         // carried, not used
    int32_t exception_fps_jitter_num = 0;  // jumps in five samples that raise alarm "2"
    int32_t exception_big_jank = 0;        // big janks in one second that raise alarm "4"
    int32_t exception_low_fps_cd = 0;      // samples in the low-fps window
    int32_t exception_low_fps_num = 0;     // low samples in that window that raise alarm "1"
};

// A message of the host's monitor plug-in.
struct ProfilerCb {
    std::string type;  // "init" answers the start; "stop" forces a stop
    bool status = false;
    std::string ts;  // server time in milliseconds since 1970, in decimal
    std::optional<ExceptionArg> exceptionArg;

    // Throws unless `text` is a JSON object whose known members are of the right kinds.
    static ProfilerCb Parse(std::string_view text);
    std::string ToJson() const;
};

}  // namespace Diagnostics
