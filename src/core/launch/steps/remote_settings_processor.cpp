#include "core/launch/steps/remote_settings_processor.h"

#include "core/context/game_context.h"
#include "launcher_ui/alert_window.h"
#include "net/http/request_tools.h"
#include "net/http/web_request.h"

namespace Game {
namespace {

constexpr float kPauseBeforeRequest = 100;  // ms

}  // namespace

bool RemoteSettingsProcessor::IsSdkPending() {
    return ctx().SdkManager() && !ctx().NoSdk && !ctx().GetSdkIsInit();
}

void RemoteSettingsProcessor::Fetch(float quickTimeout) {
    mCheckPath = ctx().CheckGamePath;
    mPhpCheckMax = ctx().CheckGamePathList.size() + 1;
    if (GetNeedWaitEnd()) {
        After(kPauseBeforeRequest, [this] { DoCheck(); });
        return;
    }
    StartTimeoutTask(quickTimeout, [this] { LeaveDeferredCopy(); });
    DoCheck();
}

void RemoteSettingsProcessor::DoCheck() {
    if (mPhpCheckCount >= mPhpCheckMax) {
        LeaveFailCopy();
        return;
    }
    ++mPhpCheckCount;
    const std::string url = ctx().GetRemotePhpUrl(mCheckPath);
    WebRequest({.path = url,
                .webSucceCallback = Guard(
                    [this](const auto& body, const auto& /*args*/) { CheckSuccessCallback(body->Text()); }),
                .webFailCallback =
                    Guard([this](const auto& /*asset*/, const std::string& msg) { CheckFailCallback(msg); }),
                .tryCount = kPhpRetryMax,
                .timeout = mPhpTimeout,
                .args = url,
                .isHttps = RequestTools::CheckIsHttps(url),
                .isSkipCert = true,
                .noUseBack = true})
        .Download();
}

void RemoteSettingsProcessor::CheckSuccessCallback(const std::string& text) {
    StopTimeoutTask();
    OnAnswer();
    if (const auto document = ctx().UpdatePhpJson(text))
        OnDocument(*document);
    else
        LeaveFailCopy();
}

void RemoteSettingsProcessor::CheckFailCallback(const std::string& msg) {
    LogStep("检查版本失败, error: " + msg);
    if (msg.starts_with("isFromCancel: true")) {
        LeaveFailCopy();
        return;
    }
    const std::string next = ctx().GetNextCheckGamePath(mCheckPath);
    if (next != mCheckPath)
        LogStep("更换php的url, last: " + mCheckPath + ", new: " + next);
    mCheckPath = next;
    After(kPauseBeforeRequest, [this] { DoCheck(); });
}

void RemoteSettingsProcessor::LeaveFailCopy() {
    LogStep("OnCheckPhpTimeout");
    LeaveCopy(true);
}

void RemoteSettingsProcessor::LeaveDeferredCopy() {
    LogStep("OnCheckPhpTimeoutForWeb");
    LeaveCopy(false);
}

void RemoteSettingsProcessor::LeaveCopy(bool hasFailed) {
    // Once this step has ended, whatever the alert asks is a later step's question.
    if (!HasEnded())
        ctx().GetAlertWindow().Hide();
    const auto copy = std::static_pointer_cast<RemoteSettingsProcessor>(Clone());
    if (hasFailed) {
        copy->mPhpTimeout = 2 * PhpBaseTimeout;
        ctx().AddFailProcessor(copy);
    } else {
        ctx().AddWebProcessor(copy);
    }
    Fire();
}

}  // namespace Game
