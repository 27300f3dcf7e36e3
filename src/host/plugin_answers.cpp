// The maker's three diagnostics plug-ins. They answer their start; what they receive shows in the call log.

#include <chrono>

#include "engine/runtime/clock.h"
#include "host/families.h"
#include "host/stand_in_host.h"

namespace Host {

void AddPluginAnswers(StandInHost& host) {
    using Message = StandInHost::Message;
    // Their receivers outlive a soft restart, and would wait for ever for an answer that it dropped.
    const auto addStart = [&](const Engine::HostObject& plugin, const char* plan, const char* receiver,
                              std::function<Message(bool)> make) {
        host.Add(plugin, "init", [=, &host](const Call&) {
            host.AnswerLater(plan, receiver, make, Engine::HostChannel::ForProcess());
            return Engine::HostValue();
        });
    };

    const Engine::HostObject monitor{"com.tavoro.tvprofiler.TVProfiler"};
    const auto limits = Support::MemberOr(host.Settings(), "profilerThresholds", Support::Json());
    addStart(monitor, "profiler", "APMProfiler", [limits](bool succeed) {
        using namespace std::chrono;
        const auto now = duration_cast<milliseconds>(Engine::Time().WallNow().time_since_epoch()).count();
        return Message{"OnMsg", Support::ToJsonText({{"type", "init"},
                                                     {"status", succeed},
                                                     {"ts", std::to_string(now)},
                                                     {"exceptionArg", limits}})};
    });
    host.Accept(monitor, {"showLog", "start", "stop", "insertGameInfo", "beginTag", "endTag", "setUserId",
                          "setExpand", "postNetworkLatency", "setDomainName", "thresholdMonitorU2N"});

    const Engine::HostObject reporter{"com.tavoro.wobrix.Wobrix"};
    addStart(reporter, "crashReporter", "Wobrix", [](bool succeed) {
        return Message{"OnMsg", succeed ? "1" : "0"};
    });
    host.Accept(reporter, {"showLog", "sendCustomMsg", "sendErrorMsg", "sendLogcatMessage", "setAccount",
                           "setDomainName"});

    host.Accept({"com.tavoro.screenrecording.ScreenRecording"}, {"init", "updateGameInfo", "setDomainName"});
}

}  // namespace Host
