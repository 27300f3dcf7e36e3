/*
 * Sends taps, presses and drags into a small canvas and checks which component answers them. The
 * fixture's buttons append their names to one shared string; its tap helper queues the input, runs
 * a few frames and returns that string emptied, so each expectation sees only its own clicks. The
 * last test calls the canvas's raycaster directly instead.
 */
#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "support/error.h"
#include "tests/support/test_canvas.h"

namespace Engine {
namespace {

struct PointerTest : testing::Test {
    // The stretched child image catches the pointer, and the hit has to find its way up to the
    // parent's Button. The handler keeps the string_view itself, so the name must outlive the
    // button, as a literal does.
    Button& AddButton(std::string_view name, std::string_view rect = "{}") {
        auto& button = *canvas
                            .Add(fmt::format(R"({{"rect": {}, "components": [{{"type": "Button"}}],
                                "children": [{{"rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
                                               "components": [{{"type": "Image"}}]}}]}})",
                                             rect))
                            .GetComponent<Button>();
        button.OnClick->Add([this, name] { clicks += name; });
        return button;
    }

    std::string Tap(float x, float y) {
        Input::Get().Tap({x, y});
        engine.Step(3);
        return std::exchange(clicks, {});
    }

    Testing::TestEngine engine;
    Testing::TestCanvas canvas{engine};
    std::string clicks;
};

TEST_F(PointerTest, ATapReachesTheTopmostButtonThatCanBeHit) {
    AddButton("back");
    // Centred in a 100 by 100 canvas, this covers y 40 to 60, so a tap at y 65 misses it. Turned
    // by 90 degrees it covers y 30 to 70 and takes the same tap.
    Button& front = AddButton("front", R"({"size": [40, 20]})");
    EXPECT_EQ(Tap(50, 50), "front");
    EXPECT_EQ(Tap(50, 65), "back");
    front.Node().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Tap(50, 65), "front");

    front.SetInteractable(false);
    EXPECT_EQ(Tap(50, 50), "") << "it still covers the other";
    front.Node().LocalScale = {0, 0, 1};
    EXPECT_EQ(Tap(50, 50), "back");

    canvas.Add<Image>(R"("raycastTarget": false)");
    EXPECT_EQ(Tap(50, 50), "back");
    // This nested canvas sorts above the root canvas, so its image catches the tap although the
    // next button is added later.
    canvas.Add(R"({"components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 1},
                                  {"type": "GraphicRaycaster"}, {"type": "Image"}]})");
    AddButton("under the veil");
    EXPECT_EQ(Tap(50, 50), "");
}

TEST_F(PointerTest, AClickNeedsPressAndReleaseOnOneButtonAndNoneIsLostInALateFrame) {
    AddButton("left", R"({"size": [50, 100], "position": [-25, 0]})");
    AddButton("right", R"({"size": [50, 100], "position": [25, 0]})");
    // Left covers x 0 to 50 and right 50 to 100, so this press and release land on different
    // buttons.
    canvas.Press(10, 50);
    EXPECT_EQ(Input::Get().TouchCount(), 1);
    canvas.Release(90, 50);
    canvas.Press(10, 50, PointerButton::Right);
    canvas.Release(10, 50, PointerButton::Right);
    EXPECT_EQ(clicks, "");

    // All three taps are queued before the next frame runs, and each must still become a click of
    // its own, in order.
    for (const float x : {10.0f, 90.0f, 10.0f})
        Input::Get().Tap({x, 50});
    engine.Step(7);
    EXPECT_EQ(clicks, "leftrightleft");
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject());
}

TEST_F(PointerTest, AHandlerMayThrowOrDestroyItsObject) {
    AddButton("back");
    Button& button = AddButton("front");
    // Handlers run in the order they were added, so the name is recorded before this one throws.
    // The button reference dangles afterwards.
    button.OnClick->Add([&] {
        DestroyNow(&button.Owner());
        throw Support::Error("gone");
    });
    EXPECT_EQ(Tap(50, 50), "front");
    EXPECT_TRUE(engine.Log.Has("gone"));
    EXPECT_EQ(Tap(50, 50), "back");
}

TEST_F(PointerTest, ASliderFollowsADragThroughItsCamera) {
    auto& camera = GameObject::Create()->AddComponent<Camera>();
    canvas.Root->GetComponent<Canvas>()->Mode = RenderMode::ScreenSpaceCamera;
    canvas.Root->GetComponent<Canvas>()->WorldCamera = &camera;
    Slider& slider = *canvas
                          .Add(R"({"components": [{"type": "Image", "color": "#0000"},
                                                    {"type": "Slider", "fillRect": "#Fill", "maxValue": 10}],
        "children": [{"name": "Fill", "rect": {"size": [0, 0]}, "components": [{"type": "Image"}]}]})")
                          .GetComponent<Slider>();
    EXPECT_EQ(canvas.Draw().Cells(5, 1), ".....");
    canvas.Press(20, 50);
    // Only x counts here, though y has left the slider: 60 of 100 over a range of 10 gives 6. The
    // release at 300 clamps to 10.
    canvas.Move(60, 500);
    EXPECT_NEAR(slider.Value(), 6, 1e-3);
    EXPECT_EQ(canvas.Draw().Cells(5, 1), "www..");
    canvas.Release(300, 50);
    EXPECT_EQ(slider.Value(), 10);
}

TEST_F(PointerTest, ACustomProcessReplacesTheHitTest) {
    canvas.Add<Image>();
    Image& aside = canvas.Add<Image>();
    aside.Owner().RectNode()->AnchoredPosition = {500, 0};
    canvas.Root->GetComponent<Canvas>()->SortingOrder = 3;
    engine.Step();

    std::vector<Ref<Graphic>> named;
    auto& raycaster = *canvas.Root->GetComponent<GraphicRaycaster>();
    raycaster.CustomProcess = [&](const PointerEventData&, const Ref<Camera>&) { return named; };
    // The entry already present must survive: Raycast appends to the list, and an empty custom
    // answer adds nothing.
    std::vector<RaycastResult> hits(1);
    raycaster.Raycast({.position = {40, 60}}, hits);
    EXPECT_EQ(hits.size(), 1u);

    // The null is skipped. The image is reported although it lies far from the pointer, with its
    // own centre, 50 + 500, as the world position.
    named = {nullptr, &aside};
    raycaster.Raycast({.position = {40, 60}}, hits);
    ASSERT_EQ(hits.size(), 2u);
    const RaycastResult& hit = hits.back();
    EXPECT_EQ(hit.gameObject.Get(), &aside.Owner());
    EXPECT_EQ(std::tuple(hit.index, hit.depth, hit.sortingOrder, hit.distance), std::tuple(1, 1, 3, 0));
    EXPECT_EQ(hit.worldPosition, Vector3(550, 50, 0));
    EXPECT_EQ(hit.worldNormal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.screenPosition, Vector2(40, 60));
}

}  // namespace
}  // namespace Engine
