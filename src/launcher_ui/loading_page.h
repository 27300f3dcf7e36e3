#pragma once

#include <vector>

#include "launcher_ui/base_loading_view.h"
#include "support/event.h"

namespace Engine {
class Button;
class Slider;
}  // namespace Engine

namespace Game {

class LanuchImageLoader;
class UIFadeInOut;
struct TimerTask;

// The page that is up from the splash until the scripts take over: a background, a progress bar with a
// message, and a line of tips. Texts are launcher text keys or finished texts; progress runs from 0 to 100.
class LoadingPage final : public BaseLoadingView {
public:
    void Load() override;

    // Makes the page visible; an empty text hides the bar and the lines. Starts building a page that is not
    // built, and shows the text when it is.
    void Show(const std::string& text, float progress = 0);
    // Changes the message and the bar, which never shows less than 5, and nothing else.
    void Progress(const std::string& text, float progress);
    void Progress(float progress) { Progress("", progress); }
    // Unless it is shown again within five minutes, the page is then destroyed for good.
    void Hide();
    // Scales the bar, the lines and the buttons; to nothing in review mode.
    void CheckSetChildScale(float scale);

    // Callers may report these, but this page shows neither a download bubble nor loading dots.
    void SetDownloadBubble(bool /*state*/, float /*progress*/ = 0, float /*total*/ = 0) {}
    void UpdateView(const std::string& /*args*/) {}
    void SetGameObjectScale(const std::string& /*key*/, float /*scale*/, bool /*force*/) {}
    void StartLoadingTimer(float /*seconds*/) {}
    void StopLoadingTimer() {}
    void SetLoading(bool /*state*/, const std::string& /*text*/) {}
    bool IsCanLoading = false;

    // Once, on the frame after the page has its background and logo.
    Support::Event<> InitCompleted;

private:
    using Timer = std::shared_ptr<TimerTask>;

    // Building, in order (loading_page_build.cpp).
    void Build(const Engine::GameObject& source);
    void FindChildren();
    CompNode<Engine::Button> FindRepairButton(std::string_view name);
    void LoadBackground();
    std::string BackgroundName() const;
    void PlaceBackground(const Engine::Ref<Engine::GameObject>& source);
    void LoadLogo();
    void PlaceLogo(const Engine::Ref<Engine::GameObject>& source);
    void StartModelsAndTips();
    Engine::GameObject* FindInScene(std::string_view name) const;

    void SetMessage(const std::string& text, float progress);
    bool IsReview() const;
    void ChangeModel();
    void ChangeTip();
    // Replaces what `timer` was waiting for.
    void StartTimer(Timer& timer, float ms, Support::Action action);
    static void StopTimer(Timer& timer);

    std::shared_ptr<LanuchImageLoader> mLanuchImageLoader;
    CompNode<Engine::GameObject> mBgBlack;
    CompNode<Engine::Transform> mGameLogo, mStartPageArea;
    CompNode<Engine::Slider> mProgressBar;
    CompNode<Engine::Text> mMsg, mMsg2;
    CompNode<Engine::Button> mRestoreBtn, mFixClientBtn;
    std::vector<Engine::Ref<UIFadeInOut>> mModelImageList;
    std::size_t mCurShowModelIndex = 0;
    Timer mCheckTask, mWaitDestroyTask, mRandMsgTask, mRandModelTask;

    bool mInShow = false;
    std::string mWaitShowMsg;  // with its progress: what arrived before the page was built
    float mWaitShowProgress = 0;
};

}  // namespace Game
