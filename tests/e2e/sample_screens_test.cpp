// The sample's first screen, answering the pointer as a player uses it.

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/events/raycaster.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/test_client.h"

namespace Testing {
namespace {

TEST(SampleScreens, TheDoorIsKnockedOnATapAndListenedAtOnAHold) {
    GameSource game;
    HttpServer server;
    server.ServeFolder(game.Cdn());
    game.Pack("v1", server.Url());
    TestClient client(game.Package(), game.Folder / "data");
    ASSERT_TRUE(client.StepUntilLogged("The sample is running"));
    client.Step(3);
    // Find's result is dereferenced at once, so the panel must already exist: hence the wait for
    // the log line and the extra steps.
    const Engine::Vector2 knock = Engine::ScreenCenterOf(*Engine::GameObject::Find("Panel/Knock"));
    Engine::Input& input = Engine::Input::Get();

    input.ReportButton(knock, true);
    // Sixteen steps of 0.05 s pass between press and release, which is what makes this a hold.
    client.Step(16);  // 0.8 s of manager ticks
    input.ReportButton(knock, false);
    client.Step(3);
    EXPECT_EQ(client.Log.Count("Listening at the door"), 1);
    EXPECT_EQ(client.Log.Count("Knock 1"), 0) << "a hold is no click";

    // The total of 1 afterwards also shows that the hold left no late click behind.
    input.Tap(knock);
    client.Step(3);
    EXPECT_EQ(client.Log.Count("Knock 1"), 1);
}

}  // namespace
}  // namespace Testing
