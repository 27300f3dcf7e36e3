#include <csignal>

#include <gmock/gmock.h>

#include "support/paths.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"

namespace {

using Testing::ChildProcess;

// Taps in a window of 1280 x 720 on a display of its own. The sample's map 1 fills the window's height with
// its 24 rows of 0.16 world units, so a world point (x, y) lies at pixel 640 + (x - 3.12) * 187.5 from the
// left and 360 - (y - 1.84) * 187.5 from the top.
class SampleMap : public testing::Test {
protected:
    static std::string Pixel(double world, double centre, double middle, double sign) {
        return std::to_string(static_cast<int>(middle + sign * (world - centre) * 187.5));
    }

    void Tap(double x, double y) const {
        display.Run(
            {"mousemove", "--window", window, Pixel(x, 3.12, 640, 1), Pixel(y, 1.84, 360, -1), "click", "1"});
    }

    // A tap on the button of the first screen, 120 units below the middle of the window.
    void TapKnock() const { display.Run({"mousemove", "--window", window, "640", "480", "click", "1"}); }

    Testing::VirtualDisplay display;
    std::string window;
};

TEST_F(SampleMap, InAWindowATapWalksTheHeroAroundTheWallAndATapOnTheStrangerReachesTheScripts) {
    const Testing::TempFolder work;
    const std::string buildFolder(
        Support::FolderOf(Support::FolderOf(Testing::ProgramPath("morvane-client"))));
    std::vector<std::string> environment = display.Environment();
    environment.push_back("PLAY_DIR=" + work.Path());
    ChildProcess play({"env", "-u", "WAYLAND_DISPLAY", Testing::SourcePath("sample/play"), buildFolder,
                       "--max-seconds", "120"},
                      environment);
    ASSERT_TRUE(play.WaitForLine("Entered the map Moor")) << play.Output();
    ASSERT_TRUE(play.WaitForLine("The sample is running")) << play.Output();
    window = display.Run({"search", "--sync", "--onlyvisible", "--name", "."});

    TapKnock();
    ASSERT_TRUE(play.WaitForLine("Knock 1")) << play.Output();
    // The hero stands at cell (10, 10), west of the wall along column 20; cell (30, 10) lies east of it.
    Tap(30 * 0.16, 10 * 0.16);
    const auto walk = play.WaitForLine("Walking to 4.80, 1.60 by ");
    ASSERT_TRUE(walk) << play.Output();
    EXPECT_THAT(*walk, testing::Not(testing::HasSubstr("by 1 points"))) << "a turn at an end of the wall";
    EXPECT_TRUE(play.WaitForLine("The hero arrived at 4.80, 1.60")) << play.Output();

    Tap(30 * 0.16, 14 * 0.16);
    EXPECT_TRUE(play.WaitForLine("Tapped the character Stranger")) << play.Output();
    EXPECT_NE(play.Stop(SIGINT), -1) << "ended";
    EXPECT_EQ(play.Count("[Error]") + play.Count("[Exception]"), 0) << play.Output();
}

}  // namespace
