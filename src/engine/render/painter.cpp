#include "engine/render/painter.h"

#include <array>
#include <cmath>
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
class Batch {
public:
    Batch(Vector2 targetSize, const Texture* texture)
        : mTargetSize(targetSize),
          mTexel(texture ? 1.0f / Vector2(texture->Width(), texture->Height()) : Vector2(0)) {}

    void Add(const Corner& a, const Corner& b, const Corner& c) {
        const SDL_Vertex first = ToVertex(a), second = ToVertex(b), third = ToVertex(c);
        // The software renderer copies two triangles that make a rectangle as one upright picture, however
        // their texture is turned. An empty triangle between them keeps it from that.
        const bool keepApart = mTexel.x > 0 && !(IsUpright(first, second) && IsUpright(second, third) &&
                                                 IsUpright(third, first));
        mTriangles.push_back({{first, second, third}, keepApart});
    }

    void Flush(SDL_Renderer& renderer, SDL_Texture* texture) {
        int splits = 0;
        for (const Triangle& triangle : mTriangles)
            splits = std::max(splits, SplitsNeeded(triangle.corners));
        for (const Triangle& triangle : mTriangles) {
            const auto& [a, b, c] = triangle.corners;
            AddSplit(a, b, c, splits, triangle.keepApart || splits > 0);
        }
        if (!mVertices.empty())
            SDL_RenderGeometry(&renderer, texture, mVertices.data(), static_cast<int>(mVertices.size()),
                               nullptr, 0);
        mTriangles.clear();
        mVertices.clear();
    }

private:
    struct Triangle {
        std::array<SDL_Vertex, 3> corners;
        bool keepApart;
    };

    // Keeps rounding errors from moving a value that lies just on a pixel's or a texel's edge across it.
    static constexpr float kNudge = 0.01f;

    static bool IsUpright(const SDL_Vertex& a, const SDL_Vertex& b) {
        return (a.position.x == b.position.x) == (a.tex_coord.x == b.tex_coord.x) &&
               (a.position.y == b.position.y) == (a.tex_coord.y == b.tex_coord.y);
    }

    // The software renderer finds a texel through a 32-bit product of a triangle's area (in half pixels,
    // twice over) and a texel coordinate, which wraps for large textured triangles: a full-screen background
    // read far outside its texture. Such triangles are drawn in quarters until the product fits. All
    // triangles of a batch are split alike, so that an edge that two of them share is cut at the same points
    // on both sides and no gap opens between them.
    int SplitsNeeded(const std::array<SDL_Vertex, 3>& corners) const {
        if (mTexel.x <= 0)
            return 0;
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

    void AddSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int splits, bool keepApart) {
        if (splits > 0) {
            const SDL_Vertex ab = Middle(a, b), bc = Middle(b, c), ca = Middle(c, a);
            for (const auto& [p, q, r] : {std::tuple{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}})
                AddSplit(p, q, r, splits - 1, keepApart);
            return;
        }
        mVertices.insert(mVertices.end(), {a, b, c});
        if (keepApart)
            mVertices.resize(mVertices.size() + 3);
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

    SDL_Vertex ToVertex(const Corner& corner) const {
        const Vector2 viewport = Vector2(corner.place) / corner.place.w;
        const Vector2 pixel = glm::floor(
            Vector2(Within(viewport.x, 0, 1), 1 - Within(viewport.y, 0, 1)) * mTargetSize + 0.5f + kNudge);
        const Vector2 uv = Vector2(corner.uv.x, 1 - corner.uv.y) + mTexel * kNudge;
        const Color32 color = Color32::From({corner.color.r, corner.color.g, corner.color.b, corner.color.a});
        return {{pixel.x, pixel.y},
                {color.r, color.g, color.b, color.a},
                {Within(uv.x, 0, 1), Within(uv.y, 0, 1)}};
    }

    Vector2 mTargetSize;
    Vector2 mTexel;
    std::vector<Triangle> mTriangles;
    std::vector<SDL_Vertex> mVertices;
};

Corner ToCorner(const UIVertex& vertex, const DrawItem& item, bool grey) {
    Color color = vertex.color.ToColor() * item.tint;
    if (grey)
        color.r = color.g = color.b = Luminance(color.r, color.g, color.b);
    return {item.toViewport * Vector4(vertex.position, 1), {color.r, color.g, color.b, color.a}, vertex.uv0};
}

}  // namespace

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
    Batch batch(targetSize, item.texture.Get());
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

    SDL_Texture* made = Checked(SDL_CreateTexture(
        &mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(), texture->Height()));
    upload.texture.reset(made, SDL_DestroyTexture);
    upload.revision = texture->Revision();
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    const auto fill = [made](const Picture& picture) {
        SDL_UpdateTexture(made, nullptr, picture.pixels.data(), picture.width * Picture::kBytesPerPixel);
    };
    if (grey)
        fill(InGrey(texture->Pixels()));
    else
        fill(texture->Pixels());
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
