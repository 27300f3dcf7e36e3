/*
 * Registers two graphic effects and the gradient's stop type with the script registry. The calls
 * are chained, and a Doc describes the entry just before it, so an entry must be moved together
 * with its Doc. The quoted names are those that scripts use; they do not follow a renaming of the
 * C++ types.
 */
#include "binding/registry.h"
#include "launcher_ui/effects/outline_ex.h"
#include "launcher_ui/effects/ui_fade_color.h"

namespace Game {

void BindUIFadeColor(Binding::Registry& registry) {
    // The stops handed to SetFadeInfoList are the values that BindFadeInfo registers. With stops
    // at 0, 0.5 and 1, triangles are cut at 0.5 alone.
    registry.Class<UIFadeColor>("UIFadeColor")
        .Doc(
            "Paints a gradient over a graphic, in place of its own colours and alpha, across the extent of "
            "its geometry along the angle. Until SetFadeInfoList, or stops from its template, its two stops "
            "are opaque white; with fewer than two it does nothing.")
        .Method("SetFadeInfoList", &UIFadeColor::SetFadeInfoList)
        .Doc(
            "Takes the angle in degrees, 0 from left to right and 90 upwards, and the stops in ascending "
            "order. Only the stops between the first and the last cut the triangles that they cross, so the "
            "colour turns exactly at those. Every vertex, the new ones included, takes the colour of its "
            "place on the gradient (the first stop's before it, the last's after it), and the colour blends "
            "across each triangle: with two stops nothing is cut, and the colour blends evenly across the "
            "whole graphic from the colour at one end to that at the other, wherever the two stand.");
}

void BindFadeInfo(Binding::Registry& registry) {
    using FadeInfo = UIFadeColor::FadeInfo;
    // The constructor passes on just the distance; the opaque white is FadeInfo's own default for
    // the colour.
    registry.ValueType<FadeInfo>("UIFadeColor.FadeInfo")
        .Doc("One stop of a UIFadeColor gradient.")
        .Constructor([](float distance) { return FadeInfo{distance}; })
        .Doc("Takes normalized_dist; the colour is opaque white.")
        .Field("color", &FadeInfo::color)
        .Field("normalized_dist", &FadeInfo::normalized_dist)
        .Doc("0 at the start of the gradient, 1 at its end.");
}

void BindOutlineEx(Binding::Registry& registry) {
    // ChangeOutlineColor has two overloads, which Select tells apart by their parameter types;
    // both go under one script name. OutlineWidth is bound as a plain field, so writing it runs no
    // code, which is why a new width waits for a redraw; a width of 1 reaches 1.2 units. On the
    // cost: a quad of 4 vertices becomes 9 times 4, or 36, with 8 offsets, and 27 times 4, or 108,
    // with 26.
    registry.Class<OutlineEx>("Game.Logic.OutlineEx")
        .Doc(
            "Outlines a graphic: draws it first at offsets round it in the outline's colour, then as it is. "
            "There are 8 offsets, or up to 26 when its template sets a higher quality, and the geometry "
            "grows to that number plus one times its size. When enabled, it takes away the graphic's "
            "material if that "
            "material's name holds \"Outline\", which would outline every copy again.")
        .Field("OutlineColor", &OutlineEx::OutlineColor)
        .Doc("The outline takes the graphic's alpha, not this colour's.")
        .Field("OutlineWidth", &OutlineEx::OutlineWidth)
        .Doc(
            "How far the outline reaches, in the graphic's own units, plus 0.2; 1 at start. A new width "
            "counts when the effect is enabled again, or through ChangeOutlineColor.")
        .Method("ChangeOutlineColor", Binding::Select<Engine::Color>(&OutlineEx::ChangeOutlineColor))
        .Doc("Sets the colour, and with a second number the width, and redraws the graphic.")
        .Method("ChangeOutlineColor", Binding::Select<Engine::Color, float>(&OutlineEx::ChangeOutlineColor));
}

}  // namespace Game
