// morvane-client as other people's scripts drive it.

#include "tests/support/client_program.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "app/quit_watch.h"
#include "engine/assets/picture.h"
#include "support/files.h"
#include "support/json.h"
#include "support/text.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/process_usage.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_engine.h"
#include "tools/serve/game_server.h"

namespace Testing {
namespace {

using testing::HasSubstr;
using Clock = std::chrono::steady_clock;

// How long a quit may take to end the program. A sanitizer's checks at the end take their own time.
ChildProcess::Seconds QuitBound() {
    return ChildProcess::Seconds(IsSanitized() ? 5 : 1);
}

// Uses the steady clock, so a change of the system time cannot disturb a measured quit.
double SecondsSince(Clock::time_point start) {
    return ChildProcess::Seconds(Clock::now() - start).count();
}

// Waits for the end first, so the output is complete. One line with its newline splits into two
// pieces, the second of them empty.
void ExpectOneLine(ChildProcess& program, int status, const std::string& naming) {
    EXPECT_EQ(program.Wait(), status);
    EXPECT_THAT(program.Output(), HasSubstr(naming));
    EXPECT_EQ(Support::Split(program.Output(), "\n").size(), 2) << program.Output();
}

// Asking for help ends with 0 and wrong usage with 2. The complaint has to name the option at
// fault, whether its value is bad, such as a screen of width 0, or the option itself is unknown.
TEST(ClientProgram, BadUsageIsOneLine) {
    ChildProcess help({ProgramPath("morvane-client"), "--help"});
    EXPECT_EQ(help.Wait(), 0);
    ChildProcess bare({ProgramPath("morvane-client")});
    ExpectOneLine(bare, 2, "--package");
    for (auto [option, value] : {std::pair{"--screen", "1280"},
                                 {"--screen", "0x720"},
                                 {"--platform", "mac"},
                                 {"--max-seconds", "nan"},
                                 {"--alerts", "yes"},
                                 {"--colour", "red"}}) {
        ClientProgram client("package", "data", {option, value});
        ExpectOneLine(client, 2, option);
    }
}

// A refused launch ends with 1. The cases build on one another: no package at all, a package
// without a launch scene, one with a damaged scene, and then broken settings as well.
TEST(ClientProgram, APackageThatCannotBeLaunchedIsOneLineThatNamesIt) {
    const auto expectRefused = [](const GameSource& game, const std::string& reason) {
        ClientProgram client(game.Package(), game.Folder / "data");
        ExpectOneLine(client, 1, game.Package());
        EXPECT_THAT(client.Output(), HasSubstr(reason));
    };
    const GameSource game(GameSource::Start::Minimal);
    expectRefused(game, "no package folder");
    // A launch refused this early must not leave a data folder behind.
    EXPECT_FALSE(Support::FolderExists(game.Folder / "data"));
    game.Pack("v1");
    expectRefused(game, "no readable launch scene");
    game.Folder.Write("out/package/scenes/Launch.archive", "damaged");
    expectRefused(game, "no readable launch scene");
    // The scene is still damaged here, so the settings have to be read first for this reason to
    // appear.
    game.Folder.Write("out/package/app_settings.json", "[");
    expectRefused(game, "app_settings.json");

    // This scene can be read, but it holds only a GameEnter component and no CanvasContainer.
    const GameSource bare(GameSource::Start::Minimal);
    bare.Write("package/scenes/Launch.scene",
               R"({"objects": [{"name": "a", "components": [{"type": "GameEnter"}]}]})");
    bare.Pack("v1");
    expectRefused(bare, "CanvasContainer");
}

TEST(ClientProgram, QuitsOnASignalAndLeavesItsScreenshotAndHostLog) {
    const GameSource game;
    const ServeProgram server(game.Out());
    game.Pack("v1", server.Url());
    // One signal comes early in the launch and the other when the resources are ready. Both runs
    // write to the same two files, so the checks after the loop read what is there after the
    // second.
    for (auto [signal, moment] : {std::pair{SIGINT, "AllProcessor, Start"}, {SIGTERM, kResourcesReady}}) {
        ClientProgram client(game.Package(), game.Folder / "data",
                             {"--screen", "640x480", "--screenshot", game.Folder / "shot.png", "--host-log",
                              game.Folder / "host.log"});
        ASSERT_TRUE(client.WaitForLine(moment));
        EXPECT_EQ(client.Stop(signal), 0);
    }
    const Engine::Picture shot = Engine::DecodePicture(Support::ReadFile(game.Folder / "shot.png"));
    EXPECT_EQ(std::pair(shot.width, shot.height), std::pair(640, 480));
    // A blank or single-coloured picture would have only a few distinct values.
    EXPECT_GT(std::set(shot.pixels.begin(), shot.pixels.end()).size(), 50);
    EXPECT_THAT(Support::ReadTextFile(game.Folder / "host.log"), HasSubstr(R"("method":"ResetLight")"));
}

TEST(ClientProgram, QuitsWithinASecondWhileAPatchFileDownloadsAndWhileItConnects) {
    const GameSource game;
    HttpServer server;
    server.ServeFolder(game.Cdn());
    // Port 0 lets the system pick a free port. The server must therefore exist before the script
    // with its address is written and packed.
    const Serve::GameServer gameServer(0);
    game.Write("lua/net/game_server.lua", fmt::format("GameServer = '127.0.0.1:{}'", gameServer.Port()));
    game.Pack("v1", server.Url());
    // The data folder outlives each client, so every launch goes on from what the earlier ones
    // stored.
    const TempFolder data;
    // The time runs from just before the signal until the program has ended with 0.
    const auto secondsToQuit = [](ClientProgram& client) {
        const auto signalled = Clock::now();
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        return SecondsSince(signalled);
    };

    // On the host's downloader, then on the client's own threads, with the file stalled a little way in.
    for (const char* version : {"v2", "v3"}) {
        if (version == std::string_view("v3"))
            game.EditSettings(R"({"remoteSettings": {"javaCount": 0}})");
        // The content differs with the version's digit, so each round has a new file to download.
        // Its 256 KiB leave much still to come when the server stalls after 64 KiB.
        game.Write("assets/patch.bytes", Noise(256 << 10, version[1]));
        game.Pack(version, server.Url());
        const std::string file = game.Manifest(version).Find("patch.bytes.single")->md5;
        server.Script(file, {.stallAfter = 64 << 10});
        ClientProgram client(game.Package(), data.Path());
        // Signals only after the file has been requested; an earlier quit would not test an
        // interrupted download.
        ASSERT_TRUE(WaitUntil([&] { return server.Count(file) > 0; }, 90));
        EXPECT_LT(secondsToQuit(client), QuitBound().count()) << version;
    }
    // With the stall lifted, the patch can finish and the client gets as far as connecting to the
    // game server.
    server.ClearScripts();
    for (const char* moment : {"Socket尝试建立连接", "Connection: connected"}) {
        ClientProgram client(game.Package(), data.Path());
        ASSERT_TRUE(client.WaitForLine(moment));
        EXPECT_LT(secondsToQuit(client), QuitBound().count()) << moment;
    }
}

// The three clients run side by side, each with its own data folder. Cancelling the alert is a
// normal quit with 0, submitting it tries again, and running into --max-seconds ends with 3.
TEST(ClientProgram, WithoutAServerCancelQuitsAndRetryingRunsOutOfTime) {
    const GameSource game;
    game.Pack("v1");
    ClientProgram cancelling(game.Package(), game.Folder / "data", {"--alerts", "cancel"});
    ClientProgram retrying(game.Package(), game.Folder / "data2", {"--alerts", "submit"});
    ClientProgram brief(game.Package(), game.Folder / "data3", {"--max-seconds", "0.2", "--platform", "ios"});
    EXPECT_EQ(brief.Wait(), 3);
    EXPECT_TRUE(cancelling.WaitForLine("retry tips, click cancel"));
    EXPECT_EQ(cancelling.Wait(), 0);
    EXPECT_TRUE(retrying.WaitForLine("retry tips, click submit"));
}

// The endless loop stops the frames, so the record has to be written while the main thread is
// still stuck in the script. Waiting for the log line that names the file puts the read after the
// stall was noticed.
TEST(ClientProgram, AStalledScriptLeavesTheWatchdogsRecord) {
    const GameSource game;
    const ServeProgram server(game.Out());
    game.Write("lua/core/setupfiles.lua", R"(
        MainThreadDeadCheck.Start()
        MainThreadDeadCheck.AddFuncTrace("last words")
        while true do end
    )");
    game.Pack("v1", server.Url());
    ClientProgram client(game.Package(), game.Folder / "data");
    ASSERT_TRUE(client.WaitForLine("ThreadDeadRecord.txt"));
    EXPECT_EQ(Support::ReadTextFile(game.Folder / "data/ThreadDeadRecord.txt"), "last words\n");
}

TEST(ClientProgram, AQuitInterruptsAScriptThatNeverReturns) {
    const GameSource game;
    const ServeProgram server(game.Out());
    game.Write("lua/core/setupfiles.lua", R"(
        local function Spin() print("spinning") while true do end end
        Spin()
    )");
    game.Pack("v1", server.Url());
    const ChildProcess::Seconds bound = QuitBound();
    const ChildProcess::Seconds limit(8);
    // 0 stands for no signal: that round is ended by the program's own time limit.
    for (const int signal : {SIGTERM, SIGINT, 0}) {
        const auto started = Clock::now();
        ClientProgram client(game.Package(), game.Folder / "data",
                             {"--max-seconds", fmt::to_string(limit.count())});
        // The signal must find the script already in its loop, or an ordinary quit would be tested
        // instead.
        ASSERT_TRUE(client.WaitForLine("spinning"));
        if (signal == 0) {
            // Only the rest of the time is allowed. With a bound of 1 s and the line seen after 2
            // s, that is 8 + 1 - 2 = 7 s.
            EXPECT_EQ(client.Wait(limit + bound - (Clock::now() - started)), 3) << "the limit ran out";
        } else {
            client.Signal(signal);
            EXPECT_EQ(client.Wait(bound), 0) << "a quit, by signal " << signal;
        }
        EXPECT_GT(client.Count("interrupted"), 0) << signal;
        EXPECT_GT(client.Count("in function 'Spin'"), 0) << "the traceback";
    }
}

// The launch itself is not blocked here. OnWakeUp runs only because the quit calls it, so the
// endless loop begins while the program is already ending.
TEST(ClientProgram, AScriptThatTheQuitCallsAndThatNeverReturnsIsInterruptedToo) {
    const GameSource game;
    const ServeProgram server(game.Out());
    game.Write("lua/core/setupfiles.lua", R"(
        SleepManager = {Instance = {OnWakeUp = function() print("waking") while true do end end}}
        print("ready")
    )");
    game.Pack("v1", server.Url());
    ClientProgram client(game.Package(), game.Folder / "data");
    ASSERT_TRUE(client.WaitForLine("ready"));
    client.Signal(SIGTERM);
    // The quit interrupts again a second later: the script began after the signal.
    EXPECT_EQ(client.Wait(App::QuitWatch::kInterruptEvery + QuitBound()), 0);
    // Both lines show that the script really ran and was stopped, which the exit status alone
    // would not tell.
    EXPECT_TRUE(client.WaitForLine("waking"));
    EXPECT_TRUE(client.WaitForLine("interrupted"));
}

TEST(ClientProgram, AMainThreadStuckOutsideTheScriptsEndsAfterAGraceTime) {
    const GameSource game;
    const ServeProgram server(game.Out());
    // Opening a pipe that nobody writes to waits in the system, out of a script's reach.
    const std::string pipe = game.Folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The long brackets quote the path in Lua without any escapes.
    game.Write("lua/core/setupfiles.lua", fmt::format("print('opening') io.open([[{}]])", pipe));
    game.Pack("v1", server.Url());
    const ChildProcess::Seconds grace = App::QuitWatch::kGrace;

    ClientProgram client(game.Package(), game.Folder / "data");
    ASSERT_TRUE(client.WaitForLine("opening"));
    const auto asked = Clock::now();
    client.Signal(SIGTERM);
    // With the main thread out of reach, the program ends itself with 3 instead of the 0 of a
    // clean quit.
    EXPECT_EQ(client.Wait(grace + ChildProcess::Seconds(1)), 3);
    // The clock was read before the signal, so the measured time covers the whole grace time; a
    // shorter one means the program gave up too early.
    EXPECT_GE(SecondsSince(asked), grace.count());
    EXPECT_EQ(client.Count("[Error] The main thread has not come to an end"), 1);
}

}  // namespace
}  // namespace Testing
