/*
 * Passes the game's plug-in calls to four handlers held in one Plugins object, and resolves the
 * ids they need. Init fixes the order: ids first, because a handler's Start may read the developer
 * id, then the domains, then the starts. The handlers keep their own switches and states, so the
 * functions here mostly forward. Where a handler takes a plain string, a missing text is passed as
 * an empty one.
 */
#include "sdk/plugins/tavoro_api.h"

#include "diagnostics/screen_recording/screen_recording.h"
#include "engine/runtime/package_settings.h"
#include "engine/runtime/runtime.h"
#include "sdk/plugins/bugly_plugin_handler.h"
#include "sdk/plugins/profiler_plugin_handler.h"
#include "sdk/sdk_mgr.h"

namespace Game::TavoroApi {
namespace {

struct Plugins {
    BuglyPluginHandler bugly;
    ProfilerPluginHandler profiler;
    PushPluginHandler push;
    ScreenRedordPluginHandler record;
    // This client at the maker's service; empty until resolved.
    std::string appId;
    std::string projectId;
    std::string developerId;
};

// Kept by the engine, like the plug-ins' own objects: a soft restart leaves both alone.
Plugins& Get() {
    return Engine::Runtime::Get().Service<Plugins>();
}

// Lets the id getters work before Init has run: InitId fills the ids on first use and later
// returns at once.
const Plugins& Resolved() {
    InitId();
    return Get();
}

}  // namespace

void Init() {
    InitId();
    InitDefaultDomain();
    InitBugly();
    InitProfiler();
    InitPush();
    InitScreenRecording();
}

void InitId() {
    Plugins& all = Get();
    // A filled appId marks the ids as resolved. DefaultId fills it too, so after a direct call to
    // DefaultId this returns before the handlers get their id.
    if (!all.appId.empty())
        return;
    DefaultId();
    for (IPluginHandler* handler :
         std::array<IPluginHandler*, 4>{&all.bugly, &all.profiler, &all.push, &all.record})
        handler->CheckId(all.developerId);
}

void DefaultId() {
    Get().appId = "81";
    Get().projectId = "30";
    // Only this id depends on the region: "74" for Sea, "7" otherwise.
    Get().developerId = SdkMgr::SdkRegion() == SdkRegionType::Sea ? "74" : "7";
}

// Push is left out: its handler inherits a SetDomainName that does nothing. An empty setting
// changes no domain, because SetDomain skips it.
void InitDefaultDomain() {
    const std::string domain = Engine::PackageSettings::Text("plugins/default_domain");
    SetBuglyDomain(domain);
    SetProfilerDomain(domain);
    SetScreenRecordDomain(domain);
}

std::string AppId() {
    return Resolved().appId;
}
std::string ProjectId() {
    return Resolved().projectId;
}
std::string DeveloperId() {
    return Resolved().developerId;
}

bool WobrixEnabled() {
    return Get().bugly.Enabled();
}
void SetWobrixEnabled(bool enabled) {
    Get().bugly.SetEnabled(enabled);
}
// Reads the handler's own copy without resolving it, so it is none until InitId has handed the id
// over.
Text BuglyDeveloperId() {
    return Get().bugly.DeveloperId();
}
void InitBugly() {
    Get().bugly.Init();
}
// Closing also clears the handler's switch, so SetWobrixEnabled(true) is then a change and starts
// the reporter again.
void CloseWobrix() {
    Get().bugly.Close();
}
void SetBuglyDomain(const Text& domain) {
    Get().bugly.SetDomain(domain);
}
void SetBuglyUserId(const Text& args) {
    Get().bugly.SetBuglyUserId(args);
}
void SetBuglyAccountId(const Text& args) {
    Get().bugly.SetBuglyAccountId(args);
}
void SendBuglyErrorMessage(const Text& args) {
    Get().bugly.SendBuglyErrorMessage(args);
}
void SetBuglyCustomInfo(const Text& args) {
    Get().bugly.SetBuglyCustomInfo(args);
}

bool ProfileEnabled() {
    return Get().profiler.Enabled();
}
// Acts only on a change. After a failed start the switch is still on, so true does nothing here,
// while StartCollect tries again if the state is None.
void SetProfileEnabled(bool enabled) {
    Get().profiler.SetEnabled(enabled);
}
void InitProfiler() {
    Get().profiler.Init();
}
void StartCollect() {
    Get().profiler.StartCollect();
}
void StopCollect() {
    Get().profiler.StopCollect();
}
void SetAPMPExpand(const Text& args) {
    Get().profiler.SetAPMPExpand(args.value_or(""));
}
void ProfilerLog() {
    Get().profiler.ProfilerLog();
}
void StartTag(const Text& tag) {
    Get().profiler.StartTag(tag.value_or(""));
}
void Stoptag(const Text& tag) {
    Get().profiler.Stoptag(tag.value_or(""));
}
void SetProfilerUserId(const Text& userId) {
    Get().profiler.SetProfilerUserId(userId.value_or(""));
}
void CallProfiler(const Text& methodName, const Text& args) {
    Get().profiler.CallProfiler(methodName.value_or(""), args.value_or(""));
}
void SetProfilerDomain(const Text& domain) {
    Get().profiler.SetDomain(domain);
}

bool PushEnabled() {
    return Get().push.Enabled();
}
void SetPushEnabled(bool enabled) {
    Get().push.SetEnabled(enabled);
}
Text PushDeveloperId() {
    return Get().push.DeveloperId();
}
void InitPush() {
    Get().push.Init();
}
void SetPushDomain(const Text& domain) {
    Get().push.SetDomain(domain);
}
void SetPushUserAccountId(const Text&) {}

bool ScreenRecordingEnabled() {
    return Get().record.Enabled();
}
// The handler has no Close of its own, so its state survives switching off, and switching on again
// does not repeat a finished start.
void SetScreenRecordingEnabled(bool enabled) {
    Get().record.SetEnabled(enabled);
}
void InitScreenRecording() {
    Get().record.Init();
}
// Calls the recorder directly rather than through the handler, so the switch is tested here.
void UpdateScreenRecordingGameInfo(const Text& accountId, const Text& roleLevel, const Text& roleName,
                                   const Text& roleId, const Text& serverName, const Text& ext) {
    if (ScreenRecordingEnabled())
        Diagnostics::ScreenRecording::UpdateGameInfo(accountId, roleLevel, roleName, roleId, serverName, ext);
}
void SetScreenRecordDomain(const Text& domain) {
    Get().record.SetDomain(domain);
}

}  // namespace Game::TavoroApi
