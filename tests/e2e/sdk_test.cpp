// The sample's login, payment and diagnostics, as the host log shows them.

#include <gmock/gmock.h>

#include "engine/platform/host_bridge.h"
#include "engine/platform/input.h"
#include "engine/ui/events/raycaster.h"
#include "support/files.h"
#include "support/text.h"
#include "tests/support/client_program.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/test_client.h"

namespace Testing {
namespace {

using Support::Json;
using testing::HasSubstr;

struct SampleSdk : testing::Test {
    // Kept out of the constructor so that a test can first change the game's files, as the second
    // one does. Until then the client is empty.
    void Launch() {
        server.ServeFolder(game.Cdn());
        game.Pack("v1", server.Url());
        client.emplace(game.Package(), game.Folder / "data", App::ClientOptions{.HostLog = hostLog});
    }
    void Tap(const std::string& button) {
        Engine::Input::Get().Tap(Engine::ScreenCenterOf(*Engine::GameObject::Find("Bar/" + button)));
        client->Step(3);
    }
    // One entry for each logged call, holding its arguments by position: [0][0] is the first
    // argument of the first call.
    std::vector<Json> ArgsOf(std::string_view method) const { return HostCallArgs(hostLog, method); }

    GameSource game;
    HttpServer server;
    // Built from game.Folder, so it must be declared after game. The client comes last and is thus
    // destroyed first.
    const std::string hostLog = game.Folder / "host.log";
    std::optional<TestClient> client;
};

TEST_F(SampleSdk, LogsInPaysOnATapAndReportsSamplesAndAScriptError) {
    Launch();
    ASSERT_TRUE(client->StepUntilLogged("Logged in as player"));
    Tap("Buy");
    Tap("Fault");
    // At 0.05 s a step this is 10.5 s, enough for at least two calls of insertGameInfo.
    client->Step(210);

    ASSERT_EQ(ArgsOf("ShowChargeView").size(), 1);
    // The argument is itself JSON text, so it is parsed a second time.
    EXPECT_EQ(Support::ParseJson(ArgsOf("ShowChargeView")[0][0].get<std::string>())["productId"], "gems_60");
    EXPECT_GE(ArgsOf("insertGameInfo").size(), 2);

    ASSERT_EQ(ArgsOf("sendErrorMsg").size(), 1);
    const Json report = ArgsOf("sendErrorMsg")[0];
    EXPECT_THAT(report[1].get<std::string>(), HasSubstr("a fault, as asked for"));
    EXPECT_THAT(report[2].get<std::string>(), HasSubstr("account_bar"));
    EXPECT_EQ(report[3], "8");

    // Every token of the stand-in begins like this.
    EXPECT_FALSE(client->Log.Has("stand-in-"));
    // Searching the raw text covers the arguments of every logged call, not just those checked
    // above.
    EXPECT_THAT(Support::ReadTextFile(hostLog), testing::Not(HasSubstr("stand-in-")));
}

TEST_F(SampleSdk, TheLaunchWaitsForAnSdkThatAnswersAfterASecondStart) {
    // Must be written before Launch, which packs the game.
    game.Write("package/app_settings.json", R"({"host": {"answers": {"init": {"outcome": "silence"}}}})");
    Launch();
    ASSERT_TRUE(client->StepUntilLogged("InitSdk again"));
    EXPECT_FALSE(client->Log.Has(kLaunchEnded));
    // The test itself gives the late answer here; until it comes, even a second InitSdk must not
    // end the launch.
    Engine::HostChannel::ForThisRun().Send("SdkGameObject", "OnInitResult", R"({"code": "0"})");
    ASSERT_TRUE(client->StepUntilLogged("Logged in as player"));
    EXPECT_EQ(ArgsOf("showLoginView").size(), 1);
}

}  // namespace
}  // namespace Testing
