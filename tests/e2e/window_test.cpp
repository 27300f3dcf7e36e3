// The client in a real window, on a virtual display, answering a real pointer.

#include <gtest/gtest.h>

#include "support/error.h"
#include "support/text.h"
#include "tests/support/client_program.h"
#include "tests/support/game_source.h"
#include "tests/support/project_paths.h"

namespace Testing {
namespace {

// A display of its own, with a free number.
class VirtualDisplay {
public:
    VirtualDisplay()
        : mServer({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}) {
        const std::optional<std::string> number = mServer.WaitForLine("", ChildProcess::Seconds(30));
        if (!number || !Support::ParseNumber<int>(Support::Trim(*number)))
            throw Support::Error("Xvfb named no display: {}", mServer.Output());
        mName = ":" + std::string(Support::Trim(*number));
    }

    const std::string& Name() const { return mName; }

    // Runs xdotool on this display; its output.
    std::string Run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "xdotool");
        ChildProcess tool(std::move(arguments), {"DISPLAY=" + mName});
        EXPECT_EQ(tool.Wait(), 0) << tool.Output();
        return std::string(Support::Trim(tool.Output()));
    }

private:
    ChildProcess mServer;
    std::string mName;
};

TEST(Window, AClickAndAHoldReachTheGameAndASignalQuits) {
    const VirtualDisplay display;
    const GameSource game;
    const ServeProgram server(game.Out());
    game.Pack("v1", server.Url());
    ChildProcess client({ProgramPath("morvane-client"), "--package", game.Package(), "--data",
                         game.Folder / "data", "--screen", "1280x720"},
                        {"DISPLAY=" + display.Name()});
    ASSERT_TRUE(client.WaitForLine("The sample is running")) << client.Output();
    const std::string window = display.Run({"search", "--sync", "--name", "Morvane"});

    // The knocker lies 120 units below the middle of a canvas of 1280 x 720.
    display.Run({"mousemove", "--window", window, "640", "480", "click", "1"});
    EXPECT_TRUE(client.WaitForLine("Knock 1")) << client.Output();
    display.Run({"mousedown", "1", "sleep", "0.9", "mouseup", "1"});
    EXPECT_TRUE(client.WaitForLine("Listening at the door")) << client.Output();
    EXPECT_EQ(client.Stop(SIGTERM), 0) << client.Output();
}

}  // namespace
}  // namespace Testing
