// The real client patches the sample from a real nginx.

#include "engine/runtime/preferences.h"
#include "support/files.h"
#include "tests/support/client_program.h"
#include "tests/support/installation.h"
#include "tests/support/nginx.h"
#include "tests/support/test_engine.h"

namespace Testing {
namespace {

using testing::IsEmpty;

// The client runs as a process of its own against nginx, and its data folder lasts from launch to
// launch within a test. The fixture publishes versions, starts the client and compares the
// installed files with the version expected; nginx's record of requests shows what was fetched.
// InterruptPatch leaves a half-finished patch behind for the tests on rollback and resuming. The
// whole set runs for each way of downloading and of naming files.
constexpr const char* kChineseData = "_luadata.single";
constexpr const char* kEnglishData = "_luadata_en.single";
constexpr const char* kLarge = "large.bytes.single";

// Whether the host downloads, and whether names are scrambled.
class PatchUpdate : public testing::TestWithParam<std::tuple<bool, bool>> {
protected:
    PatchUpdate() {
        const auto [usesHost, isScrambled] = GetParam();
        game.EditSettings(isScrambled ? kScrambledNames : kPlainNames);
        game.EditSettings(R"({"subpackage": null})");
        // A count of zero turns the host's downloader off, which leaves the downloads to the
        // client's own threads.
        if (!usesHost)
            game.EditSettings(R"({"remoteSettings": {"javaCount": 0}})");
        // Packed into v1 and then removed, so that each later version lacks a file the player
        // already has.
        game.Write("assets/dropped.txt", "only in the first version");
        Publish("v1");
        game.Remove("assets/dropped.txt");
        ChooseLanguage("cn");
    }

    // A version whose first screen says its name.
    void Publish(const std::string& version) {
        game.Write("lua/game/edition.lua", fmt::format("Edition = '{}'", version));
        game.Pack(version, nginx.Url());
    }

    ClientProgram Start() const { return {game.Package(), data.Path(), {"--alerts", "cancel"}}; }

    // Launches until the scripts run, which must be those of the version, as must the files.
    void ExpectLaunchRuns(const std::string& version, const char* otherLanguage = kEnglishData) {
        // Cleared first, so that what a test reads from nginx after this call belongs to this
        // launch alone.
        nginx.ClearRequests();
        ClientProgram client = Start();
        ASSERT_TRUE(client.WaitForLine("The sample is running: " + version));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        // The archive of the language not chosen may lag behind the version, so it is left out of
        // the comparison.
        EXPECT_THAT(InstallationFaults(game, data.Path(), version, {.ignoredPaths = {otherLanguage}}),
                    IsEmpty());
    }

    // Publishes v2 with a large file, and kills a launch that has stored all but the rest of that.
    void InterruptPatch() {
        game.Write("assets/large.bytes", Noise(3000000));
        Publish("v2");
        const std::string md5 = game.Manifest("v2").Find(kLarge)->md5;
        // Files are served under their checksums, so this slows the large one alone and the others
        // can finish.
        nginx.Throttle("/android_patch/v2/" + md5);

        ClientProgram client = Start();
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::string journal = data / "tmp/update_patch/patchlog";
                // Two things must hold before the kill: the journal lists the scripts of v2 as
                // stored, and the large file has some bytes on disk, without which there would be
                // nothing to resume.
                return Support::FileExists(journal) &&
                       Support::Contains(Support::ReadTextFile(journal), "_lua.single") &&
                       std::ranges::any_of(Support::ListFiles(data.Path()), [&](const std::string& file) {
                           return file.ends_with("_" + md5) && Support::FileSize(data / file) > 0u;
                       });
            },
            90));
        // SIGKILL gives the client no chance to tidy up or finish writing, unlike the SIGTERM of
        // an ordinary launch.
        client.Stop(SIGKILL);
        nginx.ClearThrottles();
        // The recorded version must still be v1, although scripts of v2 are already on disk.
        EXPECT_EQ(RecordedVersion(game, data.Path()), "v1");
    }

    // Written straight into the preferences file, so it takes effect at the next launch.
    void ChooseLanguage(const char* language) const {
        Engine::Preferences preferences(data / "preferences.json");
        preferences.SetString("CurLanguage", language);
        ASSERT_TRUE(preferences.Save());
    }

    ForgetArchiveSettings forgetSettings;
    GameSource game;
    Nginx nginx{game.Cdn()};
    TempFolder data{TempFolder::Medium::Memory};
};

TEST_P(PatchUpdate, FirstRunPatchTwoQuietLaunchesAndASkippedVersion) {
    ExpectLaunchRuns("v1");
    Publish("v2");
    ExpectLaunchRuns("v2");
    for (int launch = 0; launch < 2; ++launch) {
        ExpectLaunchRuns("v2");
        // Equal counts mean that the hot-swap script was the one thing asked of the patch folders.
        EXPECT_EQ(nginx.Requests("_patch/").size(), nginx.Requests("_hotswap.lua").size());
    }

    game.Write("assets/skipped.txt", "new in a version that this player never had");
    Publish("v3");
    Publish("v4");
    ExpectLaunchRuns("v4");
    // The step from v2 to v4 is direct. The scripts differ in each version, so a request for this
    // checksum could only come from a detour through v3.
    EXPECT_EQ(nginx.Requests("/v3/" + game.Manifest("v3").Find("_lua.single")->md5).size(), 0u);
}

TEST_P(PatchUpdate, ARollbackAfterAnInterruptedPatchRestoresTheOldVersion) {
    const std::string firstSettings = Support::ReadTextFile(game.Cdn() + "/settings.json");
    InterruptPatch();
    // With the old settings back, the server announces v1 again, while the files of v2 stay
    // published.
    Support::ReplaceFile(game.Cdn() + "/settings.json", firstSettings, Support::Durability::Deferred);
    ExpectLaunchRuns("v1");
}

TEST_P(PatchUpdate, ALargeFileIsResumed) {
    InterruptPatch();
    ExpectLaunchRuns("v2");
    const auto requests = nginx.Requests(game.Manifest("v2").Find(kLarge)->md5);
    ASSERT_THAT(requests, testing::Not(IsEmpty()));
    // Status 206 is partial content: the last request asked for a range and not for the whole
    // file.
    EXPECT_EQ(requests.back().status, 206);
}

TEST_P(PatchUpdate, EachLanguageCatchesUpWhenItIsChosen) {
    const auto publishTexts = [&](const std::string& version) {
        // Both languages change in each version, so the one not chosen really falls behind. The
        // added line is a Lua comment and leaves the texts alone.
        for (const char* file : {"data/lua/welcome_texts.lua", "data/lua_en/welcome_texts.lua"})
            game.Write(file, game.Read(file) + "\n-- " + version + "\n");
        Publish(version);
    };
    publishTexts("v2");
    ExpectLaunchRuns("v2");
    EXPECT_THAT(nginx.Requests(game.Manifest("v2").Find(kEnglishData)->md5), IsEmpty());
    // No version is published in between: the change of language by itself must bring the lagging
    // archive up to v2.
    ChooseLanguage("en");
    ExpectLaunchRuns("v2", "");

    publishTexts("v3");
    ExpectLaunchRuns("v3", kChineseData);
    ChooseLanguage("cn");
    ExpectLaunchRuns("v3", "");
}

// Two values for each of two flags make four runs of each test; the order is that in which the
// constructor unpacks them.
INSTANTIATE_TEST_SUITE_P(All, PatchUpdate, testing::Combine(testing::Bool(), testing::Bool()),
                         HostAndNamesName);

}  // namespace
}  // namespace Testing
