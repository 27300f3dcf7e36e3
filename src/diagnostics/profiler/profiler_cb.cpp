/*
 * Translates the monitor's messages between JSON text and ProfilerCb. One table of key names and
 * member pointers serves both directions, so Parse and ToJson agree on the limits. Parse throws
 * for a text whose root is no object.
 */
#include "diagnostics/profiler/profiler_cb.h"

#include "support/error.h"
#include "support/json.h"

namespace Diagnostics {
namespace {

// A limit without a row here would stay 0 after Parse and be missing from ToJson's text.
constexpr std::pair<const char*, int32_t ExceptionArg::*> kLimits[] = {
    {"exception_cold_cd", &ExceptionArg::exception_cold_cd},
    {"exception_fps_jitter", &ExceptionArg::exception_fps_jitter},
    {"exception_fps_val", &ExceptionArg::exception_fps_val},
    {"exception_mark_status", &ExceptionArg::exception_mark_status},
    {"exception_mark_val", &ExceptionArg::exception_mark_val},
    {"exception_pps_val", &ExceptionArg::exception_pps_val},
    {"exception_fps_jitter_num", &ExceptionArg::exception_fps_jitter_num},
    {"exception_big_jank", &ExceptionArg::exception_big_jank},
    {"exception_low_fps_cd", &ExceptionArg::exception_low_fps_cd},
    {"exception_low_fps_num", &ExceptionArg::exception_low_fps_num},
};

}  // namespace

ProfilerCb ProfilerCb::Parse(std::string_view text) {
    const Support::Json json = Support::ParseJson(text);
    if (!json.is_object())
        throw Support::FormatError("the monitor's message is no JSON object");
    ProfilerCb message{.type = Support::MemberOr(json, "type", ""),
                       .status = Support::MemberOr(json, "status", false),
                       .ts = Support::MemberOr(json, "ts", "")};
    // An absent `exceptionArg`, or one that is no object, leaves the optional empty. An object
    // with only "exception_big_jank": 3 gives that limit 3 and the other nine 0.
    if (const auto* limits = Support::FindMember(json, "exceptionArg"); limits && limits->is_object()) {
        ExceptionArg& arg = message.exceptionArg.emplace();
        for (const auto& [name, member] : kLimits)
            arg.*member = Support::MemberOr<int32_t>(*limits, name, 0);
    }
    return message;
}

std::string ProfilerCb::ToJson() const {
    // The key "exceptionArg" is written even without limits, then with this untouched value.
    Support::Json limits;
    if (exceptionArg) {
        for (const auto& [name, member] : kLimits)
            limits[name] = *exceptionArg.*member;
    }
    return Support::ToJsonText({{"type", type}, {"status", status}, {"ts", ts}, {"exceptionArg", limits}});
}

}  // namespace Diagnostics
