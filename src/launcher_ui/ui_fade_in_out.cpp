#include "launcher_ui/ui_fade_in_out.h"

#include "engine/runtime/clock.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace Game {

void UIFadeInOut::FadeIn(float seconds) {
    Begin(Fade::In, seconds);
    Owner().SetActive(true);
}

void UIFadeInOut::FadeOut(float seconds) {
    Begin(Fade::Out, seconds);
}

void UIFadeInOut::Begin(Fade fade, float seconds) {
    if (!mGraphicsList) {
        const auto graphics = Owner().GetComponentsInChildren<Engine::Graphic>(true);
        mGraphicsList.emplace(graphics.begin(), graphics.end());
    }
    mFadeType = fade;
    mFadeTime = seconds;
    mElapsed = 0;
    SetAlphaValue(fade == Fade::In ? 0 : 1);
}

void UIFadeInOut::SetAlphaValue(float alpha) {
    if (!mGraphicsList)
        return;
    for (const Engine::Ref<Engine::Graphic>& graphic : *mGraphicsList) {
        if (graphic)
            graphic->SetAlpha(alpha);
    }
}

void UIFadeInOut::Update() {
    if (mFadeType == Fade::None || mFadeTime <= 0)
        return;
    const float remaining = (mFadeTime - mElapsed) / mFadeTime;
    SetAlphaValue(mFadeType == Fade::In ? 1 - remaining : remaining);
    mElapsed += Engine::Time().DeltaTime();
    if (mElapsed < mFadeTime)
        return;
    if (std::exchange(mFadeType, Fade::None) == Fade::In)
        SetAlphaValue(1);
    else
        Owner().SetActive(false);
}

}  // namespace Game
