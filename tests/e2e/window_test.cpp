// The client in a real window, on a virtual display, answering a real pointer.

#include <gtest/gtest.h>

#include "tests/support/client_program.h"
#include "tests/support/game_source.h"
#include "tests/support/project_paths.h"
#include "tests/support/virtual_display.h"

namespace Testing {
namespace {

TEST(Window, AClickAndAHoldReachTheGameAndASignalQuits) {
    const VirtualDisplay display;
    const GameSource game;
    const ServeProgram server(game.Out());
    game.Pack("v1", server.Url());
    ChildProcess client({ProgramPath("morvane-client"), "--package", game.Package(), "--data",
                         game.Folder / "data", "--screen", "1280x720"},
                        display.Environment());
    ASSERT_TRUE(client.WaitForLine("The sample is running")) << client.Output();
    const std::string window = display.Run({"search", "--sync", "--name", "Morvane"});

    // The knocker lies 120 units below the middle of a canvas of 1280 x 720. The hold counts game time, which
    // falls behind the clock when frames are slow, so the button is held until the game has heard it.
    display.Run({"mousemove", "--window", window, "640", "480", "mousedown", "1"});
    EXPECT_TRUE(client.WaitForLine("Listening at the door")) << client.Output();
    display.Run({"mouseup", "1"});
    display.Run({"click", "1"});
    EXPECT_TRUE(client.WaitForLine("Knock 1")) << client.Output();
    EXPECT_EQ(client.Stop(SIGTERM), 0) << client.Output();
}

}  // namespace
}  // namespace Testing
