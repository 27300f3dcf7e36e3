/*
 * Passes each call to one host plug-in by method name, through a host object made anew for that
 * call.
 */
#include "diagnostics/screen_recording/screen_recording.h"

#include "engine/platform/host_bridge.h"

namespace Diagnostics::ScreenRecording {
namespace {

void CallPlugin(std::string_view method, const Engine::HostArgs& args) {
    if (Engine::HostBridge::IsAvailable())
        Engine::HostObject{"com.tavoro.screenrecording.ScreenRecording"}.Call(method, args);
}

}  // namespace

void Init(const Text& appId) {
    CallPlugin("init", {appId});
}

void UpdateGameInfo(const Text& accountId, const Text& roleLevel, const Text& roleName, const Text& roleId,
                    const Text& serverName, const Text& ext) {
    // The plug-in receives a plain list without names, so the order here is part of the agreement
    // with it.
    CallPlugin("updateGameInfo", {accountId, roleLevel, roleName, roleId, serverName, ext});
}

void SetDomainName(const Text& domainName) {
    CallPlugin("setDomainName", {domainName});
}

}  // namespace Diagnostics::ScreenRecording
