// The real client keeps the sample's installation whole against a real nginx: the sub-package that comes in
// the background, files found damaged, an upgraded application over old content, and the question to update.

#include <algorithm>
#include <set>
#include <thread>

#include "engine/runtime/preferences.h"
#include "support/digest.h"
#include "support/files.h"
#include "support/text.h"
#include "tests/support/client_program.h"
#include "tests/support/installation.h"
#include "tests/support/nginx.h"
#include "tests/support/test_engine.h"

namespace Testing {
namespace {

using testing::IsEmpty;
using Seconds = ChildProcess::Seconds;

constexpr const char* kArrived = "The world has arrived";
constexpr const char* kOtherLanguage = "_luadata_en.single";

// The sample's folder World is its sub-package. In the order of the list: a file that nginx can be told to
// send slowly (130 kB then take one to two seconds), two quick ones, two more that can be slow, a large
// one, the moor that the first screen asks for, and the last.
struct WorldFile {
    const char* name;
    std::size_t size;
};
constexpr std::array<WorldFile, 7> kWorld = {{{"a1.bytes", 130000},
                                              {"a2.bytes", 2000},
                                              {"a3.bytes", 2000},
                                              {"s4.bytes", 130000},
                                              {"s5.bytes", 130000},
                                              {"far.bytes", 2000000},
                                              {"p9.bytes", 2000}}};
constexpr const char* kMoor = "moor.txt";
constexpr const char* kLast = "p9.bytes";

// The physical path of a file of World.
std::string Target(std::string_view name) {
    return fmt::format("world${}.single", name);
}

// The most of these requests that nginx was serving at one time. Its times are rounded and taken when it
// logs, so that one request may seem to begin a little before the previous one ended.
int MostAtOnce(const std::vector<Nginx::Request>& requests) {
    constexpr double kMargin = 0.05;
    std::vector<std::pair<double, int>> changes;
    for (const Nginx::Request& request : requests) {
        if (request.end - request.start > 2 * kMargin) {
            changes.emplace_back(request.start + kMargin, 1);
            changes.emplace_back(request.end - kMargin, -1);
        }
    }
    std::ranges::sort(changes);  // an end before a start at the same moment
    int most = 0;
    int now = 0;
    for (const auto& [moment, change] : changes)
        most = std::max(most, now += change);
    return most;
}

// Whether the host downloads, and whether names are scrambled.
class WholeInstallation : public testing::TestWithParam<std::tuple<bool, bool>> {
protected:
    WholeInstallation() {
        Prepare(game);
        Engine::Preferences preferences(data / "preferences.json");
        preferences.SetString("CurLanguage", "cn");
        EXPECT_TRUE(preferences.Save());
    }

    static bool UsesHost() { return std::get<0>(GetParam()); }

    // This run's modes, and the sub-package.
    static void Prepare(const GameSource& source) {
        source.EditSettings(std::get<1>(GetParam()) ? kScrambledNames : kPlainNames);
        if (!UsesHost())
            source.EditSettings(R"({"remoteSettings": {"subJavaCount": 0}})");
        uint32_t seed = 7;
        for (const auto& [name, size] : kWorld)
            source.Write(fmt::format("assets/World/{}", name), Noise(size, seed++));
    }

    // A version whose first screen says its name.
    void Publish(const std::string& version) const {
        game.Write("lua/game/edition.lua", fmt::format("Edition = '{}'", version));
        game.Pack(version, nginx.Url());
    }

    ClientProgram Start(const std::string& alerts = "cancel") const {
        return {game.Package(), data.Path(), {"--alerts", alerts, "--host-log", hostLog}};
    }

    // A launch that stays until the sub-package has come.
    void InstallWhole(const std::string& version) const {
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine(kArrived));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        EXPECT_THAT(Faults(version), IsEmpty());
    }

    std::vector<std::string> Faults(const std::string& version) const {
        return InstallationFaults(game, data.Path(), version, {.ignoredPaths = {kOtherLanguage}});
    }
    bool HasFlag() const { return Support::FileExists(data / "res/subpackage_flag_cn.tag"); }

