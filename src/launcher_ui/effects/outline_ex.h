#pragma once

#include <vector>

#include "engine/ui/graphic.h"

namespace Game {

// Outlines a graphic: draws it first at a ring of offsets in the outline's colour, then as it is.
class OutlineEx final : public Engine::MeshEffect {
    ENGINE_OBJECT(OutlineEx, Engine::MeshEffect);

    // Named by the number of offsets. The geometry grows by that factor, and one.
    enum class SampleQuality { Low_X8 = 0, Normal_X12 = 1, High_X18 = 2, VeryHigh_X26 = 3 };

    Engine::Color OutlineColor;  // the outline has the graphic's alpha, not this one's
    // These two count when the effect is enabled, or through ChangeOutlineColor.
    float OutlineWidth = 1;
    SampleQuality Quality = SampleQuality::Low_X8;

    void ChangeOutlineColor(Engine::Color color);
    void ChangeOutlineColor(Engine::Color color, float width);

    void ModifyMesh(Engine::VertexHelper& mesh) override;
    void Describe(Engine::Fields& fields) override;

protected:
    void OnEnable() override;

private:
    void RecalOffsetPosList();
    void Reserve(Engine::Triangles& vertices, std::size_t size) const;

    std::vector<Engine::Vector2> mOffsetPosList;
};

}  // namespace Game
