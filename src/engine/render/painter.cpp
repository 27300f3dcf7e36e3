#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

#include <SDL.h>

#include "engine/assets/texture.h"
#include "support/error.h"

namespace Engine {

namespace {

constexpr std::uint64_t kPaintsToKeepAnUpload = 120;

template <class T>
T* Checked(T* made) {
    if (!made)
        throw Support::Error("cannot draw: {}", SDL_GetError());
    return made;
}

float Luminance(float red, float green, float blue) {
    return 0.299f * red + 0.587f * green + 0.114f * blue;
}

Picture InGrey(Picture picture) {
    for (std::size_t i = 0; i < picture.pixels.size(); i += Picture::kBytesPerPixel) {
        std::uint8_t* pixel = &picture.pixels[i];
        std::fill_n(pixel, 3,
                    static_cast<std::uint8_t>(std::lround(Luminance(pixel[0], pixel[1], pixel[2]))));
    }
    return picture;
}

// For the software renderer, which may read one texel beyond the last column and row (see Batch).
Picture WithEdgeCopied(const Picture& picture) {
    const std::size_t rowSize = static_cast<std::size_t>(picture.width) * Picture::kBytesPerPixel;
    Picture wider{picture.width + 1, picture.height + 1, {}};
    wider.pixels.reserve((rowSize + Picture::kBytesPerPixel) * wider.height);
    for (int y = 0; y < wider.height; ++y) {
        const auto row =
            picture.pixels.begin() + static_cast<std::ptrdiff_t>(std::min(y, picture.height - 1) * rowSize);
        wider.pixels.insert(wider.pixels.end(), row, row + static_cast<std::ptrdiff_t>(rowSize));
        wider.pixels.insert(wider.pixels.end(),
                            row + static_cast<std::ptrdiff_t>(rowSize) - Picture::kBytesPerPixel,
                            row + static_cast<std::ptrdiff_t>(rowSize));
    }
    return wider;
}

struct Corner {
    Vector4 place;  // in the viewport, before the division by w
    Vector4 color;
    Vector2 uv;
};

// A place is inside when its product with each is positive: on the screen and between the clip planes. The
// software renderer writes outside its target for triangles that reach beyond it, so nothing may.
constexpr std::array<Vector4, 6> kBounds{
    {{1, 0, 0, 0}, {-1, 0, 0, 1}, {0, 1, 0, 0}, {0, -1, 0, 1}, {0, 0, 1, 0}, {0, 0, -1, 1}}};

void Clip(std::vector<Corner>& polygon) {
    for (const Vector4& bound : kBounds) {
        const auto margin = [&](const Corner& corner) { return glm::dot(bound, corner.place); };
        if (std::ranges::all_of(polygon, [&](const Corner& corner) { return margin(corner) >= 0; }))
            continue;
        std::vector<Corner> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Corner &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
            if (margin(a) >= 0)
                kept.push_back(a);
            if (margin(a) * margin(b) < 0) {
                const float t = margin(a) / (margin(a) - margin(b));
                kept.push_back({mix(a.place, b.place, t), mix(a.color, b.color, t), mix(a.uv, b.uv, t)});
            }
        }
        polygon = std::move(kept);
    }
}

// Triangles that share a texture, as SDL takes them.
//
// SDL's software renderer needs three things of textured triangles. It copies two triangles that make a
// rectangle as one upright picture, whatever their texture does, and that copy takes no part of a texel; so
// an empty triangle follows each one, which keeps every textured triangle on its triangle path. That path
// finds a texel through a 32-bit product of a triangle's area (in half pixels, twice over) and a texel
// coordinate, which wraps for large triangles: a full-screen background read far outside its texture. Such
// triangles are drawn in quarters until the product fits; all triangles of a batch are split alike, so that
// an edge that two of them share is cut at the same points on both sides and no gap opens between them. And
// the path moves the corners that lie on a triangle's largest texel column or row back by a texel, so that it
// never reads past the texture's edge. That squeezes the picture, and the pieces of a glyph that a mesh
// effect cut apart no longer meet. So such corners are moved on by a texel first, and the texture is uploaded
// with one more column and row, copies of its last, for the corners on its edge.
class Batch {
public:
    Batch(Vector2 targetSize, const Texture* texture, bool software)
        : mTargetSize(targetSize), mMendsSoftware(software && texture) {
        if (!texture)
            return;
        const Vector2 size(texture->Width(), texture->Height());
        const Vector2 uploaded = size + (mMendsSoftware ? 1.0f : 0.0f);
        mTexel = 1.0f / uploaded;
        mScale = size / uploaded;
    }

    void Add(const Corner& a, const Corner& b, const Corner& c) {
        std::array<SDL_Vertex, 3> corners{ToVertex(a), ToVertex(b), ToVertex(c)};
        if (mTexel.x > 0)
            KeepTextureInPlace({&a, &b, &c}, corners);
        mTriangles.push_back(corners);
    }

