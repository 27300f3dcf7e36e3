// The sample's hot-swap script, as the content server serves it to the real client.

#include <gmock/gmock.h>

#include "support/files.h"
#include "tests/support/client_program.h"
#include "tests/support/game_source.h"

namespace Testing {
namespace {

using testing::HasSubstr;

// The packer refuses a script that does not compile, but the served file can be replaced without it. Run as
// it stood, either one raised out of GameLuaStart:Start and left every player at the loading page.
TEST(Hotswap, AServedScriptThatDoesNotCompileOrRaisesIsLoggedAndTheGameStartsWithoutIt) {
    const GameSource game;
    const ServeProgram server(game.Out());
    game.Pack("v1", server.Url());
    const std::string served = game.PatchFile("v1", "_hotswap.lua");
    ASSERT_TRUE(Support::FileExists(served));

    for (auto [script, fault] : {std::pair{"Edition = 'mended'\nthis is no Lua", R"([string "hotswap"]:2:)"},
                                 {"error('the mend went wrong')\nEdition = 'mended'",
                                  R"([string "hotswap"]:1: the mend went wrong)"}}) {
        Support::ReplaceFile(served, std::string_view(script));
        ClientProgram client(game.Package(), game.Folder / "data");
        ASSERT_TRUE(client.WaitForLine("The sample is running: First edition")) << script;
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        EXPECT_THAT(client.Output(), HasSubstr("[Error] The hot-swap script failed: " + std::string(fault)));
    }
}

}  // namespace
}  // namespace Testing
