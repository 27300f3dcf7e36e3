// Whatever the server does, the patch either completes or asks, and records no version that it lacks.

#include "tests/support/update_fixture.h"

namespace Testing {
namespace {

using testing::IsEmpty;

// The parameter picks the downloader, so each test runs once for either kind. Most tests prepare a
// v1 installation, script a fault on the server, start the launch and expect a question, after
// which a retry or a new launch must install the version in full.
class ServerFault : public UpdateFixture, public testing::WithParamInterface<UpdateLaunch::Downloader> {
protected:
    ServerFault() {
        downloader = GetParam();
        Publish();
    }

    // Returns a launch, not yet started, over a fresh v1 installation. The old launch is destroyed
    // before its folder is removed, and the requests made while installing v1 are forgotten.
    UpdateLaunch& LaunchOverV1(Support::Json hostSettings = Support::Json::object()) {
        launch.reset();
        Support::RemoveFolder(data);
        ExpectNextLaunchInstalls("v1", data);
        server.ClearRequests();
        return Launch(game.Package(), data, std::move(hostSettings));
    }

    // The key may be just the beginning of one: "ERROR_" accepts any question that starts so. The
    // recorded version must still be v1, since the patch has not completed.
    void ExpectQuestion(const std::string& key) {
        EXPECT_EQ(launch->Wait(), Stop::Asked);
        EXPECT_TRUE(launch->Log.Has("ShowAlertWindow, tips: " + key));
        EXPECT_EQ(RecordedVersion(game, data), "v1");
    }

