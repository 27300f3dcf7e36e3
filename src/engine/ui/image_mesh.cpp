/*
 * Builds the vertices of an image from its style, rectangle and sprite. The two public functions
 * at the end first make a Patch, which ties an area to a part of the texture, and then pass it to
 * one builder for the image's type. The builders work in fractions of the patch or, for sliced and
 * tiled images, in strips along each axis that are crossed into a grid. They only append to the
 * buffer and keep no state.
 */
#include "engine/ui/image_mesh.h"

#include <array>
#include <cmath>

#include "engine/assets/sprite.h"

namespace Engine {

namespace {

// More tiles than this along one side are made larger instead.
constexpr float kMostTilesAcross = 128;

// An area and the part of the texture that it shows.
struct Patch {
    Vector2 min, max;
    Vector2 uvMin{0}, uvMax{1};
    Color32 color;

    // `at` and `uvAt` are fractions of the area and of the picture.
    UIVertex Vertex(Vector2 at, Vector2 uvAt) const {
        return {{mix(min, max, at), 0}, color, mix(uvMin, uvMax, uvAt)};
    }
    // The picture's corners may be given in reverse, from 1 to 0, which mirrors it.
    void AddPart(VertexHelper& mesh, Vector2 from, Vector2 to, Vector2 uvFrom, Vector2 uvTo) const {
        mesh.AddQuad(mix(min, max, from), mix(min, max, to), color, mix(uvMin, uvMax, uvFrom),
                     mix(uvMin, uvMax, uvTo));
    }
};

// Four sides come in the order left, bottom, right, top, so the first two are the low ends of x
// and y.
Vector2 LowSides(Vector4 sides) {
    return {sides.x, sides.y};
}
Vector2 HighSides(Vector4 sides) {
    return {sides.z, sides.w};
}

Vector2 TextureSize(const Sprite& sprite) {
    return Vector2(sprite.SourceTexture->Width(), sprite.SourceTexture->Height());
}

// The whole rectangle, showing all of the sprite that is not padding.
Patch OuterPatch(const Sprite& sprite, Rect rect, Color32 color) {
    return {rect.Min(), rect.Max(),
            (sprite.TextureRect.Min() + LowSides(sprite.Padding)) / TextureSize(sprite),
            (sprite.TextureRect.Max() - HighSides(sprite.Padding)) / TextureSize(sprite), color};
}

Patch PaddedPatch(const Sprite& sprite, bool preserveAspect, Vector4 extraPadding, Rect rect, Color32 color) {
    // At least one pixel each way, since the size is a divisor below.
    const Vector2 size = glm::max(glm::round(sprite.TextureRect.Size()), 1.0f);
    if (preserveAspect) {
        // Shrinks towards the pivot, which is the origin.
        const Vector2 ratio = rect.Size() / size;
        // A 100 by 50 sprite in a 200 by 200 rectangle has the ratios 2 and 4, so it keeps all of
        // the width and half of the height: 200 by 100. The lower bound avoids a division by zero
        // in an empty rectangle.
        const Vector2 kept = std::min(ratio.x, ratio.y) / glm::max(ratio, 1e-6f);
        rect = {rect.x * kept.x, rect.y * kept.y, rect.width * kept.x, rect.height * kept.y};
    }
    const Vector4 padding = sprite.Padding + extraPadding;
    Patch patch = OuterPatch(sprite, rect, color);
    // Padding is in sprite pixels and grows with the rectangle: 10 of 100 pixels take 20 of 200
    // units. The extra padding moves only the area, while the sprite's own is also cut from the
    // texture part by OuterPatch.
    patch.min += rect.Size() * LowSides(padding) / size;
    patch.max -= rect.Size() * HighSides(padding) / size;
    return patch;
}

void AddSimple(VertexHelper& mesh, const Patch& patch, ImageRotation rotation) {
    // Clockwise from the lower left. With Rotation90 the area's upper left corner, number 1, shows
    // the picture's corner 0, its lower left, which is a clockwise turn.
    static constexpr std::array<Vector2, 4> kCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    // For each rotation, which corner of the picture each corner of the area shows.
    static constexpr std::array<std::array<int, 4>, 6> kShown{
        {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}, {3, 2, 1, 0}, {1, 0, 3, 2}}};
    const auto index = static_cast<std::size_t>(rotation);
    // A value outside the enum is drawn unrotated instead of reading past the table.
    const std::array<int, 4>& shown = kShown[index < kShown.size() ? index : 0];
    const auto corner = [&](int i) { return patch.Vertex(kCorners[i], kCorners[shown[i]]); };
    mesh.AddQuad(corner(0), corner(1), corner(2), corner(3));
}

void AddMirrored(VertexHelper& mesh, const Patch& patch, ImageRotation rotation) {
    using enum ImageRotation;
    const int columns =
        rotation == Rotation90 || rotation == FlipHorizontal || rotation == Rotation270 ? 2 : 1;
    const int rows = rotation == Rotation180 || rotation == FlipVertical || rotation == Rotation270 ? 2 : 1;
    const Vector2 cell = 1.0f / Vector2(columns, rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Row 0 is the top one, so the upper left cell shows the picture upright. The second
            // column swaps its left and right, the second row its top and bottom.
            const Vector2 from = cell * Vector2(column, rows - 1 - row);
            const Vector2 mirrored(column, row);
            patch.AddPart(mesh, from, from + cell, mirrored, 1.0f - mirrored);
        }
    }
}

