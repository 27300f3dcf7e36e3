#pragma once

#include "diagnostics/profiler/profiler_ctrl.h"

namespace Diagnostics {

// The monitor's back end: it owns the sampler and calls the host's plug-in. A failing host call reaches the
// caller; without a host the calls are skipped.
class AndroidProfiler {
public:
    explicit AndroidProfiler(std::function<int32_t()> luaMemory) : mCtrl(std::move(luaMemory)) {}

    void Init(const std::string& appId, const std::string& deviceId, const std::string& gameJson);
    void Dispose();
    void ShowLog();

    void StartCollect();
    void StopCollect();
    void OnUpdate(float time) { mCtrl.OnUpdate(time); }
    // Uploads the waiting samples; they are gone even when the host fails.
    void Collect();
    std::string GetJsonData() { return mCtrl.GetJsonData(); }

    void BeginTag(const std::string& tag);
    void EndTag(const std::string& tag);
    void SetUserId(const std::string& userId);
    void SetDomainName(const std::string& domainName);
    void SetExpand(const std::string& expand);
    void PostNetworkLatency(int32_t latency);

    void UpdateServerTime(int64_t time);
    void ThresholdMonitoring(const ProfilerCb& bean, ProfilerCtrl::AlarmSender sender);
    void ThresholdMonitorU2N(const std::string& content);

    void AddTag(const std::string& name, int32_t categoryId, int32_t unitId);
    void DeleteTag(const std::string& name);
    void ResetTag(const std::string& tags);

private:
    ProfilerCtrl mCtrl;
};

}  // namespace Diagnostics
