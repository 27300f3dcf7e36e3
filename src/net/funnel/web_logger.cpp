#include "net/funnel/web_logger.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "engine/runtime/package_settings.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "sdk/sdk_mgr.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {
namespace {

Engine::Preferences& Prefs() {
    return Engine::Runtime::Get().Prefs();
}

// The code that the step was last reported with, and the code of its send in flight.
std::string GetLogFlagKey(int32_t step) {
    return fmt::format("log_{}", step);
}
std::string GetLogSendFlagKey(int32_t step) {
    return fmt::format("log_{}_send", step);
}

}  // namespace

struct WebLogger::Report {
    int32_t step;
    int32_t code;
    std::string url;
    std::weak_ptr<GameContext> context;
    bool mayResend = true;

    bool IsWanted() const {
        const auto asker = context.lock();
        return asker && !asker->IsDisposed();
    }
};

WebLogger& WebLogger::Instance() {
    return Engine::Runtime::Get().Service<WebLogger>();
}

void WebLogger::CheckSendLog(int32_t step, int32_t code, const Pairs& args, bool force) {
    try {
        if (step < 0 || !CheckLogFlag(step, code, force))
            return;
        if (!mLogInfo)
            mLogInfo = LogInfo::Create();
        LogInfo info = *mLogInfo;
        for (const auto& [key, value] : args)
            info.SetByKey(key, value);
        LogToWeb(std::move(info), step, code);
    } catch (const std::exception& error) {
        Log::Error("LogToWeb, step: {}, code: {}, Message: {}, StackTrace: {}", step, code, error.what(),
                   Support::StackTraceOf(error));
    }
}

bool WebLogger::CheckLogFlag(int32_t step, int32_t code, bool force) {
    if (force)
        return true;
    if (!mEnabledLogger)
        mEnabledLogger = SdkRegionTypeExtension::GetEnabledWebLogger(SdkMgr::SdkRegion());
    return *mEnabledLogger && !GameContext::GetInstance().NoSdk &&
           code != Prefs().GetInt(GetLogFlagKey(step), -1);
}

void WebLogger::LogToWeb(LogInfo info, int32_t step, int32_t code) {
    const std::string endpoint = Engine::PackageSettings::Text("funnel/endpoint");
    if (endpoint.empty())
        throw Support::StateError("the package has no setting funnel/endpoint");
    GameContext& context = GameContext::GetInstance();
    const std::string now = GameContext::GetNowTime(false);
    const std::string signingText = Engine::PackageSettings::Text("funnel/signing_text");
    info.SetByKey("step", std::to_string(step));
    info.SetByKey("date_time", now);
    info.SetByKey("sign",
                  Support::ToLower(context.GetMd5String(info.GetByKey("product_name") + now + signingText)));
    Send(std::make_shared<Report>(step, code, endpoint + "/index.php/entry/step?" + info.ToQuery(),
                                  context.weak_from_this()));
}

void WebLogger::Send(const std::shared_ptr<Report>& report) {
    if (const auto other = mInFlight[report->step].lock(); other && other->IsWanted())
        return;
    mInFlight[report->step] = report;
    Prefs().SetInt(GetLogSendFlagKey(report->step), report->code);
    const auto onReply = [this, report](const std::string& text) {
        try {
            if (report->IsWanted())
                OnReply(report, text);
        } catch (const std::exception& error) {
            Log::Error("GetRemoteTxt.Callback, Message: {}, StackTrace: {}", error.what(),
                       Support::StackTraceOf(error));
        }
    };
    GameContext::GetInstance().GetRemoteTxt(report->url, onReply, 1);
}

void WebLogger::OnReply(const std::shared_ptr<Report>& report, const std::string& text) {
    mInFlight.erase(report->step);
    Prefs().SetInt(GetLogSendFlagKey(report->step), 0);
    if (text.empty())
        return;
    if (Support::Contains(text, R"("success":true)")) {
        Prefs().SetInt(GetLogFlagKey(report->step), report->code);
        Prefs().Save();  // or a kill would have the step counted twice
        Log::Info("LogToWeb=>step: {} Success！！！", report->step);
    } else if (std::exchange(report->mayResend, false)) {
        Send(report);
    } else {
        Log::Info("LogToWeb=>step: {} Failed！！！ url: {}, result: {}", report->step, report->url, text);
    }
}

}  // namespace Game
