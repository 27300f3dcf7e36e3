/*
 * Publishes TavoroApi to the scripts as one static class. Each entry in the chain joins a script
 * name to the address of a C++ function, so a script's call or property access ends up in
 * TavoroApi, where the state lives; nothing is kept here. The ids can only be read, the switches
 * have a getter and a setter, and the rest are plain calls. The Doc texts describe how switches,
 * starts and later calls depend on each other, so a change of behaviour in TavoroApi has to be
 * carried over into them by hand.
 */
#include "binding/registry.h"
#include "sdk/plugins/tavoro_api.h"

namespace Game {

// Takes addresses only, so registering runs no function of TavoroApi and starts no plug-in, not
// even the crash reporter, whose switch is on from the start; that takes a later call such as
// Init. The order of the entries carries meaning, because some texts speak for their neighbours:
// the one on AppId covers ProjectId and DeveloperId right after it, and the one on SetAPMPExpand
// covers ProfilerLog, StartTag, Stoptag and SetProfilerUserId. Moving an entry out of such a
// group, or putting another one into it, makes the text wrong without any compile error.
void BindTavoroApi(Binding::Registry& registry) {
    // The first Doc comes before any member and so describes the class; each later one follows the
    // member that it describes. The quoted names are what scripts write, and the compiler checks
    // just the address beside them: renaming a C++ function breaks the build here, while changing
    // a quoted name breaks the scripts that use it, at run time. Spelling counts: the entry is
    // Stoptag, but CallProfiler takes the text StopTag. An id has no setter, so scripts cannot
    // assign it, whereas assigning true to ProfileEnabled goes through SetProfileEnabled.
    registry.Static("Game.Logic.TavoroApi")
        .Doc(
            "The one way to the maker's four service plug-ins: crash reporter, performance monitor, push "
            "and screen recording. Its state lives as long as the process, across soft restarts. Main "
            "thread.")
        .StaticReadOnly("AppId", &TavoroApi::AppId)
        .Doc(
            "The client's id at the maker's service; this and the next two set the default ids first when "
            "none are set.")
        .StaticReadOnly("ProjectId", &TavoroApi::ProjectId)
        .StaticReadOnly("DeveloperId", &TavoroApi::DeveloperId)
        .StaticReadOnly("BuglyDeveloperId", &TavoroApi::BuglyDeveloperId)
        .Doc("The crash reporter's application id; nil until InitId.")
        .StaticReadOnly("PushDeveloperId", &TavoroApi::PushDeveloperId)
        .Doc("The push plug-in's application id; nil until InitId.")
        .StaticProperty("WobrixEnabled", &TavoroApi::WobrixEnabled, &TavoroApi::SetWobrixEnabled)
        .Doc(
            "The crash reporter's switch, the only one on from the start. Turning a switch on starts its "
            "plug-in, turning it off closes it.")
        .StaticProperty("ProfileEnabled", &TavoroApi::ProfileEnabled, &TavoroApi::SetProfileEnabled)
        .Doc("The performance monitor's switch; off at first.")
        .StaticProperty("PushEnabled", &TavoroApi::PushEnabled, &TavoroApi::SetPushEnabled)
        .Doc(
            "The push plug-in's switch; off at first. There is no push plug-in on Android: its start only "
            "logs.")
        .StaticProperty("ScreenRecordingEnabled", &TavoroApi::ScreenRecordingEnabled,
                        &TavoroApi::SetScreenRecordingEnabled)
        .Doc("The screen recorder's switch; off at first. Turning it off leaves the host's recorder running.")
        .StaticMethod("Init", &TavoroApi::Init)
        .Doc(
            "Sets the ids, applies the default domain of the package settings and starts the plug-ins that "
            "are enabled.")
        .StaticMethod("InitId", &TavoroApi::InitId)
        .Doc(
            "Sets the default ids and hands the developer id to the plug-ins, unless the ids are set "
            "already.")
        .StaticMethod("DefaultId", &TavoroApi::DefaultId)
        .Doc("Sets the default ids of the build's region, without telling the plug-ins.")
        .StaticMethod("InitDefaultDomain", &TavoroApi::InitDefaultDomain)
        .Doc(
            "Gives the crash reporter, the performance monitor and the screen recorder the domain "
            "\"plugins/default_domain\" of the package settings; an empty domain is ignored.")
        .StaticMethod("InitBugly", &TavoroApi::InitBugly)
        .Doc(
            "Starts the crash reporter when it is enabled and was not started before. A failure is logged, "
            "as for every start, stop and domain.")
        .StaticMethod("CloseWobrix", &TavoroApi::CloseWobrix)
        .StaticMethod("SetBuglyUserId", &TavoroApi::SetBuglyUserId)
        .Doc(
            "The role name that the reports carry; nil takes the name of the last login. An empty name, and "
            "one given before the host has answered the reporter's start, is dropped without a word, as an "
            "account id is.")
        .StaticMethod("SetBuglyAccountId", &TavoroApi::SetBuglyAccountId)
        .StaticMethod("SendBuglyErrorMessage", &TavoroApi::SendBuglyErrorMessage)
        .Doc(
            "Name, reason and stack, joined by \"@@@\"; a fourth part and those after it are cut off. "
            "Dropped without a word when a part is missing or empty, and before the host has answered the "
            "reporter's start. Like the other crash reporter calls, it does nothing while the reporter is "
            "disabled.")
        .StaticMethod("SetBuglyCustomInfo", &TavoroApi::SetBuglyCustomInfo)
        .Doc(
            "Key, value and display name, joined by \"@@@\", and dropped in the same ways as "
            "SendBuglyErrorMessage.")
        .StaticMethod("SetBuglyDomain", &TavoroApi::SetBuglyDomain)
        .StaticMethod("InitProfiler", &TavoroApi::InitProfiler)
        .StaticMethod("StartCollect", &TavoroApi::StartCollect)
        .Doc(
            "Enables the performance monitor and starts collecting; a monitor that is not up is started "
            "first, and collects once the host answers. StopCollect disables it.")
        .StaticMethod("StopCollect", &TavoroApi::StopCollect)
        .StaticMethod("SetAPMPExpand", &TavoroApi::SetAPMPExpand)
        .Doc(
            "Like the monitor's calls up to SetProfilerUserId, it does nothing while the monitor is "
            "disabled, and a failing host call raises an error.")
        .StaticMethod("ProfilerLog", &TavoroApi::ProfilerLog)
        .StaticMethod("StartTag", &TavoroApi::StartTag)
        .StaticMethod("Stoptag", &TavoroApi::Stoptag)
        .StaticMethod("SetProfilerUserId", &TavoroApi::SetProfilerUserId)
        .StaticMethod("CallProfiler", &TavoroApi::CallProfiler)
        .Doc(
            "While the monitor is enabled, calls its method of that name with the text: StartCollect, "
            "StopCollect, StartTag, StopTag, SetUserId, ShowLog, or SetCollectTime with seconds above 0. It "
            "goes straight to the monitor and leaves the switch alone. Disabled, or with an empty name, it "
            "does nothing; an unknown name and any other failure are logged.")
        .StaticMethod("SetProfilerDomain", &TavoroApi::SetProfilerDomain)
        .StaticMethod("InitPush", &TavoroApi::InitPush)
        .StaticMethod("SetPushDomain", &TavoroApi::SetPushDomain)
        .StaticMethod("SetPushUserAccountId", &TavoroApi::SetPushUserAccountId)
        .Doc("Does nothing: push reaches nothing of the host.")
        .StaticMethod("InitScreenRecording", &TavoroApi::InitScreenRecording)
        .StaticMethod("UpdateScreenRecordingGameInfo", &TavoroApi::UpdateScreenRecordingGameInfo)
        .Doc(
            "Account id, role level, role name, role id, server name and extra text, for the recordings; "
            "ignored while screen recording is disabled.")
        .StaticMethod("SetScreenRecordDomain", &TavoroApi::SetScreenRecordDomain);
}

}  // namespace Game
