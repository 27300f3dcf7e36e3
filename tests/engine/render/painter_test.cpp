#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <SDL.h>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/assets/texture.h"
#include "tests/support/test_engine.h"

namespace Engine {
namespace {

// A target whose pixels lie between two pages that may not be touched: a write outside them is a crash.
class GuardedTarget {
public:
    GuardedTarget(int width, int height) : mWidth(width), mHeight(height) {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        mInner = (static_cast<std::size_t>(width) * height * 4 + page - 1) / page * page;
        mTotal = mInner + 2 * page;
        void* pages = ::mmap(nullptr, mTotal, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(pages, MAP_FAILED);
        mPages = static_cast<std::uint8_t*>(pages);
        // The pixels end where the second guard begins, so that a row too many is caught at once.
        mPixels = mPages + page + mInner - static_cast<std::size_t>(width) * height * 4;
        EXPECT_EQ(::mprotect(mPages + page, mInner, PROT_READ | PROT_WRITE), 0);
        mSurface =
            SDL_CreateRGBSurfaceWithFormatFrom(mPixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    }
    ~GuardedTarget() {
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
        ::munmap(mPages, mTotal);
    }
    GuardedTarget(const GuardedTarget&) = delete;
    GuardedTarget& operator=(const GuardedTarget&) = delete;

    SDL_Renderer& Renderer() const { return *mRenderer; }
    const std::uint8_t* PixelAt(int x, int y) const { return mPixels + (y * mWidth + x) * 4; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    int mWidth, mHeight;
    std::size_t mInner = 0, mTotal = 0;
    std::uint8_t* mPages = nullptr;
    std::uint8_t* mPixels = nullptr;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

Ref<Texture> WhiteTexture(int width, int height) {
    Picture white = Picture::Blank(width, height);
    std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
    return Create<Texture2D>(std::move(white));
}

// A rectangle of this size in pixels, centred on the target and turned about its middle, in the order of an
// interface image's triangles.
DrawItem TurnedRectangle(const GuardedTarget& target, Vector2 size, float degrees, Ref<Texture> texture) {
    const Vector2 half = size / 2.0f, screen(target.Width(), target.Height());
    const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
    const auto corner = [&](float x, float y) {
        const Vector2 place =
            (Vector2(x * half.x * c - y * half.y * s, x * half.x * s + y * half.y * c)) / screen;
        return UIVertex{{0.5f + place.x, 0.5f + place.y, 0}, Color32{}, {(x + 1) / 2, (y + 1) / 2}};
    };
    const UIVertex a = corner(-1, -1), b = corner(1, -1), d = corner(1, 1), e = corner(-1, 1);
    return {std::make_shared<const Triangles>(Triangles{a, e, d, d, b, a}), std::move(texture)};
}

// A textured background wider than the screen once read far outside its texture, and crashed.
TEST(Painter, WhatReachesBeyondTheTargetIsCutAtItsEdges) {
    const Testing::TestEngine engine;
    const struct {
        int width, height;
        Vector2 size;
        float degrees;
    } cases[] = {{1280, 720, {1660, 720}, 0},
                 {1280, 720, {1660, 900}, 0},
                 {640, 480, {4000, 600}, 0},
                 {333, 47, {20000, 20000}, 30},
                 {64, 47, {3000, 3000}, 135}};
    for (const auto& drawn : cases) {
        for (const bool textured : {false, true}) {
            const GuardedTarget target(drawn.width, drawn.height);
            Frame frame;
            frame.Clear(Color(0, 0, 0, 1));
            frame.Add(TurnedRectangle(target, drawn.size, drawn.degrees,
                                      textured ? WhiteTexture(std::min(static_cast<int>(drawn.size.x), 4096),
                                                              std::min(static_cast<int>(drawn.size.y), 4096))
                                               : Ref<Texture>()));
            Painter(target.Renderer()).Paint(frame);
            int unpainted = 0;
            for (int y = 0; y < drawn.height; ++y)
                for (int x = 0; x < drawn.width; ++x)
                    unpainted += target.PixelAt(x, y)[0] != 255;
            EXPECT_EQ(unpainted, 0) << drawn.width << " wide, " << drawn.size.x << " by " << drawn.size.y
                                    << (textured ? ", textured" : "");
        }
    }
}

// What a mesh effect does to a picture: the same rectangle, cut across into strips at fractions of a pixel.
DrawItem Strips(Vector2 low, Vector2 high, Vector2 screen, std::vector<float> cuts, Ref<Texture> texture) {
    cuts.insert(cuts.begin(), 0), cuts.push_back(1);
    const auto corner = [&](float x, float y) {
        return UIVertex{{glm::mix(low, high, Vector2(x, y)) / screen, 0}, Color32{}, {x, y}};
    };
    Triangles triangles;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const UIVertex a = corner(0, cuts[i - 1]), b = corner(1, cuts[i - 1]), c = corner(1, cuts[i]),
                       d = corner(0, cuts[i]);
        triangles.insert(triangles.end(), {a, d, c, c, b, a});
    }
    return {std::make_shared<const Triangles>(std::move(triangles)), std::move(texture)};
}

// As glyphs are drawn: at their own size, on whole pixels. (Stretched pieces can differ by a texel where they
// meet: the software renderer takes whole texels at each corner.)
TEST(Painter, APictureCutIntoPiecesLooksAsItDoesWhole) {
    const Testing::TestEngine engine;
    Picture stripes = Picture::Blank(16, 24);
    for (std::size_t i = 0; i < stripes.pixels.size(); ++i)
        stripes.pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i / 4 * 37 % 251);
    const Ref<Texture> texture = Create<Texture2D>(std::move(stripes));
    const Vector2 screen(40, 48), low(8, 12), high(24, 36);
    std::vector<std::vector<std::uint8_t>> painted;
    for (const std::vector<float>& cuts : {std::vector<float>{}, {0.2137f}, {0.31f, 0.5f, 0.77f}}) {
        const GuardedTarget target(40, 48);
        Frame frame;
        frame.Clear(Color(0, 0, 0, 1));
        frame.Add(Strips(low, high, screen, cuts, texture));
        Painter(target.Renderer()).Paint(frame);
        painted.emplace_back(target.PixelAt(0, 0), target.PixelAt(0, 0) + 40 * 48 * 4);
    }
    EXPECT_EQ(painted[1], painted[0]) << "one cut";
    EXPECT_EQ(painted[2], painted[0]) << "three cuts";
    // Each texel shows once: none is squeezed out at the edges.
    EXPECT_NE(painted[0][(12 * 40 + 22) * 4], painted[0][(12 * 40 + 23) * 4]);
    EXPECT_NE(painted[0][(34 * 40 + 8) * 4], painted[0][(35 * 40 + 8) * 4]);
}

}  // namespace
}  // namespace Engine
