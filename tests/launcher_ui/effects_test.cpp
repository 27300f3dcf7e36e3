/*
 * Checks two mesh effects on an image: a colour gradient that cuts the quad at its stops, and an
 * outline made of shifted copies. Some tests read the vertices after a frame, or call the effect
 * on a mesh directly, while others draw the canvas and look at pixels. Both matter, since a mesh
 * can have the right area and still show the wrong colours.
 */
#include <gtest/gtest.h>

#include "engine/assets/material.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "launcher_ui/effects/outline_ex.h"
#include "launcher_ui/effects/ui_fade_color.h"
#include "tests/support/test_canvas.h"

namespace Game {
namespace {

using namespace Engine;

constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

struct EffectTest : testing::Test {
    Testing::TestEngine engine;
    Testing::TestCanvas canvas{engine};
    Image& image = canvas.Add<Image>();
};

// Positive for a clockwise triangle.
double AreaOf(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
    // Half the cross product of two edges. With y upwards, (0,0), (0,1), (1,0) is clockwise and
    // gives 0.5.
    return ((c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y)) / 2;
}

TEST_F(EffectTest, GradientCoversExactlyTheQuadAndContinuesItsTexture) {
    auto& gradient = image.Owner().AddComponent<UIFadeColor>();
    // Beside plain lists, these hold doubled stops, which make a hard edge, and stops outside 0 to
    // 1.
    const std::vector<float> stopLists[] = {{0, 0.5f, 1},
                                            {0, 0.25f, 0.5f, 0.75f, 1},
                                            {0, 0, 1, 1},
                                            {0, 0.3f, 0.3f, 1},
                                            {-1, -0.5f, 0.001f, 1.5f, 2}};
    for (const Rect quad :
         {Rect{-50, -50, 100, 100}, {0, 0, 300, 40}, {-3.3f, 7.1f, 0.9f, 17.7f}, {900, -2000, 1660, 720}}) {
        // The angles include a negative one and 3645, which is ten full turns and 45 degrees.
        for (const int angle : {0, 1, 30, 45, 89, 90, 135, 180, 225, 270, 315, -45, 3645}) {
            for (const std::vector<float>& distances : stopLists) {
                SCOPED_TRACE(fmt::format("{} x {} at {}, stops {}", quad.width, quad.height, angle,
                                         fmt::join(distances, " ")));
                std::vector<UIFadeColor::FadeInfo> stops;
                for (const float distance : distances)
                    stops.push_back({distance});
                gradient.SetFadeInfoList(angle, stops);
                VertexHelper mesh;
                mesh.AddQuad(quad.Min(), quad.Max(), {}, Vector2(0), Vector2(1));
                gradient.ModifyMesh(mesh);

                // A gap that an overlap makes up for would still move the centre of gravity.
                double area = 0;
                glm::dvec2 moment(0);
                for (std::size_t i = 0; i < mesh.Vertices.size(); i += 3) {
                    // Maps a corner into the unit square. The quad's texture runs from 0 to 1, so
                    // each vertex's uv must equal this position, wherever the cut falls.
                    const auto at = [&](int k) {
                        return (Vector2(mesh.Vertices[i + k].position) - quad.Min()) / quad.Size();
                    };
                    // The absolute value means the winding is not checked here. Each centre is
                    // weighted by its area, and as the areas add up to 1, the sum is the centre of
                    // the whole.
                    const double part = std::abs(AreaOf(at(0), at(1), at(2)));
                    area += part;
                    moment += part * glm::dvec2(at(0) + at(1) + at(2)) / 3.0;
                    for (int k = 0; k < 3; ++k)
                        ASSERT_LT(glm::distance(mesh.Vertices[i + k].uv0, at(k)), 1e-5);
                }
                ASSERT_NEAR(area, 1, 1e-5);
                ASSERT_LT(glm::distance(moment, glm::dvec2(0.5)), 1e-5);
            }
        }
    }
}

TEST_F(EffectTest, GradientTurnsAtItsStopsOnTheScreen) {
    image.SetColor({0, 0, 0, 0.5f});
    auto& gradient = image.Owner().AddComponent<UIFadeColor>();
    EXPECT_EQ(canvas.Draw().Count("FFFFFF"), 100 * 100) << "two white stops replace the graphic's colour";
    // Stops at the two ends need no cut, so the quad stays at two triangles.
    EXPECT_EQ(image.Geometry().size(), 6u);

    const std::vector<UIFadeColor::FadeInfo> bands{{0, kRed},      {0.3f, kRed},  {0.4f, kGreen},
                                                   {0.6f, kGreen}, {0.7f, kBlue}, {1, kBlue}};
    // At 0 degrees the stops run from left to right, at 90 from bottom to top. At 45 the middle
    // left cell has its centre at (1/6 + 1/2) / 2 = 1/3, inside the blend from 0.3 to 0.4, and so
    // has no single colour.
    for (const auto& [angle, cells] :
         {std::pair{0, "rgb/rgb/rgb"}, {90, "bbb/ggg/rrr"}, {45, "g?b/?g?/r?g"}}) {
        gradient.SetFadeInfoList(angle, bands);
        EXPECT_EQ(canvas.Draw().Cells(3, 3), cells) << angle;
    }
    image.SetGrey(true);
    const Testing::Screenshot grey = canvas.Draw();
    // Red becomes 0.299 * 255 = 76, or 4C, and green 0.587 * 255 = 150, or 96. The grey is taken
    // from the gradient's colours, not from the image's own.
    EXPECT_EQ(grey.At(2, 2) + grey.At(50, 50),
              "4C4C4C"
              "969696");

    image.SetGrey(false);
    gradient.SetEnabled(false);
    // With the gradient off the image's own half-transparent black returns, which looks like an
    // empty cell.
    EXPECT_EQ(canvas.Draw().Cells(1, 1), ".");
}

TEST_F(EffectTest, GradientTruncatesItsBytesAndTakesAGraphicOfNoSize) {
    auto& gradient = image.Owner().AddComponent<UIFadeColor>();
    // The second stop lies at 2, so the right edge at 1 gets half of it: 127.5 and 1.5 lose their
    // fractions and become 127 and 1.
    gradient.SetFadeInfoList(0, {{0, {0, 0, 0, 0}}, {2, {255, 3, 0, 255}}});
    engine.Step();
    EXPECT_EQ(image.Geometry()[2].color, (Color32{127, 1, 0, 127}));

    gradient.SetFadeInfoList(45, {{0, kRed}, {0.5f, kGreen}, {1, kBlue}});
    // A size of 0 would put a division by zero into positions or uvs, which shows up as a value
    // that is not finite.
    for (const Vector2 size : {Vector2(0, 0), Vector2(0, 50)}) {
        image.Owner().RectNode()->SizeDelta = size;
        engine.Step();
        ASSERT_FALSE(image.Geometry().empty());
        for (const UIVertex& vertex : image.Geometry())
            EXPECT_TRUE(std::isfinite(vertex.position.x + vertex.position.y + vertex.uv0.x + vertex.uv0.y));
    }
}

TEST_F(EffectTest, OutlineStandsInRingsBeneathTheGraphic) {
    using enum OutlineEx::SampleQuality;
    struct Sample {
        OutlineEx::SampleQuality quality;
        std::size_t copies, index;
        float length, degrees;
    };
    auto& outline = image.Owner().AddComponent<OutlineEx>();
    outline.OutlineColor = {0.5f, 2.5f / 255, 1, 0.1f};
    image.SetAlpha(0.6f);
    // The copies come first in the geometry and the graphic last, so it is drawn on top. With 18
    // copies, copy 0 stands at 0.6 and copy 9 at 1.2, so the inner ring comes before the outer
    // one.
    for (const auto& [quality, copies, index, length, degrees] :
         std::initializer_list<Sample>{{Low_X8, 8, 0, 1.2f, 22.5f},
                                       {Normal_X12, 12, 1, 1.2f, 45},
                                       {High_X18, 18, 0, 0.6f, 22.5f},
                                       {High_X18, 18, 9, 1.2f, 36},
                                       {VeryHigh_X26, 26, 12, 1.2f, 0}}) {
        // The quality is set while the effect is off, and switching it on again lets the next
        // frame build the mesh with it.
        outline.SetEnabled(false);
        outline.Quality = quality;
        outline.SetEnabled(true);
        engine.Step();
        const Triangles& vertices = image.Geometry();
        ASSERT_EQ(vertices.size(), 6 * (copies + 1));
        const Vector3 offset = vertices[6 * index].position - Vector3(-50, -50, 0);
        EXPECT_NEAR(glm::length(offset), length, 1e-3);
        EXPECT_NEAR(glm::degrees(std::atan2(offset.y, offset.x)), degrees, 1e-2);
        // 127.5 rounds to 128 but 2.5 to 2, so halves go to the even number. The alpha is the
        // image's 0.6 * 255 = 153; the outline's own 0.1 has no effect.
        EXPECT_EQ(vertices.front().color, (Color32{128, 2, 255, 153}));
        EXPECT_EQ(vertices.back().color, (Color32{255, 255, 255, 153}));
    }
}

TEST_F(EffectTest, OutlineShowsAroundTheGraphicAndReplacesAnOutlineMaterial) {
    image.Owner().RectNode()->SizeDelta = Vector2(20);
    image.Material = Create<Material>();
    image.Material->SetName("TextOutline");
    auto& outline = image.Owner().AddComponent<OutlineEx>();
    EXPECT_FALSE(image.Material);

    outline.ChangeOutlineColor({1, 0, 0}, 4);
    const Testing::Screenshot shot = canvas.Draw();
    EXPECT_EQ(shot.Count("FFFFFF"), 20 * 20);
    // The image covers 40 to 60, so an outline of 4 reaches from pixel 36 on the left to pixel 63
    // at the top, and the pixels beyond stay black.
    EXPECT_EQ(shot.At(35, 50) + shot.At(36, 50) + shot.At(50, 63) + shot.At(50, 64),
              "000000"
              "FF0000"
              "FF0000"
              "000000");
}

}  // namespace
}  // namespace Game
