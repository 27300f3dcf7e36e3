// The start-up's check of the local script archives, in the whole client.

#include <gmock/gmock.h>

#include "core/behaviours/game_start.h"
#include "engine/scene/scenes.h"
#include "support/files.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/installation.h"
#include "tests/support/test_client.h"

namespace Testing {
namespace {

// A script archive that was patched into the local folder and changed afterwards matches neither the
// manifest nor the journal: the start-up offers the repair and goes no further, so no script module runs
// and "Main" is never loaded. The same installation unharmed reaches "Main".
TEST(ScriptCheck, ATamperedLocalScriptArchiveStopsTheStartUpBeforeMain) {
    GameSource game;
    HttpServer server;
    server.ServeFolder(game.Cdn());
    game.Pack("v1", server.Url());
    game.Write("lua/game/edition.lua", "Edition = 'v2'");
    game.Pack("v2", server.Url());
    const std::string data = game.Folder / "data";
    {
        TestClient patched(game.Package(), data);
        ASSERT_TRUE(patched.StepUntilPlaying());
    }
    const std::string stored = StoredPath(game, data, *game.Manifest("v2").Find("_lua.single"));
    ASSERT_TRUE(Support::FileExists(stored));
    Spoil(stored, Damage::FlipAByte);

    TestClient client(game.Package(), data);
    ASSERT_TRUE(client.StepUntilAlert());
    EXPECT_TRUE(client.Log.Has("ShowAlertWindow, tips: 修复客户端"));
    EXPECT_TRUE(client.Log.Has("The file:_lua.single is broken, msg: md5: "));
    client.Step(100);
    EXPECT_NE(client.Client.Runtime().Scene().ActiveName(), Game::GameStart::kScene);
    EXPECT_FALSE(client->Socket);
    EXPECT_TRUE(client.Passes("equal(Edition, nil)"));
}

}  // namespace
}  // namespace Testing
