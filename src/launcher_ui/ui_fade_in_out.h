#pragma once

#include <optional>
#include <vector>

#include "engine/scene/behaviour.h"

namespace Engine {
class Graphic;
}

namespace Game {

// Fades the graphics that its object and the children had at the first fade. A new fade replaces the running
// one; a fade of no length sets its starting alpha and stays there.
class UIFadeInOut final : public Engine::Behaviour {
    ENGINE_OBJECT(UIFadeInOut, Engine::Behaviour);

    // Activates the object first.
    void FadeIn(float seconds);
    // Deactivates the object at the end.
    void FadeOut(float seconds);
    void SetAlphaValue(float alpha);

protected:
    void Update() override;

private:
    enum class Fade { None, In, Out };

    void Begin(Fade fade, float seconds);

    std::optional<std::vector<Engine::Ref<Engine::Graphic>>> mGraphicsList;
    Fade mFadeType = Fade::None;
    float mFadeTime = 0;
    float mElapsed = 0;
};

}  // namespace Game
