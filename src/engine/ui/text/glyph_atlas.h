#pragma once

#include <map>
#include <tuple>

#include "engine/assets/texture.h"
#include "engine/ui/text/typefaces.h"

namespace Engine {

// A texture of white glyphs that texts share. Nothing is ever removed from one: when it is full, later texts
// get a new one, and it goes with the last text that was built on it.
class GlyphAtlas final : public Texture {
    ENGINE_OBJECT(GlyphAtlas, Texture);

    static constexpr int kFirstSide = 512;
    static constexpr int kLargestSide = 4096;
    // A glyph is kept for this many pen positions within a pixel, so that letters are evenly spaced.
    static constexpr int kShifts = 4;

    struct Entry {
        Vector2 min{0}, max{0};  // in pixels from the pen; the same for a glyph that shows nothing
        Vector2 uvMin{0}, uvMax{0};
    };

    // The one that new texts use; assign a new one when it is full.
    static Ref<GlyphAtlas>& Current();

    explicit GlyphAtlas(int side);

    // Adds the glyph if need be. Null when there is no room for it.
    const Entry* Find(const Glyph& glyph, float pixelSize, int shift);

private:
    std::map<std::tuple<int, unsigned, float, int>, Entry> mEntries;
    // Glyphs stand in rows, from the top.
    int mX = 1, mRowTop = 1, mRowHeight = 0;
};

}  // namespace Engine
