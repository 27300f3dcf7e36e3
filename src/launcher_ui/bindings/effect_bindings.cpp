#include "binding/registry.h"
#include "launcher_ui/effects/outline_ex.h"
#include "launcher_ui/effects/ui_fade_color.h"

namespace Game {

void BindUIFadeColor(Binding::Registry& registry) {
    registry.Class<UIFadeColor>("UIFadeColor").Method("SetFadeInfoList", &UIFadeColor::SetFadeInfoList);
}

void BindFadeInfo(Binding::Registry& registry) {
    using FadeInfo = UIFadeColor::FadeInfo;
    registry.ValueType<FadeInfo>("UIFadeColor.FadeInfo")
        .Constructor([](float distance) { return FadeInfo{distance}; })
        .Field("color", &FadeInfo::color)
        .Field("normalized_dist", &FadeInfo::normalized_dist);
}

void BindOutlineEx(Binding::Registry& registry) {
    registry.Class<OutlineEx>("Game.Logic.OutlineEx")
        .Field("OutlineColor", &OutlineEx::OutlineColor)
        .Field("OutlineWidth", &OutlineEx::OutlineWidth)
        .Method("ChangeOutlineColor", Binding::Select<Engine::Color>(&OutlineEx::ChangeOutlineColor))
        .Method("ChangeOutlineColor", Binding::Select<Engine::Color, float>(&OutlineEx::ChangeOutlineColor));
}

}  // namespace Game
