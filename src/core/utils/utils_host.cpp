/*
 * Routes named service calls and wraps single operations of the phone. SdkCallFunc looks a name up
 * in two tables, first the queries that return text and then the commands that return nothing, and
 * sends a name found in neither to the host activity. The remaining functions call the host
 * through HostObject, except the address lookup, which uses the system resolver, and the notch
 * report, which is built from the header's fixed answers.
 */
#include "core/utils/utils_host.h"

#include <netdb.h>

#include "core/base/log.h"
#include "engine/platform/host_bridge.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/package_settings.h"
#include "sdk/plugins/tavoro_api.h"
#include "support/error.h"
#include "support/json.h"

namespace Game::Utils {
namespace {

using Engine::HostObject;
using Text = std::optional<std::string>;

// Different names may share one function: "GetBuglyAppId" and "GetWobrixAppId" both end in
// BuglyDeveloperId. Names are compared exactly, including case.
constexpr std::pair<std::string_view, Text (*)()> kQueries[] = {
    {"GetBuglyDeveloperId", TavoroApi::BuglyDeveloperId},  {"GetBuglyAppId", TavoroApi::BuglyDeveloperId},
    {"GetWobrixDeveloperId", TavoroApi::BuglyDeveloperId}, {"GetWobrixAppId", TavoroApi::BuglyDeveloperId},
    {"GetGeTuiAppid", TavoroApi::PushDeveloperId},         {"GetPushAppId", TavoroApi::PushDeveloperId},
    {"GetPushDeveloperId", TavoroApi::PushDeveloperId},
};

// Lambdas without captures convert to plain function pointers, which lets functions with other
// parameters share this table. An entry with an empty body still has an effect: it keeps its name
// from being passed on to the host.
constexpr std::pair<std::string_view, void (*)(const Text& args)> kCommands[] = {
    {"SetBuglyCustomInfo", TavoroApi::SetBuglyCustomInfo},
    {"SendBuglyErrorMessage", TavoroApi::SendBuglyErrorMessage},
    {"SetBuglyUserName", TavoroApi::SetBuglyUserId},
    {"SetBuglyAccountId", TavoroApi::SetBuglyAccountId},
    {"StartCollect", [](const Text&) { TavoroApi::StartCollect(); }},
    {"StopCollect", [](const Text&) { TavoroApi::StopCollect(); }},
    {"StartTag", TavoroApi::StartTag},
    {"Stoptag", TavoroApi::Stoptag},
    {"ProfilerLog", [](const Text&) { TavoroApi::ProfilerLog(); }},
    {"SetAPMPExpand", TavoroApi::SetAPMPExpand},
    {"CustomInitBugly", [](const Text&) { CustomInitBugly(); }},
    {"SetReflectionHelperLogV", [](const Text& args) { SetReflectionHelperLogV(args == "1"); }},
    {"PlayVideo", [](const Text&) {}},
    {"PlayVideoControl", [](const Text&) {}},
    {"pgshwnfb", [](const Text&) {}},
};

}  // namespace

// A missing `fun_name` equals no table entry and therefore goes to the host as it is.
Text SdkCallFunc(const Text& fun_name, const Text& args) {
    for (const auto& [name, query] : kQueries) {
        if (fun_name == name)
            return query();
    }
    for (const auto& [name, command] : kCommands) {
        if (fun_name == name) {
            command(args);
            return "";
        }
    }
    return HostObject::Activity().CallText("SdkCallFunc", {fun_name, args});
}

void OpenUrlAction(const std::string& url) {
    // This name is in neither table, so the call ends at the host activity.
    SdkCallFunc("showVQWebDialog", url);
}

void CopyTextToClipboard(const std::string& txt) {
    HostObject::Activity().Call("copyTextToClipboard", {txt});
}

Text GetDeviceIdIMEI() {
    return HostObject::Activity().CallText("GetDeviceIdIMEI");
}

// When called through SdkCallFunc, the state is true for the text "1" alone; "true", "0" or no
// text at all gives false.
void SetReflectionHelperLogV(bool state) {
    try {
        HostObject{"ReflectionHelper"}.Call("setLogV", {state});
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void CustomInitBugly() {
    constexpr std::int32_t kLogError = 5;  // on the SDK's scale of severities
    Engine::LogInfo("Custom Init Bugly");
    // The calls run in this order, and one that throws skips those after it, so the exception
    // handler is not enabled unless the SDK was initialised.
    const HostObject bugly{"Bugly"};
    bugly.Call("ConfigDebugMode", {false});
    bugly.Call("InitWithAppId", {Engine::PackageSettings::Text("bugly/app_id")});
    bugly.Call("ConfigAutoReportLogLevel", {kLogError});
    bugly.Call("EnableExceptionHandler");
}

void Vibrate() {
    HostObject::Activity().Call("Vibrate");
}

std::string GetIPByHost(const std::string& hostName) {
    addrinfo* found = nullptr;
    // Without hints the resolver may return IPv4 or IPv6 addresses, so callers must accept both
    // forms.
    int failure = getaddrinfo(hostName.c_str(), nullptr, nullptr, &found);
    char address[NI_MAXHOST] = {};
    if (failure == 0) {
        failure = getnameinfo(found->ai_addr, found->ai_addrlen, address, sizeof address, nullptr, 0,
                              NI_NUMERICHOST);
        // Only a successful lookup leaves a list to free. It is freed before the throw below, so a
        // failed conversion does not leak it.
        freeaddrinfo(found);
    }
    if (failure != 0)
        throw Support::Error("cannot resolve {}: {}", hostName, gai_strerror(failure));
    return address;
}

std::string GetNotchJson() {
    // With the header's values this reports `isNotch` as false and both heights as 0.
    return Support::ToJsonText({{"isNotch", GetIsNotch()},
                                {"notchHeight", GetNotchHeight()},
                                {"homebarHeight", GetNotchHomeBarHeight()},
                                {"safeArea", GetNotchSafeArea()}});
}

}  // namespace Game::Utils
