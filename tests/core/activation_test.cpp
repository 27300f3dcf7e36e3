// Setting the context up in the launch scene, from a packed game.

#include <gmock/gmock.h>

#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "support/text.h"
#include "tests/support/game_source.h"
#include "tests/support/test_client.h"

namespace Testing {
namespace {

TEST(Activation, ALaunchWithoutACameraGoesOnAndTheSplashFitsTheCanvasHeight) {
    GameSource game;
    // The picture and the edited scene must both be written before Pack, because the client runs
    // from the package.
    game.Write("package/resources/splash.png",
               Support::AsText(Engine::EncodePng(Engine::Picture::Blank(8, 8))));
    const std::string scene = game.Read("package/scenes/Launch.scene");
    const std::string camera = R"({"type": "Camera", "cullingMask": -33}, )";
    // ReplaceAll would change nothing if the scene were worded differently, and the test would
    // then run with a camera. This check makes that visible.
    ASSERT_THAT(scene, testing::HasSubstr(camera));
    game.Write("package/scenes/Launch.scene", Support::ReplaceAll(scene, camera, ""));
    game.Pack("v1");

    // The canvas keeps 1280 by 720 in view.
    for (const auto& [height, scale] : {std::pair{720, 0.5625f}, {1440, 1.125f}}) {
        // Both expected scales are the screen height divided by 1280: 720 gives 0.5625 and 1440
        // gives 1.125. Each height gets a new client, so the launch runs from the start.
        TestClient client(game.Package(), game.Folder / "data",
                          {.ScreenWidth = 1280, .ScreenHeight = height});
        EXPECT_TRUE(client->IsActivated());
        // The absent camera is reported exactly once and does not stop activation.
        EXPECT_EQ(client.Log.Count("Can not found camera"), 1);
        EXPECT_FALSE(client->MainCamera);

        const Engine::Transform* node = client->BaseCanvas->Node().Find("LoadingBg");
        ASSERT_TRUE(node);
        const Engine::GameObject* background = &node->Owner();
        // The background is inactive by now, but its sprite and scale can still be read.
        EXPECT_FALSE(background->ActiveSelf());
        const auto* image = background->GetComponent<Engine::Image>();
        ASSERT_TRUE(image && image->CurrentSprite());
        EXPECT_EQ(image->CurrentSprite()->Name(), "splash");
        EXPECT_EQ(background->Node().LocalScale, Engine::Vector3(scale, scale, 1)) << height;
    }
}

}  // namespace
}  // namespace Testing