    void Flush(SDL_Renderer& renderer, SDL_Texture* texture) {
        int splits = 0;
        if (mMendsSoftware) {
            for (const auto& triangle : mTriangles)
                splits = std::max(splits, SplitsNeeded(triangle));
        }
        for (const auto& [a, b, c] : mTriangles)
            AddSplit(a, b, c, splits);
        if (!mVertices.empty())
            SDL_RenderGeometry(&renderer, texture, mVertices.data(), static_cast<int>(mVertices.size()),
                               nullptr, 0);
        mTriangles.clear();
        mVertices.clear();
    }

private:
    // Keeps rounding errors from moving a value that lies just on a pixel's or a texel's edge across it.
    static constexpr float kNudge = 0.01f;

    int SplitsNeeded(const std::array<SDL_Vertex, 3>& corners) const {
        constexpr double kLimit = 1 << 30;  // half the range, for the renderer's own rounding
        const auto& [a, b, c] = corners;
        const double twiceArea =
            std::abs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     double(b.position.y - a.position.y) * (c.position.x - a.position.x));
        const double texels = std::max(1.0f / mTexel.x, 1.0f / mTexel.y) + 1;
        int splits = 0;
        for (double product = 4 * (twiceArea + 1) * texels; product >= kLimit; product /= 4)
            ++splits;
        return splits;
    }

    void AddSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int splits) {
        if (splits > 0) {
            const SDL_Vertex ab = Middle(a, b), bc = Middle(b, c), ca = Middle(c, a);
            for (const auto& [p, q, r] : {std::tuple{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}})
                AddSplit(p, q, r, splits - 1);
            return;
        }
        std::array<SDL_Vertex, 3> corners{a, b, c};
        if (mMendsSoftware)
            UndoTheLastTexelShift(corners);
        mVertices.insert(mVertices.end(), corners.begin(), corners.end());
        if (mMendsSoftware)
            mVertices.resize(mVertices.size() + 3);
    }

    void UndoTheLastTexelShift(std::array<SDL_Vertex, 3>& corners) const {
        const Vector2 size = 1.0f / mTexel;
        for (const int axis : {0, 1}) {
            const auto texel = [&](const SDL_Vertex& corner) {
                return static_cast<int>((axis == 0 ? corner.tex_coord.x : corner.tex_coord.y) * size[axis]);
            };
            const auto [low, high] = std::ranges::minmax(corners, {}, texel);
            const int last = texel(high);
            if (last == texel(low) || last >= static_cast<int>(size[axis]))
                continue;
            for (SDL_Vertex& corner : corners) {
                float& coordinate = axis == 0 ? corner.tex_coord.x : corner.tex_coord.y;
                if (texel(corner) == last)
                    coordinate = std::min(coordinate + mTexel[axis], 1.0f);  // SDL refuses any beyond
            }
        }
    }

    static SDL_Vertex Middle(const SDL_Vertex& a, const SDL_Vertex& b) {
        const auto half = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
                {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b),
                 half(a.color.a, b.color.a)},
                {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
    }

    static float Within(float value, float low, float high) {
        return value > low ? std::min(value, high) : low;
    }

    Vector2 ExactPixel(const Corner& corner) const {
        const Vector2 viewport = Vector2(corner.place) / corner.place.w;
        return Vector2(Within(viewport.x, 0, 1), 1 - Within(viewport.y, 0, 1)) * mTargetSize;
    }

    Vector2 TextureCoordinate(const Corner& corner) const {
        return Vector2(corner.uv.x, 1 - corner.uv.y) * mScale;
    }

    // Corners land on whole pixels, but the texture keeps to the triangle's exact place: each corner takes
    // the texture coordinate of the point where it landed. Otherwise the pieces that a mesh effect cuts out
    // of one glyph or picture would each shift their texture by a different part of a pixel, and their seams
    // would show.
    void KeepTextureInPlace(const std::array<const Corner*, 3>& exact,
                            std::array<SDL_Vertex, 3>& corners) const {
        const Vector2 origin = ExactPixel(*exact[0]), uv = TextureCoordinate(*exact[0]);
        const glm::mat2 places(ExactPixel(*exact[1]) - origin, ExactPixel(*exact[2]) - origin);
        if (std::abs(glm::determinant(places)) < 1e-4f)
            return;  // a sliver, which covers no pixel
        const glm::mat2 toTexture =
            glm::mat2(TextureCoordinate(*exact[1]) - uv, TextureCoordinate(*exact[2]) - uv) *
            glm::inverse(places);
        for (SDL_Vertex& corner : corners) {
            const Vector2 landed = uv + toTexture * (Vector2(corner.position.x, corner.position.y) - origin);
            const Vector2 nudged = landed + mTexel * kNudge;
            corner.tex_coord = {Within(nudged.x, 0, 1), Within(nudged.y, 0, 1)};
        }
    }

    SDL_Vertex ToVertex(const Corner& corner) const {
        const Vector2 pixel = glm::floor(ExactPixel(corner) + 0.5f + kNudge);
        const Vector2 uv = TextureCoordinate(corner) + mTexel * kNudge;
        const Color32 color = Color32::From({corner.color.r, corner.color.g, corner.color.b, corner.color.a});
        return {{pixel.x, pixel.y},
                {color.r, color.g, color.b, color.a},
                {Within(uv.x, 0, 1), Within(uv.y, 0, 1)}};
    }

    Vector2 mTargetSize;
    bool mMendsSoftware;
    Vector2 mTexel{0};  // of the uploaded texture
    Vector2 mScale{1};  // from the texture's coordinates to those of the uploaded one
    std::vector<std::array<SDL_Vertex, 3>> mTriangles;
    std::vector<SDL_Vertex> mVertices;
};

