#include "core/launch/steps/sdk_start_processor.h"

#include "core/base/timer_manager.h"
#include "core/context/game_context.h"
#include "net/funnel/web_logger.h"
#include "sdk/handlers/base_sdk_handler.h"
#include "sdk/sdk_mgr.h"

namespace Game {
namespace {

constexpr float kQuickTimeoutMs = 100;
constexpr BaseSdkHandler::InitTime kInitTime = BaseSdkHandler::GetInitTime();
static_assert(kInitTime.timeout > 0 && kInitTime.releaseTime > 0, "wait mode needs a time-out and a period");

}  // namespace

void SdkStartProcessor::DealImpl() {
    ctx().CreateSdkManager();
    if (ctx().NoSdk) {
        Fire();
        return;
    }
    if (EndUnlessStartIsDue())
        return;
    if (GetNeedWaitEnd()) {
        const int seconds = mTempTimeout > 0 ? mTempTimeout : kInitTime.timeout;
        StartTimeoutTask(static_cast<float>(seconds) * 1000, [this] { OnSdkInitTimeout(); });
        ScheduleRestart();
    } else {
        StartTimeoutTask(kQuickTimeoutMs, [this] { OnSdkTimeoutForWeb(); });
    }
    StartSdk();
}

bool SdkStartProcessor::EndUnlessStartIsDue() {
    if (!ctx().CheckNetworkRechable(true))
        OnSdkInitTimeout();
    else if (ctx().SdkManager() && !ctx().GetSdkIsInit())
        return false;
    Fire();
    return true;
}

void SdkStartProcessor::StartSdk() {
    ctx().SdkManager()->InitSdk(Guard([this] {
        ctx().RemoveFailProcessor(*this);
        ctx().RemoveWebProcessor(*this);
        Fire();
    }));
}

void SdkStartProcessor::ScheduleRestart() {
    StopInitSdkTask();
    // One tick longer than the period, so that a handler which gives up after that period has done so.
    mInitSdkTask = After(kInitTime.releaseTime * 1000 + TimerManager::kTickMs, [this] { ResetToInitSdk(); });
}

void SdkStartProcessor::ResetToInitSdk() {
    if (HasEnded() || EndUnlessStartIsDue())
        return;
    ScheduleRestart();
    if (!ctx().SdkManager()->CheckCanInit(false))
        return;
    LogStep("InitSdk again");
    StartSdk();
}

void SdkStartProcessor::StopInitSdkTask() {
    if (const auto task = std::exchange(mInitSdkTask, {}).lock())
        TimerManager::GetInstance()->RemoveTask(task);
}

void SdkStartProcessor::OnSdkInitTimeout() {
    LogStep("OnSdkInitTimeout");
    const auto copy = std::make_shared<SdkStartProcessor>(ctx());
    copy->mTempTimeout = 2 * kInitTime.timeout;
    ctx().AddFailProcessor(copy);
}

void SdkStartProcessor::OnSdkTimeoutForWeb() {
    LogStep("OnSdkTimeoutForWeb");
    ctx().AddWebProcessor(std::make_shared<SdkStartProcessor>(ctx()));
}

void SdkStartProcessor::FireImpl() {
    StopInitSdkTask();
    WebLogger::Instance().CheckSendLog(WebLogger::LogType::new_device);
    WebLogger::Instance().CheckSendLog(WebLogger::LogType::new_sdk_init);
}

}  // namespace Game