// A stretch of one axis of a sliced or tiled image.
struct Strip {
    float from, to, uvFrom, uvTo;
    bool isMiddle;
};

// Cuts one axis into the low border, the middle and the high border. Padding trims the outer ends,
// but the borders are still measured from the area's edge, so padding wider than a border leaves
// that border empty.
std::vector<Strip> StripsAlong(int axis, const Sprite& sprite, const Patch& outer, Vector4 padding,
                               bool tiled) {
    const float min = outer.min[axis], max = outer.max[axis];
    const float low = sprite.Border[axis], high = sprite.Border[axis + 2];
    // Borders that do not fit shrink in proportion: 30 and 10 in an area of 20 become 15 and 5.
    const float squeeze = low + high > max - min ? (max - min) / (low + high) : 1;
    const float start = min + padding[axis], end = max - padding[axis + 2];
    const float innerStart = std::max(start, min + low * squeeze),
                innerEnd = std::min(end, max - high * squeeze);
    const float texels = TextureSize(sprite)[axis];
    const float uvStart = std::max(outer.uvMin[axis], (sprite.TextureRect.Min()[axis] + low) / texels);
    const float uvEnd = std::min(outer.uvMax[axis], (sprite.TextureRect.Max()[axis] - high) / texels);

    std::vector<Strip> strips{{start, innerStart, outer.uvMin[axis], uvStart, false}};
    const float span = innerEnd - innerStart;
    // A sliced middle is one tile as long as the span, so the loop below runs once. For a tiled
    // one, a middle of 5 texels over a span of 1280 is raised to 10 units, which makes 128 tiles.
    const float tile = tiled ? std::max({(uvEnd - uvStart) * texels, span / kMostTilesAcross, 1.0f}) : span;
    for (int i = 0; i < kMostTilesAcross && static_cast<float>(i) * tile < span; ++i) {
        // The last tile is cut off, not squeezed: a span of 100 with tiles of 40 gives 40, 40 and
        // 20, and the last shows the first half of the middle.
        const float from = innerStart + static_cast<float>(i) * tile, to = std::min(from + tile, innerEnd);
        strips.push_back(
            {from, to, uvStart, tiled ? glm::mix(uvStart, uvEnd, (to - from) / tile) : uvEnd, true});
    }
    strips.push_back({innerEnd, end, uvEnd, outer.uvMax[axis], false});
    // Drops borders of no width. The negated test drops strips with NaN ends as well.
    std::erase_if(strips, [](const Strip& strip) { return !(strip.to > strip.from); });
    return strips;
}

void AddGrid(VertexHelper& mesh, const Sprite& sprite, const Patch& outer, Vector4 padding,
             const ImageStyle& style) {
    const bool tiled = style.Type == ImageType::Tiled;
    // Without borders the middle is the whole picture, so it is drawn even when the centre is
    // switched off.
    const bool fillCenter = style.FillCenter || sprite.Border == Vector4(0);
    const std::vector<Strip> rows = StripsAlong(1, sprite, outer, padding, tiled);
    for (const Strip& x : StripsAlong(0, sprite, outer, padding, tiled)) {
        for (const Strip& y : rows) {
            if (fillCenter || !x.isMiddle || !y.isMiddle)
                mesh.AddQuad({x.from, y.from}, {x.to, y.to}, outer.color, {x.uvFrom, y.uvFrom},
                             {x.uvTo, y.uvTo});
        }
    }
}

