/*
 * Makes sprites from a checked rectangle of a texture and lists their fields by name.
 */
#include "engine/assets/sprite.h"

#include "engine/scene/fields.h"
#include "support/error.h"

namespace Engine {

Ref<Sprite> Sprite::Create(Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                           Vector4 border) {
    // The upper edges are inclusive: in a texture 64 pixels wide, x 32 with width 32 ends at 64
    // and fits, while width 33 does not. A rectangle without area passes, and NaN fails every
    // comparison.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                        rect.Max().x <= static_cast<float>(texture.Width()) &&
                        rect.Max().y <= static_cast<float>(texture.Height());
    if (!inside)
        throw Support::ArgumentError("the sprite does not lie within its texture of {} by {} pixels",
                                     texture.Width(), texture.Height());
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0))
        throw Support::ArgumentError("a sprite cannot have {} pixels per unit", pixelsPerUnit);

    // Made only after both checks, so a refused call creates no object. Padding keeps its default
    // of zero.
    Ref<Sprite> sprite = Engine::Create<Sprite>();
    sprite->SourceTexture = &texture;
    sprite->TextureRect = rect;
    sprite->Pivot = pivot;
    sprite->Border = border;
    sprite->PixelsPerUnit = pixelsPerUnit;
    return sprite;
}

void Sprite::Describe(Fields& fields) {
    fields("texture", SourceTexture);
    fields("rect", TextureRect);
    fields("pivot", Pivot);
    fields("border", Border);
    fields("padding", Padding);
    fields("pixelsPerUnit", PixelsPerUnit);
}

}  // namespace Engine
