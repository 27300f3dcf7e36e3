#include "launcher_ui/widgets/transition_button.h"

#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "launcher_ui/widgets/cs_sound_manager.h"

namespace Game {

void TransitionButton::Start() {
    originScale = Node().LocalScale;
    isstart = true;
}

void TransitionButton::OnEnable() {
    if (isstart)
        Node().LocalScale = originScale;
}

void TransitionButton::OnPointerDown(const Engine::PointerEventData&) {
    if (scaleSetting)
        Node().LocalScale = originScale * Engine::Vector3(scaleRate, scaleRate, 1);
    if (soundSetting)
        CSSoundManager::GetInstance()->PlayButton(soundId);
}

void TransitionButton::OnPointerUp(const Engine::PointerEventData&) {
    if (scaleSetting)
        Node().LocalScale = originScale;
}

void TransitionButton::Describe(Engine::Fields& fields) {
    fields("originScale", originScale);
    fields("isstart", isstart);
    fields("scaleSetting", scaleSetting);
    fields("scaleRate", scaleRate);
    fields("soundSetting", soundSetting);
    fields("soundId", soundId);
}

}  // namespace Game