Corner ToCorner(const UIVertex& vertex, const DrawItem& item, bool grey) {
    Color color = vertex.color.ToColor() * item.tint;
    if (grey)
        color.r = color.g = color.b = Luminance(color.r, color.g, color.b);
    return {item.toViewport * Vector4(vertex.position, 1), {color.r, color.g, color.b, color.a}, vertex.uv0};
}

}  // namespace

Painter::Painter(SDL_Renderer& renderer) : mRenderer(renderer) {
    SDL_RendererInfo info{};
    mIsSoftware = SDL_GetRendererInfo(&renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::Paint(const Frame& frame) {
    ++mPaintCount;
    if (frame.background) {
        const Color32 color = Color32::From(*frame.background);
        SDL_SetRenderDrawColor(&mRenderer, color.r, color.g, color.b, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(&mRenderer);
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(&mRenderer, &width, &height);
    SDL_SetRenderDrawBlendMode(&mRenderer, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : frame.items)
        Paint(item, Vector2(width, height));
    SDL_RenderFlush(&mRenderer);
    std::erase_if(mUploads, [this](const auto& entry) {
        return entry.second.lastPaint + kPaintsToKeepAnUpload < mPaintCount;
    });
}

void Painter::Paint(const DrawItem& item, Vector2 targetSize) {
    const Triangles& vertices = *item.triangles;
    const auto isGrey = [&](std::size_t i) { return vertices[i].uv1.y > 0.5f; };
    Batch batch(targetSize, item.texture.Get(), mIsSoftware);
    std::vector<Corner> polygon;
    for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        const bool grey = isGrey(i);
        polygon = {ToCorner(vertices[i], item, grey), ToCorner(vertices[i + 1], item, grey),
                   ToCorner(vertices[i + 2], item, grey)};
        Clip(polygon);
        for (std::size_t k = 2; k < polygon.size(); ++k)
            batch.Add(polygon[0], polygon[k - 1], polygon[k]);
        if (i + 6 > vertices.size() || isGrey(i + 3) != grey)
            batch.Flush(mRenderer, Uploaded(item.texture.Get(), grey));
    }
}

SDL_Texture* Painter::Uploaded(const Texture* texture, bool grey) {
    if (!texture)
        return nullptr;
    Upload& upload = mUploads[{texture->InstanceId(), grey}];
    upload.lastPaint = mPaintCount;
    if (upload.texture && upload.revision == texture->Revision())
        return upload.texture.get();

    // The texture's own pixels go up as they are, unless they must be changed first.
    std::optional<Picture> changed;
    if (grey)
        changed = InGrey(texture->Pixels());
    if (mIsSoftware)
        changed = WithEdgeCopied(changed ? *changed : texture->Pixels());
    const Picture& picture = changed ? *changed : texture->Pixels();
    SDL_Texture* made = Checked(SDL_CreateTexture(&mRenderer, SDL_PIXELFORMAT_RGBA32,
                                                  SDL_TEXTUREACCESS_STATIC, picture.width, picture.height));
    upload.texture.reset(made, SDL_DestroyTexture);
    upload.revision = texture->Revision();
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    SDL_UpdateTexture(made, nullptr, picture.pixels.data(), picture.width * Picture::kBytesPerPixel);
    return made;
}

void PaintOnto(Picture& target, const Frame& frame) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        Checked(SDL_CreateRGBSurfaceWithFormatFrom(target.pixels.data(), target.width, target.height, 32,
                                                   target.width * Picture::kBytesPerPixel,
                                                   SDL_PIXELFORMAT_RGBA32)),
        SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        Checked(SDL_CreateSoftwareRenderer(surface.get())), SDL_DestroyRenderer);
    Painter(*renderer).Paint(frame);
    for (std::size_t i = 3; i < target.pixels.size(); i += Picture::kBytesPerPixel)
        target.pixels[i] = SDL_ALPHA_OPAQUE;
}

}  // namespace Engine
