#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/keyed_lookup.h"

namespace Engine {

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, Mirror = 4 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// Turns a Simple image clockwise or flips it. For a Mirror image it says how the picture is repeated:
// Rotation90 and FlipHorizontal side by side, Rotation180 and FlipVertical one above the other, and
// Rotation270 in four quarters.
enum class ImageRotation { None = 0, Rotation90, Rotation180, Rotation270, FlipHorizontal, FlipVertical };

// How an image lays its sprite into its rectangle.
struct ImageStyle {
    ImageType Type = ImageType::Simple;
    ImageRotation Rotation = ImageRotation::None;
    bool PreserveAspect = false;  // Simple and Filled
    bool UseSpriteMesh = false;   // Simple: the sprite's own quad, which is never rotated
    bool FillCenter = true;       // Sliced and Tiled

    FillMethod Method = FillMethod::Radial360;
    // Where the fill starts, from 0. Horizontal: left, right. Vertical: bottom, top. Radial90: the corners
    // clockwise from the lower left. Radial180: bottom, left, top, right. Radial360: bottom, right, top,
    // left.
    int FillOrigin = 0;
    bool FillClockwise = true;
    float FillAmount = 1;

    bool operator==(const ImageStyle&) const = default;
};

// A sprite, or without one a rectangle of plain colour. One pixel of the sprite is one unit of the canvas.
class Image : public Graphic {
    ENGINE_OBJECT(Image, Graphic);

    // Asked when an image is enabled that has a key and lacks the asset.
    static inline KeyedLookup GetSprite;
    static inline KeyedLookup GetMaterial;

    std::string SpriteKey;
    std::string MaterialKey;
    // Left, bottom, right and top, on top of the sprite's own padding. Shows with the next rebuild.
    Vector4 SpritePadding{0};

    const Ref<Sprite>& CurrentSprite() const { return mSprite; }
    void SetSprite(const Ref<Sprite>& sprite) { Change(mSprite, sprite); }
    const ImageStyle& Style() const { return mStyle; }
    void SetStyle(ImageStyle style);  // clamps the fill amount to [0, 1]

    // Gives the rectangle the size of the sprite.
    void SetNativeSize();

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnPopulateMesh(VertexHelper& mesh) override;
    Ref<Texture> MainTexture() const override;

private:
    Ref<Sprite> mSprite;
    ImageStyle mStyle;
};

}  // namespace Engine