    Game::VersionAssetPtr Entry(std::string_view name) const {
        return game.Manifest("v1").Find(Target(name));
    }
    std::string Md5Of(std::string_view name) const { return Entry(name)->md5; }
    std::string StoredPathOf(std::string_view name) const {
        return StoredPath(game, data.Path(), *Entry(name));
    }
    std::vector<Nginx::Request> RequestsOf(std::string_view name) const {
        return nginx.Requests(Md5Of(name));
    }

    ForgetArchiveSettings forgetSettings;
    GameSource game;
    Nginx nginx{game.Cdn()};
    TempFolder data{TempFolder::Medium::Memory};
    const std::string hostLog = game.Folder / "host.log";
};

TEST_P(WholeInstallation, AKillMidWayLeavesNoFlagAndTheNextLaunchFinishesWithEveryFileOnce) {
    Publish("v1");
    const auto far = Entry("far.bytes");
    nginx.Throttle("/android_patch/" + far->patchVersion + "/" + far->md5);
    {
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine("The moor: Past the last lantern"));
        // The large file is under way: it is throttled to take half a minute.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Stop(SIGKILL);
        EXPECT_EQ(client.Count(kArrived), 0);
    }
    EXPECT_FALSE(HasFlag());
    nginx.ClearThrottles();
    nginx.ClearRequests();
    {
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine(kArrived));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
    }
    EXPECT_TRUE(HasFlag());
    EXPECT_THAT(Faults("v1"), IsEmpty());
    // The moor came in the first launch: the second asks only for what was still missing, and goes on with
    // the large file where the first stopped.
    EXPECT_THAT(RequestsOf(kMoor), IsEmpty());
    const auto requests = nginx.Requests(far->md5);
    ASSERT_THAT(requests, testing::Not(IsEmpty()));
    EXPECT_EQ(requests.back().status, 206);

    nginx.ClearRequests();
    {
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine("The moor: Past the last lantern"));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        EXPECT_EQ(client.Count(kArrived), 0);
    }
    EXPECT_THAT(nginx.Requests("/android_patch/" + far->patchVersion + "/"), IsEmpty());
}

// Steers the download as a game may: one thread, and the list's last file first; a pause once that file is
// in; four threads once the test lets it go on.
constexpr const char* kSteering = R"(
local download = CSSubpackageManager.GetInstance()
local first = "World/p9.bytes"
local fetch = WelcomeWindow.FetchWorld
function WelcomeWindow:FetchWorld()
    download:ChangeDownloadThreadCount(1)
    download:AddOptimalFile({first})
    fetch(self)
end

local update, state = GameLuaStart.Update, "first"
local function Say()
    Game.Logic.Log.Info("Steering: " .. download:CurrentStatus())
end
function GameLuaStart:Update(seconds)
    update(self, seconds)
    if state == "first" and not download:HaveSubpackageFileSingle(first) then
        state = "paused"
        download:PauseDownload()
        Say()
    elseif state == "paused" then
        local goOn = io.open(ctx.LocalPath .. "/go_on")
        if goOn then
            goOn:close()
            state = "resumed"
            download:ChangeDownloadThreadCount(4)
            download:StartDownloadOnPause()
            Say()
        end
    end
end
)";

