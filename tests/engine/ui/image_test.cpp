/*
 * Checks the geometry of an Image by drawing it and reading colours back. Most tests use the
 * "quarters" sprite, which is red and green above blue and yellow, so a turn, crop or stretch
 * shows up as a change of letters. Members are given as JSON through the canvas or changed by
 * setters on a live image. At(x, y) counts pixels from the lower left corner.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/assets/material.h"
#include "engine/scene/transform.h"
#include "tests/support/test_canvas.h"

namespace Engine {
namespace {

struct ImageTest : testing::Test {
    // Both functions are static and may refer to locals of a finished test, so they are cleared
    // before the next one.
    ~ImageTest() override { Image::GetSprite = Image::GetMaterial = nullptr; }

    Testing::Screenshot DrawAlone(const std::string& members) {
        // The text is spliced in after a comma, so members must hold at least one JSON member.
        Image& image = canvas.Add<Image>(R"("sprite": "quarters", )" + members);
        Testing::Screenshot shot = canvas.Draw();
        // Without this the image would still be there, under the next one drawn.
        DestroyNow(&image.Owner());
        return shot;
    }

    Testing::TestEngine engine;
    Testing::TestCanvas canvas{engine};
};

// For simple images Rotation90 turns clockwise: blue moves from the lower to the upper left. For
// mirrored ones the value instead picks the axes along which a reflected copy is added: Rotation90
// gives two copies side by side, Rotation180 two on top of each other, and Rotation270 four.
// Copies are half as large, hence the 4 by 4 grid.
TEST_F(ImageTest, ShowsEachRotationAndMirror) {
    struct Case {
        const char *rotation, *simple, *mirror;
    };
    for (const auto& [rotation, simple, mirror] :
         std::initializer_list<Case>{{"None", "rg/by", "rrgg/rrgg/bbyy/bbyy"},
                                     {"Rotation90", "br/yg", "rggr/rggr/byyb/byyb"},
                                     {"Rotation180", "yb/gr", "rrgg/bbyy/bbyy/rrgg"},
                                     {"Rotation270", "gy/rb", "rggr/byyb/byyb/rggr"},
                                     {"FlipHorizontal", "gr/yb", "rggr/rggr/byyb/byyb"},
                                     {"FlipVertical", "by/rg", "rrgg/bbyy/bbyy/rrgg"}}) {
        const std::string turned = fmt::format(R"("rotation": "{}")", rotation);
        EXPECT_EQ(DrawAlone(turned).Cells(2, 2), simple) << rotation;
        EXPECT_EQ(DrawAlone(turned + R"(, "imageType": "Mirror")").Cells(4, 4), mirror) << rotation;
    }
    // With the sprite's own mesh the rotation has no effect.
    EXPECT_EQ(DrawAlone(R"("rotation": "Rotation90", "useSpriteMesh": true)").Cells(2, 2), "rg/by");
}

// The origin is an edge or corner whose meaning depends on the method. Radial90 from origin 0
// sweeps around the lower left corner, starting at the left edge: 0.3 of it is 27 degrees, which
// takes in the middle of the red cell at about 18 degrees but not the others at 45 and 72. With
// 0.7 around the upper right corner, 63 degrees leave out just yellow.
TEST_F(ImageTest, FillsFromEachOrigin) {
    struct Case {
        const char* method;
        int origin;
        bool clockwise;
        float amount;
        const char* cells;
    };
    for (const auto& [method, origin, clockwise, amount, cells] :
         std::initializer_list<Case>{{"Horizontal", 0, true, 0.5f, "r./b."},
                                     {"Horizontal", 1, true, 0.5f, ".g/.y"},
                                     {"Vertical", 0, true, 0.5f, "../by"},
                                     {"Vertical", 1, true, 0, "../.."},
                                     {"Radial360", 0, true, 0.25f, "../b."},
                                     {"Radial360", 1, true, 0.75f, "r./by"},
                                     {"Radial360", 2, false, 0.25f, "r./.."},
                                     {"Radial180", 0, true, 0.5f, "r./b."},
                                     {"Radial180", 3, false, 0.5f, "rg/.."},
                                     {"Radial90", 0, true, 0.3f, "r./.."},
                                     {"Radial90", 2, false, 0.7f, "rg/b."}}) {
        const std::string members = fmt::format(
            R"("imageType": "Filled", "fillMethod": "{}", "fillOrigin": {}, "fillClockwise": {}, "fillAmount": {})",
            method, origin, clockwise, amount);
        EXPECT_EQ(DrawAlone(members).Cells(2, 2), cells) << members;
    }
}

TEST_F(ImageTest, SlicingKeepsTheBordersAndTilingRepeats) {
    engine.Runtime.Screen.Width = 250;
    Image& image = canvas.Add<Image>(R"("sprite": "quarters", "imageType": "Tiled")");
    // The sprite is 100 wide, so 250 holds two and a half copies, or five columns of 50.
    image.Owner().RectNode()->SizeDelta.x = 250;
    EXPECT_EQ(canvas.Draw().Cells(5, 2), "rgrgr/bybyb");

    // The left border is the whole left half, so only the right half stretches.
    image.SetSprite(canvas.Quarters({50, 0, 0, 0}));
    image.SetStyle({.Type = ImageType::Sliced});
    EXPECT_EQ(canvas.Draw().Cells(5, 2), "rgggg/byyyy");
    // With a left border alone, everything to the right of it counts as the centre and is left
    // out.
    image.SetStyle({.Type = ImageType::Sliced, .FillCenter = false});
    EXPECT_EQ(canvas.Draw().Cells(5, 2), "r..../b....");
    // A fresh style replaces the old one, so the type is back to its default. The picture keeps
    // its square shape and is centred: 100 of 250 units, from 75 to 175, which are cells 3 to 6 of
    // ten.
    image.SetStyle({.PreserveAspect = true});
    EXPECT_EQ(canvas.Draw().Cells(10, 1), "...rrgg...");
}

TEST_F(ImageTest, PaddingIsAFractionWhenSimpleAndInUnitsWhenSliced) {
    engine.Runtime.Screen.Width = 200;
    Image& image = canvas.Add<Image>(R"("sprite": "quarters", "spritePadding": [10, 0, 0, 5])");
    image.Owner().RectNode()->SizeDelta.x = 200;
    Testing::Screenshot shot = canvas.Draw();
    // The sprite is 100 wide and drawn at 200, so a left padding of 10 becomes 20 pixels, while 5
    // at the top stays 5. The three pixels lie left of the corner, on it and above it.
    EXPECT_EQ(shot.At(19, 94) + shot.At(20, 94) + shot.At(20, 95),
              "000000"
              "FF0000"
              "000000");

    image.SetSprite(canvas.Quarters(Vector4(30)));
    image.SetStyle({.Type = ImageType::Sliced});
    shot = canvas.Draw();
    // Sliced padding is not stretched with the image, so the left edge is now at 10.
    EXPECT_EQ(shot.At(9, 94) + shot.At(10, 94) + shot.At(10, 95),
              "000000"
              "FF0000"
              "000000");
}

TEST_F(ImageTest, GreyDrainsThePictureAndTheColour) {
    const Testing::Screenshot picture = DrawAlone(R"("grey": true)");
    // The greys are the luminance of each colour: 0.299 * 255 is 76 (4C) for red, and 0.587 * 255
    // is 150 (96) for green.
    EXPECT_EQ(picture.At(25, 75) + picture.At(75, 75),
              "4C4C4C"
              "969696");

    Image& plain = canvas.Add<Image>(R"("color": "#0000FF", "grey": true)");
    EXPECT_EQ(canvas.Draw().At(50, 50), "1D1D1D");
    // The second component of uv1 carries the grey switch to the shader, so going grey needs new
    // vertices but no other material.
    EXPECT_EQ(plain.Geometry().front().uv1, Vector2(1, 1));
    plain.SetGrey(false);
    EXPECT_EQ(canvas.Draw().At(50, 50), "0000FF");
    EXPECT_EQ(plain.Geometry().front().uv1, Vector2(1, 0));
}

TEST_F(ImageTest, AsksForItsKeysOnlyWhenEnabledWithoutTheAsset) {
    std::vector<std::string> asked;
    Ref<Object> pooled;
    // Both functions share one list, so asked also shows the order: the sprite first, then the
    // material.
    Image::GetSprite = Image::GetMaterial = [&](const std::string& key) {
        asked.push_back(key);
        return pooled;
    };
    canvas.Add<Image>(R"("sprite": "own", "spriteKey": "unused")");
    Image& image = canvas.Add<Image>(R"("spriteKey": "icon", "materialKey": "glow")");
    EXPECT_EQ(asked, (std::vector<std::string>{"icon", "glow"}));

    pooled = canvas.Quarters();
    // The keys were looked up while pooled was empty, and drawing does not ask again, so the image
    // stays white until it is enabled anew.
    EXPECT_EQ(canvas.Draw().Cells(2, 2), "ww/ww");
    image.SetEnabled(false);
    image.SetEnabled(true);
    EXPECT_EQ(canvas.Draw().Cells(2, 2), "rg/by");
    // The material lookup returned a sprite as well, and an object of the wrong type is ignored.
    EXPECT_FALSE(image.Material) << "a sprite is no material";
}

TEST_F(ImageTest, DrawsWhatIsOnTheScreenOfAHugeOneAndSurvivesNonsense) {
    Image& image = canvas.Add<Image>(R"("sprite": "quarters")");
    image.Node().LocalScale = Vector3(1e5f);
    // The image is now 1e7 units wide, and this offset puts the middle of its red quarter on the
    // screen, far from any seam.
    image.Owner().RectNode()->AnchoredPosition = {2.5e6f, -2.5e6f};
    EXPECT_EQ(canvas.Draw().Cells(2, 2), "rr/rr");

    for (const ImageType type : {ImageType::Simple, ImageType::Tiled, ImageType::Filled}) {
        for (const float size : {NAN, INFINITY, 1e30f, 0.0f, -5.0f}) {
            image.SetStyle({.Type = type, .FillAmount = 0.3f});
            image.Owner().RectNode()->SizeDelta = {size, 100};
            canvas.Draw();
            // Tiling a width of 1e30 naively would need endless copies, so the number of vertices
            // must stay bounded whatever the size. What these cases look like is not checked.
            EXPECT_LT(image.Geometry().size(), 1000u);
        }
    }
}

}  // namespace
}  // namespace Engine
