/*
 * Holds the sprite and style of an image and picks the mesh builder for them. Enabling fills in
 * missing assets from their keys; at a rebuild the style, padding, rectangle and colour go to the
 * functions of image_mesh.h, which do the layout.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/assets/material.h"
#include "engine/assets/sprite.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image_mesh.h"

namespace Engine {

void Image::SetStyle(ImageStyle style) {
    // Clamped before the comparison, so that asking for 1.5 on an image already at 1 causes no
    // rebuild.
    style.FillAmount = std::clamp(style.FillAmount, 0.0f, 1.0f);
    Change(mStyle, style);
}

void Image::SetNativeSize() {
    if (!mSprite)
        return;
    RectTransform& node = *Owner().RectNode();
    // With both anchors together the parent's size adds nothing, so SizeDelta is the whole size.
    node.AnchorMax = node.AnchorMin;
    node.SizeDelta = mSprite->TextureRect.Size();
}

void Image::Describe(Fields& fields) {
    Super::Describe(fields);
    fields("sprite", mSprite);
    fields("spriteKey", SpriteKey);
    fields("materialKey", MaterialKey);
    fields("spritePadding", SpritePadding);
    fields.Choice("imageType", mStyle.Type, {"Simple", "Sliced", "Tiled", "Filled", "Mirror"});
    fields.Choice("rotation", mStyle.Rotation,
                  {"None", "Rotation90", "Rotation180", "Rotation270", "FlipHorizontal", "FlipVertical"});
    fields("preserveAspect", mStyle.PreserveAspect);
    fields("useSpriteMesh", mStyle.UseSpriteMesh);
    fields("fillCenter", mStyle.FillCenter);
    fields.Choice("fillMethod", mStyle.Method,
                  {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    fields("fillOrigin", mStyle.FillOrigin);
    fields("fillClockwise", mStyle.FillClockwise);
    fields("fillAmount", mStyle.FillAmount);
}

void Image::OnEnable() {
    Super::OnEnable();
    // An asset that is already set wins over its key. Plain assignment is enough, as the base
    // class has just marked the geometry dirty.
    if (!mSprite)
        mSprite = LookUpKey<Sprite>(GetSprite, SpriteKey);
    if (!Material)
        Material = LookUpKey<Engine::Material>(GetMaterial, MaterialKey);
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    const Color32 color = Color32::From(GetColor());
    // A sprite without a texture is drawn plain as well, because the sprite mesh divides by the
    // texture's size.
    if (MainTexture())
        AddSpriteMesh(mesh, *mSprite, mStyle, SpritePadding, LocalRect(), color);
    else
        AddPlainMesh(mesh, mStyle, LocalRect(), color);
}

Ref<Texture> Image::MainTexture() const {
    return mSprite ? mSprite->SourceTexture : nullptr;
}

}  // namespace Engine
