/*
 * Runs the page's visible life: its message and bar, the rotation of models and tips, and its
 * delayed destruction. Calls that come before the page exists only leave their text and progress
 * in the waiting fields, which Build later hands to Show. Hide stops the rotation and arms the
 * destruction, and a Show in time disarms it. The timers are started through StartTimer, so a
 * handle has at most one task waiting.
 */
#include "launcher_ui/loading_page.h"

#include <algorithm>

#include "core/base/timer_manager.h"
#include "core/context/game_context.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/ui_fade_in_out.h"
#include "support/random.h"
#include "support/text.h"

namespace Game {

namespace {

constexpr float kDestroyDelayMs = 5 * 60 * 1000;
constexpr float kRandModelTimeMs = 6000;
constexpr float kFadeOutSeconds = 0.2f;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kLeastProgress = 5;

}  // namespace

void LoadingPage::Show(const std::string& text, float progress) {
    if (!Valid()) {
        Progress(text, progress);
        Load();
        return;
    }
    mInShow = true;
    // A page that was hidden a moment ago still has its destruction pending.
    StopTimer(mWaitDestroyTask);
    SetVisible(true);

    // A text of nothing but blanks counts as empty and hides the bar and the lines too.
    const std::string trimmed(Support::Trim(text));
    const bool hasText = !trimmed.empty();
    mProgressBar.SetActive(hasText);
    mStartPageArea.SetActive(hasText);
    mMsg.SetActive(hasText);
    mMsg2.SetActive(hasText);
    if (hasText)
        SetMessage(trimmed, progress);
}

void LoadingPage::Progress(const std::string& text, float progress) {
    if (Valid()) {
        SetMessage(text, std::clamp(progress, kLeastProgress, 100.0f));
    } else {
        mWaitShowMsg = text;
        mWaitShowProgress = progress;
    }
}

void LoadingPage::SetMessage(const std::string& text, float progress) {
    SetLabel(mMsg, text);
    if (mProgressBar.Valid())
        mProgressBar.component->SetValue(progress);
}

void LoadingPage::Hide() {
    // Only the first Hide after a Show counts; a repeated one must not start the five minutes
    // anew.
    if (!std::exchange(mInShow, false))
        return;
    for (Timer* timer : {&mCheckTask, &mRandMsgTask, &mRandModelTask})
        StopTimer(*timer);
    StartTimer(mWaitDestroyTask, kDestroyDelayMs, [this] {
        InitCompleted.Clear();
        Engine::Destroy(gameObject);
        SetGameObject(nullptr);
    });
    SetVisible(false);
}

void LoadingPage::CheckSetChildScale(float scale) {
    if (IsReview())
        scale = 0;
    mProgressBar.SetScale(scale);
    mMsg.SetScale(scale);
    mMsg2.SetScale(scale);
    mRestoreBtn.SetScale(scale);
    mFixClientBtn.SetScale(scale);
}

// Until the remote settings arrive, a build that asks for them may turn out to be under review.
bool LoadingPage::IsReview() const {
    const GameContext& ctx = Context();
    return ctx.CheckIsReview() || (!ctx.IsGotPhpData && ctx.CheckGame);
}

// Needs a non-empty list, because the index is taken modulo its size. With a single model the
// index stays at 0, and the same model is faded out and in again. Each call arms the next one.
void LoadingPage::ChangeModel() {
    if (const auto& shown = mModelImageList[mCurShowModelIndex])
        shown->FadeOut(kFadeOutSeconds);
    mCurShowModelIndex = (mCurShowModelIndex + 1) % mModelImageList.size();
    if (const auto& next = mModelImageList[mCurShowModelIndex])
        next->FadeIn(kFadeInSeconds);
    StartTimer(mRandModelTask, kRandModelTimeMs, [this] { ChangeModel(); });
}

void LoadingPage::ChangeTip() {
    SetLabel(mMsg2, CnRes::msgStrList[Support::RandomBelow(CnRes::msgStrList.size())]);
    StartTimer(mRandMsgTask, kRandModelTimeMs, [this] { ChangeTip(); });
}

void LoadingPage::StartTimer(Timer& timer, float ms, Support::Action action) {
    StopTimer(timer);
    timer = TimerManager::GetInstance()->AddTimerTask(ms, WhileAlive(std::move(action)));
}

void LoadingPage::StopTimer(Timer& timer) {
    // The handle is emptied as the task is removed, so a second stop finds nothing to do.
    if (timer)
        TimerManager::GetInstance()->RemoveTask(std::exchange(timer, nullptr));
}

}  // namespace Game
