#include "engine/ui/vertex_helper.h"

namespace Engine {

void VertexHelper::AddQuad(const UIVertex& a, const UIVertex& b, const UIVertex& c, const UIVertex& d) {
    Vertices.insert(Vertices.end(), {a, b, c, c, d, a});
}

void VertexHelper::AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    AddQuad({{min, 0}, color, uvMin}, {{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}},
            {{max, 0}, color, uvMax}, {{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}});
}

void VertexHelper::SetUIVertexUv1(float x, float y) {
    for (UIVertex& vertex : Vertices)
        vertex.uv1 = {x, y};
}

}  // namespace Engine
