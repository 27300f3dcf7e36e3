#pragma once

#include "launcher_ui/base_loading_view.h"
#include "support/event.h"

namespace Game {

// The launcher's modal question: a message, a highlighted second line, submit and cancel. Texts are launcher
// text keys or finished texts; until the window is built, setting them does nothing.
class AlertWindow final : public BaseLoadingView {
public:
    enum class Choice { Submit, Cancel };

    void Load() override;

    void SetTipsTxt(const std::string& text) { SetLabel(mTipsTxt, text); }
    void SetYellowTxt(const std::string& text) { SetLabel(mYellowTxt, text); }
    void SetDefaultYellowTxt();
    // Empty picks the usual label.
    void SetSubmitTxt(const std::string& text);
    void SetCancelTxt(const std::string& text);

    // Either may be empty; without `onCancel` the cancel button quits. The window is hidden after `onSubmit`
    // has run, so that one cannot show it again at once.
    void Show(Support::Action onSubmit, Support::Action onCancel);
    // These two leave the callbacks alone.
    void Show() { SetVisible(true); }
    void Hide();
    // Drops the callbacks and destroys the window.
    void Release();

    bool IsShown() const { return gameObject && gameObject->ActiveInHierarchy(); }
    // Empty until the window is built.
    const Engine::Ref<Engine::GameObject>& ButtonOf(Choice choice) const {
        return choice == Choice::Submit ? mSubmitBtn : mCancelBtn;
    }

    // Clear it after Show to keep the window up, with its callbacks, when cancel is pressed.
    bool HideOnCancel = true;

private:
    void Build(const Engine::GameObject& source);
    Engine::Ref<Engine::GameObject> WireButton(std::string_view name, void (AlertWindow::*onClick)(),
                                               CompNode<Engine::Text>& label);
    void OnSubmitButClick();
    void OnCancelButClick();

    Support::Action mOnSumbitClickEvent;
    Support::Action mOnCancelClickEvent;
    Engine::Ref<Engine::GameObject> mSubmitBtn, mCancelBtn;
    CompNode<Engine::Text> mSubmitTxt, mCancelTxt, mTipsTxt, mYellowTxt;
};

}  // namespace Game
