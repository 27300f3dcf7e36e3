#pragma once

#include "sdk/plugins/plugin_handler.h"

namespace Diagnostics {
struct ProfilerCb;
}

namespace Game {

// Drives the performance monitor. It stays Initing until the host answers; then it tags the engine's
// counters and starts collecting.
class ProfilerPluginHandler : public IPluginHandler {
public:
    ProfilerPluginHandler() : IPluginHandler("InitProfiler", false) {}

    // These two also switch the plug-in.
    void StartCollect();
    void StopCollect();
    void Close() override { StopCollect(); }

    // While it is disabled these do nothing. A failing host call reaches the caller.
    void SetAPMPExpand(const std::string& args);
    void ProfilerLog();
    void SetProfilerUserId(const std::string& userId);
    void StartTag(const std::string& tag);
    void Stoptag(const std::string& tag);
    // Calls the monitor by name, past this handler's switch and state. Failures are logged.
    void CallProfiler(const std::string& methodName, const std::string& args);

private:
    void Start() override;
    void SetDomainName(const std::string& domain) override;
    void OnProfilerInitCallback(const Diagnostics::ProfilerCb& cb);
};

}  // namespace Game
