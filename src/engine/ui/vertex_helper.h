#pragma once

#include "engine/render/vertex.h"

namespace Engine {

// The geometry of a graphic while it is being built, in the space of the graphic's node.
struct VertexHelper {
    // Two triangles. Corners go lower left, upper left, upper right, lower right.
    void AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d);
    // `uvMin` lands on the corner `min`; swapping coordinates mirrors the picture.
    void AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax);

    void SetUIVertexUv1(float x, float y);

    Triangles Vertices;
};

}  // namespace Engine
