/*
 * Divides the monitor's work between the host's plug-in and the sampler mCtrl. Sections, user data
 * and latency go to the host; server time, thresholds and profiler tags go to the sampler; Init,
 * StartCollect and StopCollect reach both. Samples gather in mCtrl until Collect takes them out as
 * JSON and uploads them.
 */
#include "diagnostics/profiler/android_profiler.h"

#include "diagnostics/profiler/profiler_log.h"
#include "engine/platform/host_bridge.h"

namespace Diagnostics {
namespace {

using ProfilerLog::Log;

// Exceptions are not caught here, so the order of the steps in the callers decides what has
// already happened when the host fails.
void CallPlugin(std::string_view method, const Engine::HostArgs& args = {}) {
    if (Engine::HostBridge::IsAvailable())
        Engine::HostObject{"com.tavoro.tvprofiler.TVProfiler"}.Call(method, args);
}

// T must be a type that both the log's formatting and HostArgs accept. The host gets the value
// itself, not its log text.
template <class T>
void Forward(std::string_view operation, std::string_view method, const T& value) {
    Log("{} : {}", operation, value);
    CallPlugin(method, {value});
}

}  // namespace

void AndroidProfiler::Init(const std::string& appId, const std::string& deviceId,
                           const std::string& gameJson) {
    Log("Init appid : {} deviceId : {} gameJson : {}", appId, deviceId, gameJson);
    // The sampler is set up first, so it is ready even if the host's call throws.
    mCtrl.Init();
    CallPlugin("init", {appId, deviceId, gameJson});
}

void AndroidProfiler::Dispose() {
    Log("Dispose");
    mCtrl.Dispose();
}

void AndroidProfiler::ShowLog() {
    Log("ShowLog");
    CallPlugin("showLog");
}

void AndroidProfiler::StartCollect() {
    Log("Start");
    // The host goes first: if its call throws, the sampler does not start recording. StopCollect
    // keeps the same order.
    CallPlugin("start");
    mCtrl.StartRecord();
}

void AndroidProfiler::StopCollect() {
    Log("Stop");
    CallPlugin("stop");
    mCtrl.StopRecord();
}

void AndroidProfiler::Collect() {
    Log("Collect");
    // Reading the samples takes them out of the sampler, so one local copy serves both the upload
    // and the log. The JSON is logged only after the host's call has returned.
    const std::string json = mCtrl.GetJsonData();
    CallPlugin("insertGameInfo", {json});
    Log("{}", json);
}

void AndroidProfiler::BeginTag(const std::string& tag) {
    Forward("BeginTag", "beginTag", tag);
}

void AndroidProfiler::EndTag(const std::string& tag) {
    Forward("EndTag", "endTag", tag);
}

void AndroidProfiler::SetUserId(const std::string& userId) {
    Forward("SetUserId", "setUserId", userId);
}

void AndroidProfiler::SetDomainName(const std::string& domainName) {
    Forward("SetDomainName", "setDomainName", domainName);
}

void AndroidProfiler::SetExpand(const std::string& expand) {
    Forward("SetExpand", "setExpand", expand);
}

void AndroidProfiler::PostNetworkLatency(int32_t latency) {
    Forward("PostNetworkLatency", "postNetworkLatency", latency);
}

void AndroidProfiler::UpdateServerTime(int64_t time) {
    Log("UpdateServerTime : {}", time);
    mCtrl.UpdateServerTime(time);
}

// Alarms leave the sampler through `sender`. APMProfiler passes one that calls
// ThresholdMonitorU2N, which brings them back through this class to the host.
void AndroidProfiler::ThresholdMonitoring(const ProfilerCb& bean, ProfilerCtrl::AlarmSender sender) {
    mCtrl.ThresholdMonitoring(bean, std::move(sender));
}

void AndroidProfiler::ThresholdMonitorU2N(const std::string& content) {
    Log("ThresholdMonitorU2N");
    CallPlugin("thresholdMonitorU2N", {content});
}

// These tags belong to the sampler and do not reach the host here, unlike the sections of BeginTag
// and EndTag.
void AndroidProfiler::AddTag(const std::string& name, int32_t categoryId, int32_t unitId) {
    Log("AddTag name : {} profilerCategory_id : {}  unit_id : {}", name, categoryId, unitId);
    mCtrl.AddProfilerTag(name, categoryId, unitId);
}

void AndroidProfiler::DeleteTag(const std::string& name) {
    Log("DeleteTag : {}", name);
    mCtrl.DeleteProfilerTag(name);
}

void AndroidProfiler::ResetTag(const std::string& tags) {
    Log("ResetTag : {}", tags);
    mCtrl.SetInitProfiler(tags);
}

}  // namespace Diagnostics
