// What the activity tells about the device, and the requests that need no answer.

#include "engine/runtime/runtime.h"
#include "host/families.h"
#include "host/stand_in_host.h"

namespace Host {

void AddActivityAnswers(StandInHost& host) {
    const auto activity = Engine::HostObject::Activity();
    const auto addText = [&](const char* method, const char* setting, const char* fallback) {
        host.Add(
            activity, method,
            [text = Support::MemberOr(host.Settings(), setting, fallback)](const Call&) { return text; });
    };
    addText("GetNetworkType", "networkType", "WIFI");
    addText("GetDeviceIdIMEI", "deviceId", "");
    addText("GetGeTuiClientid", "pushClientId", "");

    const auto namedCalls = Support::MemberOr(host.Settings(), "namedCalls", Support::Json::object());
    host.Add(activity, "SdkCallFunc",
             [namedCalls](const Call& call) { return Support::MemberOr(namedCalls, call.Text(0), ""); });

    // A downloaded installer is recorded, never run.
    host.Accept(activity, {"SetLight", "ResetLight", "copyTextToClipboard", "CaptureCameraResult", "Vibrate",
                           "RunDownloadGame"});
    host.Accept({"ReflectionHelper"}, {"setLogV"});
    host.Accept({"Bugly"},
                {"ConfigDebugMode", "InitWithAppId", "ConfigAutoReportLogLevel", "EnableExceptionHandler"});

    // The part of the screen that the keyboard leaves visible.
    const Engine::HostObject player{"Player"};
    const Engine::HostObject view{"android.view.View"};
    host.Add(activity, "getPlayer", [player](const Call&) { return player; });
    host.Add(player, "getView", [view](const Call&) { return view; });
    host.Accept(view, {"getWindowVisibleDisplayFrame"});
    host.Add({"android.graphics.Rect"}, "height",
             [covered = Support::MemberOr(host.Settings(), "keyboardHeight", 0)](const Call&) {
                 return Engine::Runtime::Get().Screen.Height - covered;
             });
}

}  // namespace Host