    // Own threads may ask twice: for one file, and then for all that are left.
    void ExpectRetryInstalls(const std::string& version) {
        server.ClearScripts();
        const Stop stop = launch->Retry();
        // A second question gets one more retry; a third fails the test.
        EXPECT_EQ(stop == Stop::Asked ? launch->Retry() : stop, Stop::Ended);
        EXPECT_THAT(InstallationFaults(game, data, version), IsEmpty());
    }
};

TEST_P(ServerFault, EachBadReplyForEachKindOfFileEndsInTheRetryQuestion) {
    // Status and length are not enough to tell a good reply: the page and the empty body come with
    // 200, and the last fault keeps the right length, so only a check of the content finds it.
    const std::pair<const char*, HttpServer::Reply> faults[] = {
        {"404", {.status = 404}},
        {"500", {.status = 500}},
        {"a page with status 200", {.status = 200, .body = "<html>Please sign in</html>"}},
        {"an empty body", {.status = 200, .body = ""}},
        {"a cut body", {.cutAfter = 0}},
        {"wrong bytes of the right length", {.corrupt = true}},
    };
    // The three JSON files lead to ERROR_1 and the two content files, requested by their md5, to
    // ERROR_3. Six faults for five files make 30 rounds, each from a fresh v1.
    const std::pair<std::string, const char*> victims[] = {
        {"patch_list.json", "ERROR_1"}, {"_version.json", "ERROR_1"},     {Md5Of(kChanged, "v3"), "ERROR_3"},
        {Md5Of(kLarge), "ERROR_3"},     {"base_setting.json", "ERROR_1"},
    };
    for (const auto& [name, reply] : faults) {
        for (const auto& [victim, question] : victims) {
            SCOPED_TRACE(fmt::format("{} for {}", name, victim));
            LaunchOverV1();
            server.Script(victim, reply);
            launch->Start();
            ExpectQuestion(question);
            // Partly fetched files may remain, but v1 itself must still be whole.
            EXPECT_THAT(InstallationFaults(game, data, "v1", {.allowLeftovers = true}), IsEmpty());
            ExpectRetryInstalls("v3");
        }
    }
}

TEST_P(ServerFault, ABaseSettingOfNoOrAnotherVersionIsNotStored) {
    // Neither body suits a launch to v2: the first names no version and the second belongs to v3.
    for (const std::string& body :
         {std::string("{}"), Support::ReadTextFile(game.PatchFile("v3", "base_setting.json"))}) {
        LaunchOverV1();
        server.Script("base_setting.json", {.body = body});
        launch->Start("v2");
        ExpectQuestion("ERROR_1");
        ExpectNextLaunchInstalls("v2", data);
    }
}

TEST_P(ServerFault, AHostileManifestWritesNothing) {
    const auto manifestWith = [&](const Game::VersionAsset& hostile) {
        return Support::ToText(
            Game::VersionReader::WriteEntries({std::make_shared<Game::VersionAsset>(hostile)}));
    };
    const std::string md5 = Md5Of(kChanged);
    // In turn: a relative path that climbs out, an absolute path, a path with a second line in it,
    // and an md5 that is itself a path.
    for (const Game::VersionAsset& hostile : {Game::VersionAsset("../../escape.xml", "v2", "1", md5),
                                              {scratch / "escape.xml", "v2", "1", md5},
                                              {"a.xml\n../../escape.xml", "v2", "1", md5},
                                              {"a.xml", "v2", "9999", "/../../../escape.xml"}}) {
        SCOPED_TRACE(hostile.path);
        LaunchOverV1();
        server.Script("_version.json", {.body = manifestWith(hostile)});
        launch->Start("v2");
        ExpectQuestion("ERROR_");
        EXPECT_FALSE(Support::FileExists(scratch / "escape.xml"));
        ExpectNextLaunchInstalls("v2", data);
    }
}

TEST_P(ServerFault, AStalledFileIsResumedEvenFromAServerThatIgnoresRanges) {
    for (const bool ignoreRange : {false, true}) {
        LaunchOverV1();
        server.Script(Md5Of(kLarge), {.stallAfter = 1000});
        launch->Start("v2");
        // Waits until the unfinished file, whose name ends in "_" and the md5, holds exactly the
        // 1000 bytes sent before the stall. Stopping earlier would make the range expected below
        // wrong.
        ASSERT_TRUE(launch->StepUntil([&] {
            return std::ranges::any_of(Support::ListFiles(data), [&](const std::string& file) {
                return file.ends_with("_" + Md5Of(kLarge)) && Support::FileSize(data + "/" + file) == 1000u;
            });
        }));
        // Unlike LaunchOverV1, this keeps the data folder, and with it the unfinished file.
        Launch();  // the player gives up waiting
        EXPECT_EQ(RecordedVersion(game, data), "v1");

        server.ClearScripts();
        server.ClearRequests();
        server.Script(Md5Of(kLarge), {.ignoreRange = ignoreRange});
        EXPECT_EQ(launch->Run("v2"), Stop::Ended);
        EXPECT_THAT(InstallationFaults(game, data, "v2"), IsEmpty());
        // Bytes 0 to 999 are already stored, so the request starts at 1000, even in the round
        // where the server ignores the range.
        EXPECT_EQ(server.Requests(Md5Of(kLarge)).back().Header("Range"), "bytes=1000-");
    }
}

TEST_P(ServerFault, TheBackupRootServesEverythingWhileTheMainOneIsDown) {
    HttpServer backup;
    backup.ServeFolder(game.Cdn());
    // LaunchOverV1 needs the main server to install v1, so that server is stopped only afterwards.
    // The backup address is set before SetMixPaths, and both come before the run.
    LaunchOverV1()->CdnBakPath = backup.Url();
    (*launch)->SetMixPaths();
    server.Stop();
    EXPECT_EQ(launch->Run(), Stop::Ended);
    EXPECT_THAT(InstallationFaults(game, data, "v3"), IsEmpty());
}

// The last argument names the instances, so a failure shows Host or Own instead of an index.
INSTANTIATE_TEST_SUITE_P(
    All, ServerFault, testing::Values(UpdateLaunch::Downloader::Host, UpdateLaunch::Downloader::OwnThreads),
    [](const auto& mode) { return mode.param == UpdateLaunch::Downloader::Host ? "Host" : "Own"; });

}  // namespace
}  // namespace Testing
