/*
 * Keeps rasterised glyphs in one texture, so that a glyph is drawn once for a given face, size and
 * shift. Find answers from its entries or else rasterises the glyph and packs it into the current
 * row.
 */
#include "engine/ui/text/glyph_atlas.h"

#include "engine/runtime/runtime.h"

namespace Engine {

Ref<GlyphAtlas>& GlyphAtlas::Current() {
    Ref<GlyphAtlas>& current = Runtime::Get().Service<Ref<GlyphAtlas>>();
    if (!current)
        current = Create<GlyphAtlas>(kFirstSide);
    return current;
}

GlyphAtlas::GlyphAtlas(int side) : Texture(Picture::Blank(side, side)) {
    SetName("Glyphs");
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const Glyph& glyph, float pixelSize, int shift) {
    const std::tuple key(glyph.face->Id(), glyph.index, pixelSize, shift);
    if (const auto found = mEntries.find(key); found != mEntries.end())
        return &found->second;

    const GlyphBitmap bitmap =
        glyph.face->Rasterise(glyph.index, pixelSize, static_cast<float>(shift) / kShifts);
    // A glyph without a picture gets an empty entry, which takes no room and spares rasterising it
    // again.
    if (bitmap.coverage.empty())
        return &mEntries[key];
    if (mX + bitmap.width >= Width()) {
        mX = 1;
        mRowTop += std::exchange(mRowHeight, 0) + 1;
    }
    // Even a fresh row can be too narrow for a wide glyph, or lie too low.
    if (mX + bitmap.width >= Width() || mRowTop + bitmap.height >= Height())
        return nullptr;

    Support::Bytes& pixels = EditPixels().pixels;
    for (int y = 0; y < bitmap.height; ++y) {
        std::uint8_t* pixel = &pixels[((mRowTop + y) * Width() + mX) * Picture::kBytesPerPixel];
        for (int x = 0; x < bitmap.width; ++x, pixel += Picture::kBytesPerPixel) {
            std::fill_n(pixel, 3, 255);
            pixel[3] = bitmap.coverage[y * bitmap.width + x];
        }
    }

    const Vector2 size(bitmap.width, bitmap.height), sides(Width(), Height());
    const Vector2 min(bitmap.left, bitmap.top - bitmap.height);
    // Rows are filled from the top but texture coordinates count from the bottom: at height 512, a
    // glyph 20 high in row 1 starts at 491.
    const Vector2 texel(mX, Height() - mRowTop - bitmap.height);
    mX += bitmap.width + 1;
    mRowHeight = std::max(mRowHeight, bitmap.height);
    return &(mEntries[key] = {min, min + size, texel / sides, (texel + size) / sides});
}

}  // namespace Engine