TEST_P(WholeInstallation, ScriptsPauseResumeAndRankTheDownloadAndOwnThreadsFollowTheirCount) {
    if (UsesHost())  // the host's one thread, which the scripts cannot change
        game.EditSettings(R"({"remoteSettings": {"subJavaCount": 1}})");
    game.Write("hotswap.lua", kSteering);
    Publish("v1");
    for (const char* slow : {"a1.bytes", "s4.bytes", "s5.bytes"})
        nginx.Throttle("/android_patch/0/" + Md5Of(slow));

    ClientProgram client = Start();
    ASSERT_TRUE(client.WaitForLine("Steering: Pause"));
    // The host may have taken the next file before the pause reached it. That file ends; no other starts, not
    // even the quick ones.
    (void)WaitUntil([&] { return !RequestsOf("a1.bytes").empty(); }, 2.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<std::string> requested;
    for (const auto& [name, size] : kWorld) {
        if (name != std::string_view(kLast) && !RequestsOf(name).empty())
            requested.emplace_back(name);
    }
    EXPECT_LE(requested.size(), 1u) << Support::Join(requested, ", ");
    EXPECT_FALSE(HasFlag());

    data.Write("go_on", "");
    ASSERT_TRUE(client.WaitForLine("Steering: Loading"));
    ASSERT_TRUE(client.WaitForLine(kArrived));
    EXPECT_EQ(client.Stop(SIGTERM), 0);
    EXPECT_EQ(client.Count(kArrived), 1);
    EXPECT_TRUE(HasFlag());
    EXPECT_THAT(Faults("v1"), IsEmpty());

    // In the order in which they ended, which is that of their start while one thread fetches.
    std::set<std::string> paths;
    for (const auto& [name, size] : kWorld)
        paths.insert("/android_patch/0/" + Md5Of(name));
    std::vector<Nginx::Request> requests = nginx.Requests("/android_patch/0/");
    std::erase_if(requests, [&](const Nginx::Request& request) { return !paths.contains(request.path); });
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/android_patch/0/" + Md5Of(kLast));
    for (const auto& [name, size] : kWorld)
        EXPECT_EQ(std::ranges::count(RequestsOf(name), 200, &Nginx::Request::status), 1) << name;
    // The host keeps the thread count that it was given.
    const int atOnce = MostAtOnce(requests);
    std::string timeline;
    for (const Nginx::Request& request : requests)
        timeline += fmt::format("\n{} from {:.3f} to {:.3f}", request.path, request.start, request.end);
    if (UsesHost()) {
        EXPECT_EQ(atOnce, 1) << timeline;
    } else {
        EXPECT_GE(atOnce, 2) << timeline;
        EXPECT_LE(atOnce, 4) << timeline;
    }
}

TEST_P(WholeInstallation, TheLastFileFailsUntilTheServerMendsItAndOnlyThenTheDownloadEnds) {
    Publish("v1");
    const std::string served = game.PatchFile("0", Md5Of(kLast));
    const Support::Bytes whole = Support::ReadFile(served);
    Spoil(served, Damage::FlipAByte);
    std::vector<std::string> others{StoredPathOf(kMoor)};
    for (const auto& [name, size] : kWorld) {
        if (name != std::string_view(kLast))
            others.push_back(StoredPathOf(name));
    }

    ClientProgram client = Start();
    ASSERT_TRUE(client.WaitForLine("下载小包资源出错, target: " + Target(kLast)));
    const auto othersAreStored = [&] {
        return std::ranges::all_of(others, [](const std::string& file) { return Support::FileExists(file); });
    };
    ASSERT_TRUE(WaitUntil(othersAreStored, 60));
    EXPECT_FALSE(client.WaitForLine(kArrived, Seconds(1)));
    EXPECT_FALSE(HasFlag());
    EXPECT_FALSE(Support::FileExists(StoredPathOf(kLast)));

    Support::ReplaceFile(served, whole);
    ASSERT_TRUE(client.WaitForLine(kArrived));
    EXPECT_FALSE(client.WaitForLine(kArrived, Seconds(1)));
    EXPECT_EQ(client.Stop(SIGTERM), 0);
    EXPECT_TRUE(HasFlag());
    EXPECT_THAT(Faults("v1"), IsEmpty());
}

TEST_P(WholeInstallation, AFlippedByteAndACutFileAreFoundAndFetchedAgain) {
    Publish("v1");
    InstallWhole("v1");
    Spoil(StoredPathOf("far.bytes"), Damage::FlipAByte);
    Spoil(StoredPathOf("a2.bytes"), Damage::Cut);

    game.EditSettings(R"({"remoteSettings": {"check_asset_md5": true}})");
    Publish("v2");
    nginx.ClearRequests();
    {
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine("The sample is running: v2"));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        EXPECT_EQ(client.Count("本地md5错误, path: "), 2);
    }
    EXPECT_THAT(Faults("v2"), IsEmpty());
    for (const auto& [name, size] : kWorld) {
        const bool isDamaged = name == std::string_view("far.bytes") || name == std::string_view("a2.bytes");
        EXPECT_EQ(RequestsOf(name).size(), isDamaged ? 1u : 0u) << name;
    }
}

