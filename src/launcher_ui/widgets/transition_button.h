#pragma once

#include "engine/scene/behaviour.h"
#include "engine/ui/events/pointer_event.h"

namespace Game {

// Shrinks its object while it is pressed, and plays the click sound.
class TransitionButton final : public Engine::Behaviour,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
    ENGINE_OBJECT(TransitionButton, Engine::Behaviour);

    Engine::Vector3 originScale{1};  // taken from the node when it starts
    bool isstart = false;
    bool scaleSetting = true;
    float scaleRate = 0.9f;
    bool soundSetting = true;
    int soundId = 214;

    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnPointerUp(const Engine::PointerEventData& event) override;

    void Describe(Engine::Fields& fields) override;

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace Game