// A fan about `hub`, measured in eighths of a turn clockwise from straight up, so that the area's corners
// fall on whole numbers. `reach` is the distance from the hub to the far sides.
void AddFan(VertexHelper& mesh, const Patch& patch, Vector2 hub, Vector2 reach, float from, float to) {
    const auto rim = [&](float eighths) {
        const float angle = eighths * glm::quarter_pi<float>();
        const Vector2 direction(std::sin(angle), std::cos(angle));
        // Dividing by the larger component moves the point from the circle to the square. From a
        // hub in the middle, one eighth gives the direction (1, 1) and so the upper right corner.
        const Vector2 at = hub + reach * direction / std::max(std::abs(direction.x), std::abs(direction.y));
        return patch.Vertex(at, at);
    };
    while (from < to) {
        // Stops at each whole number, so that no triangle cuts across a corner. The range 4 to 6.4
        // gives 4 to 5, 5 to 6 and 6 to 6.4.
        const float next = std::min(std::floor(from) + 1, to);
        mesh.Vertices.insert(mesh.Vertices.end(), {patch.Vertex(hub, hub), rim(from), rim(next)});
        from = next;
    }
}

void AddFilled(VertexHelper& mesh, const Patch& patch, const ImageStyle& style) {
    const float amount = style.FillAmount;
    // Keeps the origin within 0 to 3, as it is an index into the tables below.
    const int origin = style.FillOrigin & 3;
    if (!(amount > 0))
        return;
    if (amount >= 1)
        return AddSimple(mesh, patch, ImageRotation::None);
    if (style.Method == FillMethod::Horizontal || style.Method == FillMethod::Vertical) {
        const int axis = style.Method == FillMethod::Vertical;
        // Area and picture get the same fractions, so the fill uncovers the picture without
        // squeezing it. A horizontal fill of 0.25 from the right covers 0.75 to 1.
        Vector2 from(0), to(1);
        (origin == 1 ? from : to)[axis] = origin == 1 ? 1 - amount : amount;
        return patch.AddPart(mesh, from, to, from, to);
    }

    static constexpr std::array<Vector2, 4> kCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    static constexpr std::array<Vector2, 4> kSides{{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
    const auto quarter = static_cast<float>(2 * origin);
    Vector2 hub(0.5f);
    // The values for Radial360: origin 0 starts at 4 eighths, straight down, and origin 1 at 2, to
    // the right.
    float start = 4 - quarter, sweep = 8;
    if (style.Method == FillMethod::Radial90)
        hub = kCorners[origin], start = quarter, sweep = 2;
    else if (style.Method == FillMethod::Radial180)
        hub = kSides[origin], start = quarter - 2, sweep = 4;
    // An anticlockwise fill is the clockwise fan that ends where the full sweep would. With a
    // sweep of 8 and an amount of 0.25, a start of 4 becomes 10 and the fan ends at 12, straight
    // down again.
    if (!style.FillClockwise)
        start += sweep * (1 - amount);
    AddFan(mesh, patch, hub, glm::max(hub, 1.0f - hub), start, start + sweep * amount);
}

}  // namespace

void AddSpriteMesh(VertexHelper& mesh, const Sprite& sprite, const ImageStyle& style, Vector4 extraPadding,
                   Rect rect, Color32 color) {
    const Patch outer = OuterPatch(sprite, rect, color);
    // Sliced is left out because a sliced sprite without borders ends up in AddSimple with this
    // patch, and is stretched over the whole rectangle.
    const Patch padded = PaddedPatch(sprite, style.PreserveAspect && style.Type != ImageType::Sliced,
                                     extraPadding, rect, color);
    if (style.Type == ImageType::Filled)
        AddFilled(mesh, padded, style);
    else if (style.Type == ImageType::Mirror)
        AddMirrored(mesh, outer, style.Rotation);
    else if (style.Type == ImageType::Tiled)
        AddGrid(mesh, sprite, outer, Vector4(0), style);
    else if (style.Type == ImageType::Sliced && sprite.Border != Vector4(0))
        AddGrid(mesh, sprite, outer, sprite.Padding + extraPadding, style);
    else
        AddSimple(mesh, padded, style.UseSpriteMesh ? ImageRotation::None : style.Rotation);
}

// Without a picture only a fill changes the shape, so the other types all come out as one quad.
void AddPlainMesh(VertexHelper& mesh, const ImageStyle& style, Rect rect, Color32 color) {
    const Patch patch{.min = rect.Min(), .max = rect.Max(), .color = color};
    if (style.Type == ImageType::Filled)
        AddFilled(mesh, patch, style);
    else
        AddSimple(mesh, patch, ImageRotation::None);
}

}  // namespace Engine
