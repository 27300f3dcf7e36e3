/*
 * Runs the sample's play script to its end as a child process with both display variables removed.
 * The script works in a temporary folder passed as PLAY_DIR, and the run is then judged by its
 * exit status, the lines it printed, the frame image left in that folder and the content server's
 * address, which must no longer answer.
 */
#include <gmock/gmock.h>

#include "support/files.h"
#include "support/http/http.h"
#include "support/paths.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SamplePlay, WithoutADisplayItPatchesPlaysAndEndsWithItsServer) {
    const Testing::TempFolder work;
    const std::string buildFolder(
        Support::FolderOf(Support::FolderOf(Testing::ProgramPath("morvane-client"))));
    Testing::ChildProcess play(
        {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", Testing::SourcePath("sample/play"), buildFolder},
        {"PLAY_DIR=" + work.Path()});
    // An absent line makes value() throw, so the test ends here and never cuts an address out of
    // nothing.
    const std::string line = play.WaitForLine("Content server: ").value();

    ASSERT_EQ(play.Wait(), 0) << play.Output();
    EXPECT_EQ(play.Count("The sample is running: Second edition"), 1) << play.Output();
    EXPECT_EQ(play.Count("Connection: logged in as Heron"), 1) << play.Output();
    EXPECT_EQ(play.Count("Connection: role 1 moved to 3, 4"), 1) << play.Output();
    // The folder World is left to the background download, and its text is wanted early as well.
    EXPECT_EQ(play.Count("The moor: Past the last lantern"), 1) << play.Output();
    EXPECT_EQ(play.Count("The world has arrived"), 1) << play.Output();
    EXPECT_EQ(play.Count("[Error]") + play.Count("[Exception]"), 0) << play.Output();
    EXPECT_TRUE(Support::FileExists(work / "last_frame.png"));
    // The address runs from "http" to the line's end. A connection fault, not an HTTP status,
    // shows that nothing listens there now.
    EXPECT_EQ(Support::HttpFetch({.url = line.substr(line.find("http")) + "/settings.json"}).fault,
              Support::HttpFault::Connection);
}

}  // namespace
