// The real client fetches the sample's sub-package from a real nginx, in the background.

#include "engine/runtime/preferences.h"
#include "patch/manifest/version_sort_reader.h"
#include "support/files.h"
#include "tests/support/client_program.h"
#include "tests/support/installation.h"
#include "tests/support/nginx.h"
#include "tests/support/test_engine.h"

namespace Testing {
namespace {

using testing::IsEmpty;

constexpr const char* kFar = "world$far.bytes.single";
constexpr const char* kArrived = "The world has arrived";

// Whether the host downloads, and whether names are scrambled.
class SubpackageDownload : public testing::TestWithParam<std::tuple<bool, bool>> {
protected:
    // Settings and files are all in place before Pack, because the package and the manifest are
    // made from them.
    SubpackageDownload() {
        const auto [usesHost, isScrambled] = GetParam();
        game.EditSettings(isScrambled ? kScrambledNames : kPlainNames);
        if (!usesHost)
            game.EditSettings(R"({"remoteSettings": {"subJavaCount": 0}})");
        std::string far;
        // A fixed seed gives the same two million bytes on every run, and they look random, so
        // they hardly compress. The sum wraps at 32 bits and the top byte is kept: seed 7 gives 0,
        // the next seed, 1025555898, gives 61.
        for (uint32_t seed = 7; far.size() < 2000000; seed = seed * 1664525 + 1013904223)
            far += static_cast<char>(seed >> 24);
        game.Write("assets/World/far.bytes", far);
        game.Write("lua/game/edition.lua", "Edition = 'v1'");
        game.Pack("v1", nginx.Url());
        Engine::Preferences preferences(data / "preferences.json");
        // Saved before the first launch, so the client starts in cn and its flag file is the one
        // HasFlag looks for.
        preferences.SetString("CurLanguage", "cn");
        EXPECT_TRUE(preferences.Save());
    }

    ClientProgram Start() const { return {game.Package(), data.Path(), {"--alerts", "cancel"}}; }
    bool HasFlag() const { return Support::FileExists(data / "res/subpackage_flag_cn.tag"); }
    std::string Md5Of(const char* path) const { return game.Manifest("v1").Find(path)->md5; }

    GameSource game;
    // Serves the folder of game, which must therefore be declared first.
    Nginx nginx{game.Cdn()};
    TempFolder data{TempFolder::Medium::Memory};
};

// Three launches share one data folder: the first is killed during the large file, the second must
// finish the work, and the third must find nothing left to fetch.
TEST_P(SubpackageDownload, AKillMidWayLeavesNoFlagAndTheNextLaunchFinishesWithEveryFileOnce) {
    const auto far = game.Manifest("v1").Find(kFar);
    nginx.Throttle("/android_patch/" + far->patchVersion + "/" + far->md5);
    {
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine("The moor: Past the last lantern"));
        // The large file is under way: it is throttled to take half a minute.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        // SIGKILL cannot be caught, so the client has no chance to tidy up or save. The count
        // below proves that the kill came before the end.
        client.Stop(SIGKILL);
        EXPECT_EQ(client.Count(kArrived), 0);
    }
    EXPECT_FALSE(HasFlag());
    nginx.ClearThrottles();
    // From here on only the second launch's requests are counted.
    nginx.ClearRequests();
    {
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine(kArrived));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
    }
    EXPECT_TRUE(HasFlag());
    EXPECT_THAT(InstallationFaults(game, data.Path(), "v1", {.ignoredPaths = {"_luadata_en.single"}}),
                IsEmpty());
    // The moor came in the first launch: the second asks only for what was still missing, and goes on with
    // the large file where the first stopped.
    EXPECT_THAT(nginx.Requests(Md5Of("world$moor.txt.single")), IsEmpty());
    const auto requests = nginx.Requests(far->md5);
    ASSERT_THAT(requests, testing::Not(IsEmpty()));
    // Status 206 is partial content: the server sent just the rest of the file, not all of it
    // again.
    EXPECT_EQ(requests.back().status, 206);

    nginx.ClearRequests();
    {
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine("The moor: Past the last lantern"));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        // With the flag in place the arrival is not announced again.
        EXPECT_EQ(client.Count(kArrived), 0);
    }
    EXPECT_THAT(nginx.Requests("/android_patch/" + far->patchVersion + "/"), IsEmpty());
}

// Two booleans make four runs, named HostScrambled, HostPlain, OwnScrambled and OwnPlain.
INSTANTIATE_TEST_SUITE_P(All, SubpackageDownload, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& setup) {
                             return fmt::format("{}{}", std::get<0>(setup.param) ? "Host" : "Own",
                                                std::get<1>(setup.param) ? "Scrambled" : "Plain");
                         });

}  // namespace
}  // namespace Testing
