#include "core/launch/steps/rerun_processors.h"

#include "core/context/game_context.h"
#include "core/launch/steps/sdk_start_processor.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/loading_page.h"
#include "launcher_ui/texts/cn_res_keys.h"

namespace Game {

bool RerunProcessor::Hold(ProcessorList copies) {
    mHeld = std::move(copies);
    if (mHeld.empty()) {
        Fire();
        return false;
    }
    LogStep("ProcessorList: " + HeldNames());
    return true;
}

void RerunProcessor::RunHeldAfterPause() {
    After(1000, [this] { RunHeld(); });
}

void RerunProcessor::RunHeld() {
    LogStep("Run ProcessorList: " + HeldNames());
    ProcessorList steps = std::exchange(mHeld, {});
    steps.push_back(shared_from_this());
    ctx().SequenceRunProcessors(steps);
}

std::string RerunProcessor::HeldNames() const {
    std::string names;
    for (const auto& step : mHeld)
        names += (names.empty() ? "" : ",") + step->Name();
    return names;
}

void CheckWebEndProcessor::DealImpl() {
    LogStep("检查是否存在等待完成的步骤...");
    if (!ctx().CheckNetworkRechable(true) || ctx().NeedWaitWebProcessorEnd) {
        Fire();
    } else if (Hold(ctx().ClearWebProcessorList())) {
        ctx().GetLoadingPage().IsCanLoading = true;
        ctx().GetLoadingPage().StartLoadingTimer(0.5f);
        RunHeldAfterPause();
    }
}

void CheckFinishProcessor::DealImpl() {
    LogStep("检查是否存在处理失败的步骤...");
    if (!Hold(ctx().ClearFailProcessorList()))
        return;
    const bool hasSdkStart = std::any_of(mHeld.begin(), mHeld.end(), [](const auto& step) {
        return dynamic_cast<const SdkStartProcessor*>(step.get()) != nullptr;
    });
    if (!ctx().GetAlertWindow().Valid())
        RunHeldAfterPause();  // nobody can be asked, and offline a copy fails again at once
    else if (hasSdkStart && ++mSdkQuietRetryCount <= kSdkQuietRetryMax)
        RunHeld();
    else  // on a later frame: a window that is being answered hides itself afterwards
        ctx().AddDoAction("DelayCheckFinish", Guard([this] { AskPlayer(); }));
}

void CheckFinishProcessor::AskPlayer() {
    ctx().GetAlertWindow().Hide();
    LogStep("show retry tips");
    const auto retry = Guard([this] {
        LogStep("retry tips, click submit");
        RunHeldAfterPause();
    });
    const auto giveUp = Guard([this] {
        LogStep("retry tips, click cancel");
        GameContext::Quit();
    });
    ctx().ShowAlertWindow(CnResKeys::ERROR_1, "", retry, giveUp, CnResKeys::BTN_0, CnResKeys::BTN_3);
}

}  // namespace Game
