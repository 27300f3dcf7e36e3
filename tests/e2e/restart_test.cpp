// The soft restart, the repair and the other things that scripts ask of a running client.

#include <filesystem>

#include <gmock/gmock.h>

#include "core/behaviours/game_reset.h"
#include "engine/scene/scenes.h"
#include "support/files.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/test_client.h"
#include "tests/support/test_engine.h"

namespace Testing {
namespace {

using Choice = Game::AlertWindow::Choice;

long CountEntries(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

class Restart : public testing::Test {
protected:
    Restart() {
        server.ServeFolder(game.Cdn());
        game.Pack("v1", server.Url());
        client.emplace(game.Package(), game.Folder / "data");
    }

    // Until the next launch has begun. The old context must be gone by then.
    void RestartNow() {
        const std::weak_ptr<Game::GameContext> old = (*client)->weak_from_this();
        const int launches = client->Log.Count("AllProcessor, Start");
        Game::GameReset::GetInstance().Reset();
        ASSERT_TRUE(client->StepUntilLogged("AllProcessor, Start", launches + 1));
        EXPECT_TRUE(client->StepUntil([&] { return old.expired(); }, 10));
    }

    GameSource game;
    HttpServer server;
    std::optional<TestClient> client;
};

TEST_F(Restart, RunsTheWholeLaunchAgainOnceHoweverOftenItIsAskedFor) {
    ASSERT_TRUE(client->StepUntilPlaying());
    game.Write("assets/news.txt", "patched");
    game.Pack("v2", server.Url());
    ASSERT_TRUE(client->Passes(R"(
        leftOver = true
        ctx.ADParams = "old"
        Engine.Object.DontDestroyOnLoad(Engine.GameObject("Kept"))
        Engine.Time.timeScale = 0
        MainThreadDeadCheck.Start()
        Game.Logic.GameReset.GetInstance():Reset()
    )"));
    for (int frame = 0; frame < 3; ++frame) {
        Game::GameReset::GetInstance().Reset();
        client->Step();
    }

    ASSERT_TRUE(client->StepUntilPlaying());
    client->Step(20);
    EXPECT_EQ(client->Log.Count("AllProcessor, Start"), 2);
    EXPECT_EQ(client->Log.Count(kLaunchEnded), 2);
    EXPECT_TRUE(client->Passes(R"(
        equal({leftOver, ctx.ADParams, ctx.ResVersion, Engine.GameObject.Find("Kept")}, {nil, "", "v2", nil})
    )"));
    EXPECT_FALSE(client->Log.Has("[Error]"));
    EXPECT_FALSE(client->Log.Has("Exception"));
}

TEST_F(Restart, AtAnyMomentOfALaunchItLeavesNothingBehind) {
    game.Write("assets/news.txt", "patched");
    game.Pack("v2", server.Url());
    for (const char* moment :
         {"AllProcessor, Start", "SplashProcessor, Deal", "GetRemotePhpUrl", "LoadingPageProcessor, Deal",
          "CheckRemoteGameProcessor, Deal", kLaunchEnded, kResourcesReady}) {
        SCOPED_TRACE(moment);
        ASSERT_TRUE(client->StepUntilLogged(moment));
        RestartNow();
    }
    ASSERT_TRUE(client->StepUntilPlaying());
    EXPECT_EQ((*client)->ResVersion, "v2");
    EXPECT_FALSE(client->Log.Has("Exception"));
}

TEST_F(Restart, ObjectsThreadsAndDescriptorsStayFlat) {
    // Once this launch of the sample has put up its first screen and its world, which it does in its own
    // time.
    int shownBefore = 0, enteredBefore = 0;
    const auto measure = [&] {
        EXPECT_TRUE(client->StepUntilLogged("The sample is running", shownBefore + 1));
        EXPECT_TRUE(client->StepUntilLogged("Entered the map", enteredBefore + 1));
        client->Step(20);
        return std::vector<long>{static_cast<long>(client->Client.Runtime().Scene().AllRoots().size()),
                                 CountEntries("/proc/self/task"), CountEntries("/proc/self/fd")};
    };
    std::vector<long> first;
    for (int round = 0; round < 12; ++round) {
        ASSERT_TRUE(client->StepUntilPlaying());
        if (round == 1)
            first = measure();
        if (round < 11) {
            shownBefore = client->Log.Count("The sample is running");
            enteredBefore = client->Log.Count("Entered the map");
            RestartNow();
        }
    }
    // Connections that are kept alive come and go.
    const auto last = measure();
    EXPECT_EQ(last[0], first[0]);
    EXPECT_LE(last[1], first[1] + 4);
    EXPECT_LE(last[2], first[2] + 6);
}

TEST_F(Restart, ARepairQuitsAndTheNextLaunchInstallsEverythingAgain) {
    game.Write("assets/news.txt", "patched");
    game.Pack("v2", server.Url());
    ASSERT_TRUE(client->StepUntilPlaying());
    const std::string resources = (*client)->LocalResPath;
    const std::string manifest = Support::ReadTextFile(resources + "/_version.json");

    ASSERT_TRUE(client->Passes("ctx:LuaOnfixClient()"));
    EXPECT_TRUE(client->Log.Has("ShowAlertWindow, tips: TIPS_10"));
    client->Tap(Choice::Cancel);
    EXPECT_FALSE(Engine::Runtime::IsQuitting());
    ASSERT_TRUE(client->Passes("ctx:FixClient('')"));
    client->Tap(Choice::Submit);
    EXPECT_TRUE(Engine::Runtime::IsQuitting());
    client.reset();
    EXPECT_THAT(Support::ListFiles(resources), testing::IsEmpty());

    ClientProgram next(game.Package(), game.Folder / "data");
    ASSERT_TRUE(next.WaitForLine(kResourcesReady));
    EXPECT_EQ(next.Stop(SIGTERM), 0);
    EXPECT_EQ(Support::ReadTextFile(resources + "/_version.json"), manifest);
}

TEST_F(Restart, ScriptsHearOfPausesLogLinesLowMemoryAndFiveIdleMinutes) {
    ASSERT_TRUE(client->StepUntilPlaying());
    ASSERT_TRUE(client->Passes(R"(
        heard = {}
        local function note(what) return function() heard[#heard + 1] = what end end
        SleepManager = {Instance = {OnPause = note("pause"), OnResume = note("resume"), OnSleep = note("sleep")}}
        GoPoolManager = {Instance = {ReleaseAll = note("release")}}
        ctx._LogCallbackEventHandler = function(text)
            if text:find("Enabled") then heard[#heard + 1] = text end
        end
        ctx:SetEngineLogEnabled(false)
        ctx:SetEngineLogEnabled(true)
    )"));
    Engine::Runtime& runtime = client->Client.Runtime();
    runtime.LowMemory.Invoke();
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    client->Step(6001);
    EXPECT_EQ(runtime.TargetFrameRate, 30);
    EXPECT_TRUE(client->Passes(R"(
        equal(heard, {"SetEngineLogEnabled: False", "SetEngineLogEnabled: True", "release", "pause", "resume", "sleep"})
    )"));
}

}  // namespace
}  // namespace Testing
