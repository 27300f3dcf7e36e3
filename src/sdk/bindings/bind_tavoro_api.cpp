#include "binding/registry.h"
#include "sdk/plugins/tavoro_api.h"

namespace Game {

void BindTavoroApi(Binding::Registry& registry) {
    registry.Static("Game.Logic.TavoroApi")
        .StaticReadOnly("AppId", &TavoroApi::AppId)
        .StaticReadOnly("ProjectId", &TavoroApi::ProjectId)
        .StaticReadOnly("DeveloperId", &TavoroApi::DeveloperId)
        .StaticReadOnly("BuglyDeveloperId", &TavoroApi::BuglyDeveloperId)
        .StaticReadOnly("PushDeveloperId", &TavoroApi::PushDeveloperId)
        .StaticProperty("WobrixEnabled", &TavoroApi::WobrixEnabled, &TavoroApi::SetWobrixEnabled)
        .StaticProperty("ProfileEnabled", &TavoroApi::ProfileEnabled, &TavoroApi::SetProfileEnabled)
        .StaticProperty("PushEnabled", &TavoroApi::PushEnabled, &TavoroApi::SetPushEnabled)
        .StaticProperty("ScreenRecordingEnabled", &TavoroApi::ScreenRecordingEnabled,
                        &TavoroApi::SetScreenRecordingEnabled)
        .StaticMethod("Init", &TavoroApi::Init)
        .StaticMethod("InitId", &TavoroApi::InitId)
        .StaticMethod("DefaultId", &TavoroApi::DefaultId)
        .StaticMethod("InitDefaultDomain", &TavoroApi::InitDefaultDomain)
        .StaticMethod("InitBugly", &TavoroApi::InitBugly)
        .StaticMethod("CloseWobrix", &TavoroApi::CloseWobrix)
        .StaticMethod("SetBuglyUserId", &TavoroApi::SetBuglyUserId)
        .StaticMethod("SetBuglyAccountId", &TavoroApi::SetBuglyAccountId)
        .StaticMethod("SendBuglyErrorMessage", &TavoroApi::SendBuglyErrorMessage)
        .StaticMethod("SetBuglyCustomInfo", &TavoroApi::SetBuglyCustomInfo)
        .StaticMethod("SetBuglyDomain", &TavoroApi::SetBuglyDomain)
        .StaticMethod("InitProfiler", &TavoroApi::InitProfiler)
        .StaticMethod("StartCollect", &TavoroApi::StartCollect)
        .StaticMethod("StopCollect", &TavoroApi::StopCollect)
        .StaticMethod("SetAPMPExpand", &TavoroApi::SetAPMPExpand)
        .StaticMethod("ProfilerLog", &TavoroApi::ProfilerLog)
        .StaticMethod("StartTag", &TavoroApi::StartTag)
        .StaticMethod("Stoptag", &TavoroApi::Stoptag)
        .StaticMethod("SetProfilerUserId", &TavoroApi::SetProfilerUserId)
        .StaticMethod("CallProfiler", &TavoroApi::CallProfiler)
        .StaticMethod("SetProfilerDomain", &TavoroApi::SetProfilerDomain)
        .StaticMethod("InitPush", &TavoroApi::InitPush)
        .StaticMethod("SetPushDomain", &TavoroApi::SetPushDomain)
        .StaticMethod("SetPushUserAccountId", &TavoroApi::SetPushUserAccountId)
        .StaticMethod("InitScreenRecording", &TavoroApi::InitScreenRecording)
        .StaticMethod("UpdateScreenRecordingGameInfo", &TavoroApi::UpdateScreenRecordingGameInfo)
        .StaticMethod("SetScreenRecordDomain", &TavoroApi::SetScreenRecordDomain);
}

}  // namespace Game
