/*
 * Turns a string and its style into textured quads, and measures the room that they need.
 * OnPopulateMesh lays the text out in canvas units, then AddGlyphs snaps the glyphs to screen
 * pixels and fetches their pictures from the shared atlas. Measuring uses a layout of its own, so
 * it neither needs nor disturbs the last rebuild.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/font.h"
#include "engine/runtime/engine_log.h"
#include "engine/scene/fields.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"

namespace Engine {

namespace {

// Glyphs are rasterised at the size that they have on the screen, but no larger than this.
constexpr float kLargestPixelSize = 400;

// False when a glyph found no room in the atlas; it is then left out.
bool AddGlyphs(VertexHelper& mesh, GlyphAtlas& atlas, const std::vector<TextLayout::PlacedGlyph>& glyphs,
               float fontSize, float pixelsPerUnit, Color color) {
    bool isWhole = true;
    for (const auto& [glyph, pen, tagColor] : glyphs) {
        // The atlas holds glyphs shifted by quarters of a pixel across, but only whole pixels in
        // height. A pen at 10.3 with 2 pixels per unit is at 20.6: pixel 20, with a rest of 0.6
        // that picks shift 2.
        const Vector2 exact = pen * pixelsPerUnit;
        const Vector2 pixel(std::floor(exact.x), std::round(exact.y));
        // For an infinite pen the difference would be NaN, which cannot be cast to an int.
        const float fraction = std::isfinite(exact.x) ? exact.x - pixel.x : 0;
        const auto* entry =
            atlas.Find(glyph, fontSize * pixelsPerUnit, static_cast<int>(fraction * GlyphAtlas::kShifts));
        if (!entry) {
            isWhole = false;
        } else if (entry->min != entry->max) {
            // A tag replaces the text's colour but not its alpha, so tagged words fade along with
            // the rest.
            mesh.AddQuad((pixel + entry->min) / pixelsPerUnit, (pixel + entry->max) / pixelsPerUnit,
                         Color32::From(tagColor ? *tagColor * Color{1, 1, 1, color.a} : color), entry->uvMin,
                         entry->uvMax);
        }
    }
    return isWhole;
}

}  // namespace

float Text::PreferredWidth() const {
    return PreferredSize(HorizontalWrapMode::Overflow).x;
}

float Text::PreferredHeight() const {
    return PreferredSize(mStyle.HorizontalOverflow).y;
}

// With all the height that it wants, a fitted text takes its largest size.
Vector2 Text::PreferredSize(HorizontalWrapMode wrap) const {
    FontData style = mStyle;
    style.HorizontalOverflow = wrap;
    TextLayout layout(mText, style);
    layout.Arrange(style.EnableBestFit ? style.MaxSize : style.FontSize, {LocalRect().width, INFINITY});
    return layout.Size();
}

void Text::Describe(Fields& fields) {
    Super::Describe(fields);
    fields("text", mText);
    fields("font", mStyle.Font);
    fields("fontKey", FontKey);
    fields("langId", LangId);
    fields("fontSize", mStyle.FontSize);
    fields.Choice("alignment", mStyle.Alignment,
                  {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                   "LowerLeft", "LowerCenter", "LowerRight"});
    fields("lineSpacing", mStyle.LineSpacing);
    fields("supportRichText", mStyle.RichText);
    fields.Choice("horizontalOverflow", mStyle.HorizontalOverflow, {"Wrap", "Overflow"});
    fields.Choice("verticalOverflow", mStyle.VerticalOverflow, {"Truncate", "Overflow"});
    fields("enbaleBestFit", mStyle.EnableBestFit);
    fields("resizeTextMinSize", mStyle.MinSize);
    fields("resizeTextMaxSize", mStyle.MaxSize);

    // This comes after the fields are read, since it needs LangId and its result replaces the text
    // just loaded.
    if (fields.IsLoading() && LangId != 0 && GetLanguage)
        Guarded([this, lookup = GetLanguage] { SetText(lookup(LangId).value_or("")); });
}

void Text::OnEnable() {
    Super::OnEnable();
    if (!mStyle.Font)
        mStyle.Font = LookUpKey<Font>(GetFont, FontKey);
}

void Text::OnPopulateMesh(VertexHelper& mesh) {
    const Rect rect = LocalRect();
    TextLayout layout(mText, mStyle);
    if (!mStyle.EnableBestFit) {
        layout.Arrange(mStyle.FontSize, rect.Size());
    } else if (mStyle.MaxSize >= mStyle.MinSize) {
        int size = std::min(mStyle.MaxSize, FontData::kLargestSize);
        // The size is compared before it is lowered, so MinSize itself is still tried: from 11
        // with a minimum of 10, the last round runs at 10. If nothing fits, the layout stays at
        // that smallest size.
        do {
            layout.Arrange(size, rect.Size());
        } while (!layout.ShowsEveryCharacter() && size-- > std::max(mStyle.MinSize, 1));
    }
    mVisibleLines = layout.LineCount();
    mGeneratedFontSize = layout.FontSize();

    const std::vector<TextLayout::PlacedGlyph> glyphs = layout.Place(rect);
    const auto fontSize = static_cast<float>(mGeneratedFontSize);
    // A best fit whose MaxSize is below MinSize was never arranged and has size 0; it has no
    // glyphs either, so it leaves before the division below.
    if (glyphs.empty() || !(PixelsPerUnit() > 0))
        return;
    const float pixelsPerUnit = std::min(PixelsPerUnit(), kLargestPixelSize / fontSize);

    // A text has one texture, so when the atlas fills up it starts over on a new one.
    Ref<GlyphAtlas>& atlas = GlyphAtlas::Current();
    // The first round tries the current atlas, whatever its side. After that come new ones of
    // 1024, 2048 and 4096; when even the last is too small, the loop ends with the glyphs that
    // found room.
    for (int side = 2 * GlyphAtlas::kFirstSide;; side *= 2) {
        if (AddGlyphs(mesh, *atlas, glyphs, fontSize, pixelsPerUnit, GetColor()) ||
            side > GlyphAtlas::kLargestSide)
            break;
        // These quads point into the atlas that is about to be replaced.
        mesh.Vertices.clear();
        atlas = Create<GlyphAtlas>(side);
    }
    mAtlas = atlas;
}

void Text::OnGeometryUpdated() {
    if (!IsDestroyed())
        Raise(GraphicUpdateCompletedCall);
}

}  // namespace Engine
