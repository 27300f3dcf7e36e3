/*
 * Checks that the screen recording functions hand their arguments to the host class unchanged,
 * without needing Init first, and keep null apart from an empty text. With no host the call does
 * nothing, but a failing host raises an error.
 */
#include "diagnostics/screen_recording/screen_recording.h"

#include <gmock/gmock.h>

#include "support/error.h"
#include "tests/support/recording_host.h"

namespace {

namespace ScreenRecording = Diagnostics::ScreenRecording;
using testing::ElementsAre;

TEST(ScreenRecording, PassesEveryCallAndTextOnAsItComesAlsoBeforeInit) {
    EXPECT_NO_THROW(ScreenRecording::Init("no host")) << "without a host nothing happens";

    Testing::RecordingHost host;
    ScreenRecording::SetDomainName("d");
    ScreenRecording::Init("7");
    ScreenRecording::UpdateGameInfo(std::nullopt, "", "ann", std::nullopt, "s", "");
    // Compared before Take, since the texts it returns leave out the class name.
    for (const auto& call : host.calls)
        EXPECT_EQ(call.className, "com.tavoro.screenrecording.ScreenRecording") << call.method;
    EXPECT_THAT(host.Take(), ElementsAre(R"(setDomainName("d"))", R"(init("7"))",
                                         R"(updateGameInfo(null, "", "ann", null, "s", ""))"));

    host.Fail("updateGameInfo");
    EXPECT_THROW(ScreenRecording::UpdateGameInfo("a", "1", "ann", "r", "s", ""), Support::Error)
        << "a failure reaches the caller";
}

}  // namespace
