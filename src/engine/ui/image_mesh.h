#pragma once

#include "engine/ui/image.h"

namespace Engine {

// Adds the triangles that lay a sprite into a rectangle in the given style. The sprite has a texture.
void AddSpriteMesh(VertexHelper& mesh, const Sprite& sprite, const ImageStyle& style, Vector4 extraPadding,
                   Rect rect, Color32 color);

// The same for plain colour, of which only a Filled style leaves anything out.
void AddPlainMesh(VertexHelper& mesh, const ImageStyle& style, Rect rect, Color32 color);

}  // namespace Engine
