/*
 * Tests a canvas as a whole by drawing it and comparing the picture: when graphics are rebuilt,
 * what covers what, how the canvas scales, and how cameras show it. Cells(columns, rows) reduces a
 * screenshot to one letter per cell, with the top row first and "." for nothing drawn. The
 * expected values assume a screen of 100 by 100 unless a test changes it.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/render/rendering.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/test_canvas.h"

namespace Engine {
namespace {

struct CanvasTest : testing::Test {
    Camera& AddCamera(float depth) {
        auto& camera = GameObject::Create()->AddComponent<Camera>();
        camera.Orthographic = true;
        camera.Depth = depth;
        return camera;
    }

    Testing::TestEngine engine;
    // The canvas is built from the engine, so it must be declared after it; it is then also
    // destroyed first.
    Testing::TestCanvas canvas{engine};
};

TEST_F(CanvasTest, RebuildsAGraphicOnlyWhenItChanged) {
    Text& text = canvas.Add<Text>(R"("text": "Ready")");
    int rebuilds = 0;
    text.GraphicUpdateCompletedCall->Add([&] { ++rebuilds; });
    RectTransform& node = *text.Owner().RectNode();

    // Rows build on each other, so their order matters. An alpha of 1.5 costs nothing because it
    // is clamped to the 1 already set, and moving or scaling the node leaves the geometry as it
    // is. Two changes in one frame cost a single rebuild.
    const std::pair<std::function<void()>, int> changes[] = {
        {[] {}, 1},
        {[&] { text.SetText("Ready"), text.SetAlpha(1), text.SetGrey(false), text.SetStyle(text.Style()); },
         0},
        {[&] { text.SetAlpha(1.5f); }, 0},
        {[&] { node.AnchoredPosition.x = 20, node.LocalScale.x = 2; }, 0},
        {[&] { text.SetText("Go"), text.SetAlpha(0.5f); }, 1},
        {[&] { text.SetGrey(true); }, 1},
        {[&] { node.SizeDelta.x = 50; }, 1},
        {[&] { canvas.Root->AddComponent<CanvasScaler>(); }, 1},
        {[&] { text.Owner().SetActive(false), text.SetText("Hidden"); }, 0}};
    for (const auto& change : changes) {
        change.first();
        // Three frames rather than one, so that a graphic rebuilt in every frame would count 3.
        engine.Step(3);
        EXPECT_EQ(std::exchange(rebuilds, 0), change.second) << "change " << &change - changes;
    }
}

TEST_F(CanvasTest, AnUpdateListenerMayDestroyTheWholeCanvas) {
    // The listener runs in the middle of the update, while the image added next may still be
    // waiting for its turn in a canvas that no longer exists.
    canvas.Add<Text>().GraphicUpdateCompletedCall->Add([&] { DestroyNow(canvas.Root); });
    canvas.Add<Image>();
    EXPECT_EQ(canvas.Draw().Cells(1, 1), ".");
    engine.Step();
}

TEST_F(CanvasTest, DrawsInTreeOrderUnlessACanvasSortsItself) {
    GameObject& first = canvas.Add(R"({"components": [{"type": "Canvas"}, {"type": "Image", "color": "#F00"}],
        "children": [{"rect": {"size": [50, 100], "position": [25, 0]}, "components": [{"type": "Image"}]}]})");
    // The child is 50 wide and centred at x = 25, so it covers the right half of the red image
    // with white.
    EXPECT_EQ(canvas.Draw().Cells(2, 1), "rw");
    canvas.Add<Image>(R"("sprite": "quarters")");
    EXPECT_EQ(canvas.Draw().Cells(2, 2), "rg/by");
    // Three images of two triangles each, counted even where they are covered. The plain red and
    // white ones share a batch, and the sprite needs its own.
    EXPECT_EQ(Rendering::Get().TriangleCount(), 6);
    EXPECT_EQ(Rendering::Get().BatchCount(), 2);

    Canvas& nested = *first.GetComponent<Canvas>();
    // A higher sorting order lifts the nested canvas above the later sibling. Once it is disabled,
    // its sorting no longer counts and tree order returns.
    nested.OverrideSorting = true;
    nested.SortingOrder = 1;
    EXPECT_EQ(canvas.Draw().Cells(2, 2), "rw/rw");
    nested.SetEnabled(false);
    EXPECT_EQ(canvas.Draw().Cells(2, 2), "rg/by");
}

// The scale is the smaller of width / 1280 and height / 720, so the reference area always fits.
// For 2400 by 1080 it is 1.5, giving 1600 by 720; for 640 by 512 it is 0.5, giving 1280 by 1024.
TEST_F(CanvasTest, KeepsTheReferenceAreaOnEveryScreen) {
    canvas.Root->AddComponent<CanvasScaler>();
    for (const auto& [screen, size] : {std::pair<Vector2, Vector2>{{1280, 720}, {1280, 720}},
                                       {{2400, 1080}, {1600, 720}},
                                       {{640, 512}, {1280, 1024}}}) {
        engine.Runtime.Screen.Width = static_cast<int>(screen.x);
        engine.Runtime.Screen.Height = static_cast<int>(screen.y);
        engine.Step();
        EXPECT_EQ(canvas.Root->RectNode()->LocalRect().Size(), size);
    }
}

TEST_F(CanvasTest, CamerasDrawByDepthAndLayerOntoTheScreenOrATexture) {
    Camera &front = AddCamera(5), &back = AddCamera(1);
    back.BackgroundColor = {0, 0, 1};
    // The front camera draws later because of its greater depth and must not clear, or the blue of
    // the back camera would be lost.
    front.ClearFlags = CameraClearFlags::Nothing;
    // An odd position and rotation, because a canvas bound to a camera has to follow it and look
    // the same from anywhere.
    front.Node().SetPosition({30, -7, 2});
    front.Node().SetEulerAngles({10, 40, 0});
    Canvas& root = *canvas.Root->GetComponent<Canvas>();
    root.Mode = RenderMode::ScreenSpaceCamera;
    root.WorldCamera = &front;
    canvas.Add(R"({"rect": {"size": [50, 50], "position": [-25, 25]}, "components": [{"type": "Image"}]})");
    EXPECT_EQ(canvas.Draw().Cells(2, 2), "wb/bb");
    front.Orthographic = false;
    // With perspective the image must still cover exactly its 50 by 50 pixels.
    EXPECT_EQ(canvas.Draw().Count("FFFFFF"), 50 * 50);

    const Ref<Texture2D> target = Create<Texture2D>(100, 100);
    // Render draws at once, so here the order of the list decides, not Depth: back has to clear
    // the texture before front adds to it.
    for (Camera* camera : {&back, &front}) {
        camera->TargetTexture = target;
        camera->Render();
        camera->TargetTexture = nullptr;
    }
    EXPECT_EQ(Testing::Screenshot{target->Pixels()}.Cells(2, 2), "wb/bb");

    front.CullingMask = ~(1 << kInterfaceLayer);
    EXPECT_EQ(canvas.Draw().Cells(2, 2), "bb/bb");
}

// The point lies at (2, -1, 10) from the camera. Orthographic size 2 maps to 50 pixels, so a unit
// is 25 and the result is (150, 25). With a 90 degree view, half the height at distance 10 is 10
// units, so a unit is 5 pixels, giving (110, 45).
TEST_F(CanvasTest, CameraProjectsBothWays) {
    engine.Runtime.Screen.Width = 200;
    Camera& camera = AddCamera(0);
    camera.OrthographicSize = 2;
    camera.FieldOfView = 90;
    camera.Node().SetPosition({1, 1, -10});
    for (const auto& [orthographic, screen] :
         {std::pair{true, Vector3(150, 25, 10)}, {false, {110, 45, 10}}}) {
        camera.Orthographic = orthographic;
        const Vector3 world(3, 0, 0);
        EXPECT_LT(glm::distance(camera.WorldToScreenPoint(world), screen), 1e-3f);
        EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(screen), world), 1e-3f);
        const Ray ray = camera.ScreenPointToRay(Vector2(screen));
        // Measured from the ray's own origin, since an orthographic ray does not start at the
        // camera's position. The check holds only if the direction has length one.
        EXPECT_LT(glm::distance(ray.GetPoint(glm::distance(ray.origin, world)), world), 1e-3f);
    }
}

}  // namespace
}  // namespace Engine