TEST_P(WholeInstallation, AnUpgradedApplicationWipesTheOldContentAndInstallsItsOwn) {
    Publish("v1");
    game.Write("assets/dropped.txt", "only in the first application");
    Publish("v2");
    InstallWhole("v2");

    struct Upgrade {
        const char* resVersion;
        const char* reason;
    };
    // The first is another application version, with older resources than the folder; the second is the
    // same application with newer resources.
    for (const auto& [resVersion, reason] : {Upgrade{"v1", "Game版本不一致，清除缓存"},
                                             {"v3", "本地资源版本比StreamAssets中的还低，清除本地缓存"}}) {
        SCOPED_TRACE(resVersion);
        const GameSource app;
        Prepare(app);
        app.EditSettings(R"({"build": {"version": "1.1.0"}})");
        app.Write("lua/game/edition.lua", fmt::format("Edition = 'upgraded {}'", resVersion));
        const Nginx server(app.Cdn());
        app.Pack(resVersion, server.Url());

        ClientProgram client(app.Package(), data.Path(), {"--alerts", "cancel"});
        ASSERT_TRUE(client.WaitForLine(reason));
        ASSERT_TRUE(client.WaitForLine(fmt::format("The sample is running: upgraded {}", resVersion)));
        ASSERT_TRUE(client.WaitForLine(kArrived));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        EXPECT_THAT(InstallationFaults(app, data.Path(), resVersion, {.ignoredPaths = {kOtherLanguage}}),
                    IsEmpty());
    }
}

TEST_P(WholeInstallation, TheUpdateQuestionQuitsOrFetchesTheInstallerForTheHostResumingItAfterAKill) {
    game.EditSettings(R"({"remoteSettings": {"game_version": "1.0.1", "appUrl": "{url}/apps/",
        "gameName": "morvane-1.0.1.apk", "size": "0.3 MB"}})");
    Publish("v1");
    const std::string installer = Noise(300000, 3);
    game.Folder.Write("out/cdn/apps/morvane-1.0.1.apk", installer);
    const std::string path = data / "morvane-1.0.1.apk";
    {
        ClientProgram client = Start("cancel");
        EXPECT_EQ(client.Wait(), 0);
        EXPECT_EQ(client.Count(kAlertShown), 1);
    }
    EXPECT_THAT(nginx.Requests("/apps/"), IsEmpty());
    // Throttled, the installer takes about five seconds: the first launch is killed on the way.
    nginx.Throttle("/apps/morvane-1.0.1.apk");
    {
        ClientProgram client = Start("submit");
        const std::string partial = path + "_temp";
        ASSERT_TRUE(WaitUntil([&] {
            std::error_code error;
            const auto size = std::filesystem::file_size(partial, error);
            return !error && size >= 64 * 1024;
        }));
        client.Stop(SIGKILL);
    }
    EXPECT_FALSE(Support::FileExists(path));
    nginx.ClearThrottles();
    {
        ClientProgram client = Start("submit");
        ASSERT_TRUE(client.WaitForLine("下载APK完成，开始安装APK, path: " + path));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        EXPECT_EQ(client.Count("TryCallJavaFunc failed"), 0);
        // The launch waits for the new application.
        EXPECT_EQ(client.Count(kLaunchEnded), 0);
    }
    EXPECT_EQ(Support::Md5HexOfFile(path), Support::Md5Hex(Support::AsBytes(installer)));
    // The second launch went on where the first was cut off.
    std::vector<Nginx::Request> requests = nginx.Requests("/apps/");
    std::erase_if(requests, [](const Nginx::Request& request) { return request.method != "GET"; });
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].range, "-");
    EXPECT_EQ(requests[1].status, 206);
    EXPECT_TRUE(requests[1].range.starts_with("bytes=")) << requests[1].range;
    EXPECT_FALSE(requests[1].range.starts_with("bytes=0-")) << requests[1].range;
    const auto calls = HostCallArgs(hostLog, "RunDownloadGame");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], Support::Json::array({path}));
}

INSTANTIATE_TEST_SUITE_P(All, WholeInstallation, testing::Combine(testing::Bool(), testing::Bool()),
                         HostAndNamesName);

}  // namespace
}  // namespace Testing
