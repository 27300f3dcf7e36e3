#pragma once

#include <vector>

#include "engine/ui/graphic.h"

namespace Game {

// Paints a gradient over a graphic, in place of its own colours. Triangles are cut along the stops, so the
// colour turns exactly there. With fewer than two stops it does nothing.
class UIFadeColor final : public Engine::MeshEffect {
    ENGINE_OBJECT(UIFadeColor, Engine::MeshEffect);

    struct FadeInfo {
        float normalized_dist = 0;  // 0 at the start of the gradient, 1 at its end
        Engine::Color32 color;

        void Describe(Engine::Fields& fields);
    };

    // An angle of 0 degrees runs from left to right, 90 upwards. Give the stops in ascending order.
    void SetFadeInfoList(int angle, std::vector<FadeInfo> stops);

    void ModifyMesh(Engine::VertexHelper& mesh) override;
    void Describe(Engine::Fields& fields) override;

private:
    int mAngle = 0;
    std::vector<FadeInfo> mFadeInfoList{{0}, {1}};
    std::size_t mLastStreamVertexCount = 100;
};

}  // namespace Game
