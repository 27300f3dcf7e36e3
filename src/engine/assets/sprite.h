#pragma once

#include "engine/assets/data_asset.h"
#include "engine/assets/texture.h"

namespace Engine {

// A rectangle of a texture.
class Sprite final : public DataAsset {
    ENGINE_OBJECT(Sprite, DataAsset);

    // Throws ArgumentError when the rectangle leaves the texture or `pixelsPerUnit` is not positive.
    static Ref<Sprite> Create(Texture2D& texture, Rect rect, Vector2 pivot = Vector2(0.5f),
                              float pixelsPerUnit = 100, Vector4 border = Vector4(0));

    Ref<Texture2D> SourceTexture;
    Rect TextureRect;     // in pixels, from the texture's lower left corner
    Vector2 Pivot{0.5f};  // as fractions of the rectangle
    // Left, bottom, right and top, in pixels: the edges that slicing does not stretch, and the transparent
    // edges that were trimmed away.
    Vector4 Border{0};
    Vector4 Padding{0};
    float PixelsPerUnit = 100;

    void Describe(Fields& fields) override;
};

}  // namespace Engine
