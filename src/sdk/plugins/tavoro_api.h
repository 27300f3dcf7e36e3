#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one way to the maker's four service plug-ins: crash reporter, performance monitor, push and screen
// recording. Its state lives as long as the process. Main thread only.
namespace Game::TavoroApi {

using Text = std::optional<std::string>;

// Resolves the ids, applies the default domain and starts the plug-ins that are enabled: at first only
// the crash reporter is.
void Init();
// Sets the default ids and hands the developer id to the plug-ins, unless the ids are set already.
void InitId();
// Sets the default ids of the build's region, without telling the plug-ins.
void DefaultId();
void InitDefaultDomain();
// These three resolve the ids first.
std::string AppId();
std::string ProjectId();
std::string DeveloperId();

// The crash reporter. `args` of the last two is three pieces joined by "@@@".
bool WobrixEnabled();
void SetWobrixEnabled(bool enabled);
Text BuglyDeveloperId();
void InitBugly();
void CloseWobrix();
void SetBuglyDomain(const Text& domain);
void SetBuglyUserId(const Text& args);  // none: the name of the last login
void SetBuglyAccountId(const Text& args);
void SendBuglyErrorMessage(const Text& args);  // name, reason, stack
void SetBuglyCustomInfo(const Text& args);     // key, value, display name

// The performance monitor. StartCollect enables it and StopCollect disables it.
bool ProfileEnabled();
void SetProfileEnabled(bool enabled);
void InitProfiler();
void StartCollect();
void StopCollect();
void SetAPMPExpand(const Text& args);
void ProfilerLog();
void StartTag(const Text& tag);
void Stoptag(const Text& tag);
void SetProfilerUserId(const Text& userId);
void CallProfiler(const Text& methodName, const Text& args);
void SetProfilerDomain(const Text& domain);

// Push. Nothing of it reaches the host.
bool PushEnabled();
void SetPushEnabled(bool enabled);
Text PushDeveloperId();
void InitPush();
void SetPushDomain(const Text& domain);
void SetPushUserAccountId(const Text& accountId);

// Screen recording. Disabling it leaves the host's recorder running.
bool ScreenRecordingEnabled();
void SetScreenRecordingEnabled(bool enabled);
void InitScreenRecording();
void UpdateScreenRecordingGameInfo(const Text& accountId, const Text& roleLevel, const Text& roleName,
                                   const Text& roleId, const Text& serverName, const Text& ext);
void SetScreenRecordDomain(const Text& domain);

}  // namespace Game::TavoroApi
