// The launcher's screens, and the questions that the context puts to the player through them.

#include "core/base/log.h"
#include "core/context/context_internals.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"

namespace Game {
namespace {

template <class T>
T& MadeOnFirstUse(std::shared_ptr<T>& held) {
    if (!held)
        held = std::make_shared<T>();
    return *held;
}

}  // namespace

CnRes& GameContext::GetCnRes() {
    return MadeOnFirstUse(mInternals->cnRes);
}

LoadingPage& GameContext::GetLoadingPage() {
    return MadeOnFirstUse(mInternals->loadingPage);
}

AlertWindow& GameContext::GetAlertWindow() {
    return MadeOnFirstUse(mInternals->alertWindow);
}

std::string GameContext::TranslateCnRes(const std::string& key) {
    return CnRes::GetText(key, this);
}

void GameContext::ShowAlertWindow(const std::string& tips, const std::string& yellow, Action onSumbit,
                                  Action OnCancel, const std::string& submitText,
                                  const std::string& cancelText) {
    if (IsDisposed())
        return;
    AlertWindow& window = GetAlertWindow();
    window.SetTipsTxt(tips);
    window.SetYellowTxt(yellow);
    window.SetSubmitTxt(submitText);
    window.SetCancelTxt(cancelText);
    window.Show(std::move(onSumbit), std::move(OnCancel));
    Log::Info("----------> ShowAlertWindow, tips: {}, submit: {}, cancel: {}", tips, submitText, cancelText);
}

void GameContext::ShowRemoteFail(std::string tips, Action onSubmit, Action onCancel, std::string submitText,
                                 std::string cancelText) {
    const bool isOnline = CheckIsOpenNetwork();
    if (tips.empty())
        tips = CnRes::ERROR_1;
    if (submitText.empty())
        submitText = CnRes::BTN_0;
    if (cancelText.empty())
        cancelText = isOnline ? CnRes::BTN_1 : CnRes::BTN_2;
    Log::Info("----------> ShowRemoteFail, tips: {}, net: {}, submit: {}, cancel: {}", tips,
              Support::TrueOrFalse(isOnline), submitText, cancelText);

    if (!onCancel)  // the window would quit for want of one
        onCancel = cancelText == CnRes::BTN_3 ? Action(Quit) : Action([] {});
    ShowAlertWindow(tips, "", std::move(onSubmit), std::move(onCancel), submitText, cancelText);
    if (!isOnline)
        GetAlertWindow().HideOnCancel = false;
}

void GameContext::ShowRemoteFail(Action onSubmit, Action onCancel, std::string submitText,
                                 std::string cancelText) {
    ShowRemoteFail(CnRes::ERROR_1, std::move(onSubmit), std::move(onCancel), std::move(submitText),
                   std::move(cancelText));
}

}  // namespace Game
