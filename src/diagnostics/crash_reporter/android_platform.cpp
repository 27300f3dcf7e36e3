/*
 * Passes the crash reporter's calls by method name to the host's plug-in object. The public
 * functions put their texts into an argument list and end in CallPlugin, which turns an exception
 * into a log line. The reports and the account setting go through CheckMainThread first, while
 * Init, ShowLog and SetDomainName do not.
 */
#include "diagnostics/crash_reporter/android_platform.h"

#include <pthread.h>
#include <unistd.h>

#include "engine/platform/host_bridge.h"
#include "engine/runtime/engine_log.h"
#include "support/error.h"

namespace Diagnostics::AndroidPlatform {
namespace {

// `failureName` only labels the log line; `method` is what the host is asked for. The object is
// made inside the try block too, so a failure to make it is also logged.
void CallPlugin(std::string_view failureName, std::string_view method, const Engine::HostArgs& args = {}) {
    try {
        Engine::HostObject{"com.tavoro.wobrix.Wobrix"}.Call(method, args);
    } catch (const std::exception& error) {
        Engine::LogInfo(fmt::format("_{} error：{}", failureName, Support::Describe(error)));
    }
}

bool CheckMainThread(std::string_view operation) {
    if (Engine::IsMainThread())
        return true;
    // Linux limits a thread's name to 16 bytes with its closing null. If the call fails, the empty
    // start value is logged.
    char threadName[16] = "";
    pthread_getname_np(pthread_self(), threadName, sizeof threadName);
    // On Linux the main thread's id equals the process id, so getpid() gives it from whichever
    // thread runs this.
    Engine::LogInfo(fmt::format("{} 只能在Engine主线程调用，主线程id={}，当前线程({})id={}，拦截！",
                                operation, getpid(), threadName, gettid()));
    return false;
}

}  // namespace

void Init(const std::string& appId) {
    CallPlugin("Init", "init", {appId});
}

void ShowLog() {
    CallPlugin("ShowLog", "showLog");
}

void SetDomainName(const std::string& domainName) {
    CallPlugin("SetDomainName", "setDomainName", {domainName});
}

void ReportCustomInfo(const std::string& key, const std::string& value, const std::string& name) {
    if (CheckMainThread("ReportCustomInfo"))
        CallPlugin("SendCustomMsg", "sendCustomMsg", {key, value, name});
}

void ReportCustomError(const std::string& name, const std::string& reason, const std::string& stack,
                       bool isLua) {
    if (CheckMainThread("ReportCustomError"))
        CallPlugin("SendErrorMsgWithType", "sendErrorMsg", {name, reason, stack, isLua ? "8" : "7"});
}

void SendLogcatMessage(const std::string& name, const std::string& reason, const std::string& stack) {
    if (CheckMainThread("SendLogcatMessage"))
        CallPlugin("SendLogcatMessage", "sendLogcatMessage", {name, reason, stack});
}

void SetAccountConfig(const std::string& accountId) {
    if (CheckMainThread("SetAccountConfig"))
        CallPlugin("SetAccount", "setAccount", {accountId});
}

}  // namespace Diagnostics::AndroidPlatform
