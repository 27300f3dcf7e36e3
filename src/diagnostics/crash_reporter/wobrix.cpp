/*
 * Switches crash reporting on in two steps and guards the calls that depend on it. Init marks the
 * reporter as wanted and asks the host to start; the host's answer comes back through OnMessage to
 * OnMsg. Only the answer 1 starts the listener and sets mIsInit, which Allows checks before a
 * report or player information goes to AndroidPlatform.
 */
#include "diagnostics/crash_reporter/wobrix.h"

#include "diagnostics/crash_reporter/android_platform.h"
#include "diagnostics/crash_reporter/wobrix_log.h"
#include "engine/scene/hidden_object.h"
#include "support/error.h"
#include "support/text.h"

namespace Diagnostics {

Wobrix& Wobrix::Instance() {
    return Engine::HiddenSingleton<Wobrix>();
}

void Wobrix::Init(const std::string& appId) {
    Engine::LogInfo("Crash reporter 3.4.5");
    if (appId.empty())
        return;
    // Set before the host is called, so that an answer that arrives during the call is already
    // accepted.
    mIsSwitchedOn = true;
    AndroidPlatform::Init(appId);
}

void Wobrix::Dispose() {
    // With this flag cleared, a late "1" from the host no longer starts the listener. mIsInit is
    // cleared before the listener stops, so reports that begin meanwhile on other threads are
    // refused.
    mIsSwitchedOn = false;
    mIsInit = false;
    mCrashListener.Dispose();
    WobrixLog::Log("Wobrix Dispose");
}

void Wobrix::SetDomainName(const std::string& domainName) {
    if (!domainName.empty())
        AndroidPlatform::SetDomainName(domainName);
}

bool Wobrix::Allows(std::string_view operation) const {
    if (mIsInit)
        return true;
    WobrixLog::Log(fmt::format("{} is not init", operation));
    return false;
}

void Wobrix::ReportCustomError(const std::string& name, const std::string& reason, const std::string& stack,
                               bool isLua) {
    // The listener's sink calls this too, so its reports also need all three texts.
    if (Allows("ReportCustomError") && !name.empty() && !reason.empty() && !stack.empty())
        AndroidPlatform::ReportCustomError(name, reason, stack, isLua);
}

void Wobrix::SetCustomInfo(const std::string& key, const std::string& value, const std::string& name) {
    if (Allows("SetCustomInfo") && !key.empty() && !value.empty() && !name.empty())
        AndroidPlatform::ReportCustomInfo(key, value, name);
}

void Wobrix::SetAccountConfig(const std::string& accountId) {
    if (Allows("SetAccountConfig") && !accountId.empty())
        AndroidPlatform::SetAccountConfig(accountId);
}

bool Wobrix::OnMessage(std::string_view method, const std::string& text) {
    if (method != "OnMsg")
        return false;
    OnMsg(text);
    return true;
}

void Wobrix::OnMsg(const std::string& msg) {
    WobrixLog::Log(fmt::format("Platform : Android OnMsg : {}", msg));
    const auto answer = Support::ParseNumber<int32_t>(msg);
    if (!answer)
        throw Support::FormatError("the reporter's answer \"{}\" is no number", msg);
    // A failure also clears mIsSwitchedOn, so a later "1" has no effect until Init is called
    // again. A repeated "1" is harmless to the hooks, as the listener's Init removes the old ones
    // first.
    if (*answer != 1) {
        Dispose();
    } else if (mIsSwitchedOn) {
        mCrashListener.Init();
        mIsInit = true;
    }
}

}  // namespace Diagnostics
