/*
 * Builds the launcher's question window from a template and turns its two buttons into callbacks
 * that are used once, unless cancel is told to keep the window up. Load starts the build, and
 * Build finds the buttons and labels when the template arrives. Show then stores the callbacks and
 * makes the window visible, and a press consumes them.
 */
#include "launcher_ui/alert_window.h"

#include "core/context/game_context.h"
#include "core/utils/utils_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "launcher_ui/cn_res.h"

namespace Game {

void AlertWindow::Load() {
    if (LoadStatus != LoadingStatus::None)
        return;
    OnLoadBegin();
    LoadTemplate("prefabs$loadingpage$updatealertwindow.prefab.single", [this](const auto& source) {
        if (source)
            Build(*source);
    });
}

void AlertWindow::Build(const Engine::GameObject& source) {
    // The root has to be set before the lookups below, because FindObj searches from it.
    SetGameObject(Utils::Instantiate("UpdateAlertWindow", source, Context().CanvasContainer.Get(), false));
    SetTransformValue();
    OnLoadComplete();

    mCancelBtn = WireButton("CancleButton", &AlertWindow::OnCancelButClick, mCancelTxt);
    mSubmitBtn = WireButton("SubmitButton", &AlertWindow::OnSubmitButClick, mSubmitTxt);
    mTipsTxt = FindObj<Engine::Text>("TipsTxt");
    mYellowTxt = FindObj<Engine::Text>("Text");
    // The window stays out of sight until it is shown.
    Hide();
}

Engine::Ref<Engine::GameObject> AlertWindow::WireButton(std::string_view name, void (AlertWindow::*onClick)(),
                                                        CompNode<Engine::Text>& label) {
    auto* button = FindObj<Engine::Button>(name);
    if (!button)
        return nullptr;
    button->OnClick->Add(WhileAlive([this, onClick] { (this->*onClick)(); }));
    // Searched below the button, because the same name below the root is the highlighted line.
    label = FindObj<Engine::Text>("Text", &button->Node());
    return &button->Owner();
}

void AlertWindow::SetDefaultYellowTxt() {
    SetYellowTxt(CnRes::TIPS_9);
}

void AlertWindow::SetSubmitTxt(const std::string& text) {
    SetLabel(mSubmitTxt, text.empty() ? CnRes::BTN_0 : text);
}

void AlertWindow::SetCancelTxt(const std::string& text) {
    SetLabel(mCancelTxt, text.empty() ? CnRes::BTN_1 : text);
}

void AlertWindow::Show(Support::Action onSubmit, Support::Action onCancel) {
    // Reset at each new question, so a caller who wants the window kept up must clear it after
    // this call.
    HideOnCancel = true;
    mOnSumbitClickEvent = std::move(onSubmit);
    mOnCancelClickEvent = std::move(onCancel);
    Show();
}

void AlertWindow::Hide() {
    HideOnCancel = true;
    SetVisible(false);
}

void AlertWindow::Release() {
    mOnSumbitClickEvent = mOnCancelClickEvent = nullptr;
    Engine::Destroy(gameObject);
    SetGameObject(nullptr);
}

void AlertWindow::OnSubmitButClick() {
    // Cleared before the submit action runs, so that a cancel callback which that action stores
    // through Show is not wiped.
    mOnCancelClickEvent = nullptr;
    Support::RunOnce(mOnSumbitClickEvent);
    Hide();
}

void AlertWindow::OnCancelButClick() {
    // Copied because the member is cleared before the call. The callback runs last, after the
    // hiding, so it can show the window again and have it stay.
    const Support::Action onCancel = mOnCancelClickEvent;
    if (!onCancel)
        return GameContext::Quit();
    if (HideOnCancel) {
        mOnSumbitClickEvent = mOnCancelClickEvent = nullptr;
        Hide();
    }
    onCancel();
}

}  // namespace Game
