// The soft restart, the repair and the other things that scripts ask of a running client.

#include <gmock/gmock.h>

#include "core/behaviours/game_reset.h"
#include "engine/scene/scenes.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "support/error.h"
#include "support/event.h"
#include "support/files.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/installation.h"
#include "tests/support/process_usage.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_client.h"
#include "tests/support/test_engine.h"
#include "tools/serve/game_server.h"

namespace Testing {
namespace {

using Choice = Game::AlertWindow::Choice;

class Restart : public testing::Test {
protected:
    Restart() { server.ServeFolder(game.Cdn()); }

    // After a derived fixture's constructor has changed the game.
    void SetUp() override {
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

// A root object that will not be destroyed, in the first part, and the host's splash, in the second.
TEST_F(Restart, AStepThatFailsIsLoggedAndTheRestartStillReachesMain) {
    ASSERT_TRUE(client->StepUntilPlaying());
    Engine::IHost* const standIn = Engine::HostBridge::Installed();
    RecordingHost host(standIn);
    host.On("SdkCallFunc", [standIn](const RecordingHost::Call& call) -> Engine::HostValue {
        if (call.Text(0) == "onShowSplash")
            throw Support::Error("the splash screen is gone");
        return standIn->Invoke(call.className, call.method, call.args);
    });
    Engine::GameObject::Create("Stubborn");
    const Support::ScopeExit unhook([] { Engine::SetDestroyHook({}); });
    Engine::SetDestroyHook([](const Engine::Object& object) {
        if (object.Name() == "Stubborn")
            throw Support::Error("the stubborn object stays");
    });

    RestartNow();
    ASSERT_TRUE(client->StepUntilPlaying());
    EXPECT_TRUE(client->Log.Has("the stubborn object stays"));
    EXPECT_TRUE(client->Log.Has("the splash screen is gone"));
    EXPECT_EQ(client->Log.Count(kLaunchEnded), 2);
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

// The sample with its game server, and a sub-package file that never arrives whole.
class BusyRestart : public Restart {
protected:
    static constexpr size_t kFileSize = 256 << 10;
    // Hours for a file. Unlike a stall, a drip ends when the client closes the connection, so that the
    // server's threads, and the descriptors, are only held by transfers that the client has left running.
    const HttpServer::Reply kThrottle{.dripEvery = std::chrono::milliseconds(20)};

    BusyRestart() {
        game.Write("lua/net/game_server.lua", fmt::format("GameServer = '127.0.0.1:{}'", gameServer.Port()));
        game.Write("assets/World/far.bytes", Noise(kFileSize, 7));
    }

    void SetUp() override {
        Restart::SetUp();
        far = game.Manifest("v1").Find("world$far.bytes.single")->md5;
        server.Script(far, kThrottle);
    }

    const Serve::GameServer gameServer{0};
    std::string far;
};

// Restarts, by turns, once the sample has put up its first screen and its world, which is where the process
// is measured; while a patch file downloads (on the host's downloader and on the client's own threads);
// while the game server's connection is made and once it is up; and while the sub-package is loading.
TEST_F(BusyRestart, FiftyAtEveryKindOfMomentLeaveObjectsThreadsDescriptorsAndMemoryFlat) {
    enum class Moment { Playing, Downloading, Connecting, LoggingIn, Loading };
    struct Usage {
        size_t roots;
        long threads, descriptors;
        size_t heap;
    };
    std::vector<Usage> usage;
    std::string latest, patchFile;
    int version = 1;
    for (int round = 0; round < 50; ++round) {
        const auto moment = static_cast<Moment>(round % 5);
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto stepUntilAsked = [&](const std::string& file) {
            const size_t asked = server.Count(file);
            ASSERT_TRUE(client->StepUntil([&] { return server.Count(file) > asked; }));
            client->Step(3);  // the first bytes arrive
        };
        // The log holds this launch alone.
        const auto stepUntilLogged = [&](const char* line) { ASSERT_TRUE(client->StepUntilLogged(line)); };
        switch (moment) {
        case Moment::Downloading:
            stepUntilAsked(patchFile);
            break;
        case Moment::Connecting:
            stepUntilLogged("Socket尝试建立连接");
            break;
        case Moment::LoggingIn:
            stepUntilLogged("Connection: connected");
            break;
        case Moment::Loading:
            stepUntilAsked(far);
            break;
        case Moment::Playing:
            stepUntilLogged("moved to 3, 4");
            stepUntilLogged("The sample is running");
            stepUntilLogged("Entered the map");
            client->Step(20);
            usage.push_back({client->Client.Runtime().Scene().AllRoots().size(), CountThreads(),
                             CountDescriptors(), HeapBytesInUse()});
            // The next launch has a patch to fetch, by turns on the host and on the client's threads.
            game.EditSettings(version % 2 ? R"({"remoteSettings": {"javaCount": 0}})"
                                          : R"({"remoteSettings": {"javaCount": null}})");
            game.Write("assets/patch.bytes", Noise(kFileSize, version));
            latest = fmt::format("v1.{:02}", ++version);  // versions compare as text
            game.Pack(latest, server.Url());
            patchFile = game.Manifest(latest).Find("patch.bytes.single")->md5;
            // Once: the launch after the restart fetches the whole file.
            server.Script(patchFile, {.dripEvery = kThrottle.dripEvery, .times = 1});
            break;
        }
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(client->Log.Has("Exception"));
        EXPECT_FALSE(client->Log.Has("[Error]"));
        client->Log.Clear();
        RestartNow();
    }
    ASSERT_TRUE(client->StepUntilLogged("The sample is running"));
    EXPECT_EQ((*client)->ResVersion, latest);
    // Nothing that an old launch's transfers wrote spoils the files or is left lying about.
    server.ClearScripts();
    EXPECT_TRUE(client->StepUntilLogged("The world has arrived"));
    EXPECT_THAT(
        InstallationFaults(game, game.Folder / "data", latest, {.ignoredPaths = {"_luadata_en.single"}}),
        testing::IsEmpty());

    // Connections that are kept alive come and go.
    const Usage& early = usage.at(2);
    const Usage& last = usage.back();
    EXPECT_EQ(last.roots, early.roots);
    EXPECT_LE(last.threads, early.threads + 4);
    EXPECT_LE(last.descriptors, early.descriptors + 6);
    // The log and the server's record of requests grow by some kilobytes a round.
    if (!IsSanitized())
        EXPECT_LE(last.heap, early.heap + (4 << 20)) << early.heap;
}

// Freeing a large game's manifests entry by entry would hold up a quit, after which the process ends and
// frees them at once; a restart, after which it goes on, must free them.
TEST_F(Restart, FreesTheManifestReadersThatAQuitLeavesToTheProcessEnd) {
    const auto readersOf = [&] {
        std::vector<std::weak_ptr<const void>> readers = {(*client)->PackageAssetVersionReader,
                                                          (*client)->LocalAssetVersionReader};
        for (const auto& reader : Game::CSSubpackageManager::GetInstance().Readers())
            readers.emplace_back(reader);
        return readers;
    };
    const auto liveCount = [](const std::vector<std::weak_ptr<const void>>& readers) {
        return std::ranges::count_if(readers, [](const auto& reader) { return !reader.expired(); });
    };
    ASSERT_TRUE(client->StepUntilPlaying());
    const auto first = readersOf();
    ASSERT_EQ(liveCount(first), 5) << "the sample has both manifests and a sub-package with three groups";
    RestartNow();
    EXPECT_EQ(liveCount(first), 0);

    ASSERT_TRUE(client->StepUntilPlaying());
    const auto last = readersOf();
    Game::GameReset::LeaveReadersToProcessEnd();
    client.reset();
    EXPECT_EQ(liveCount(last), 5);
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
