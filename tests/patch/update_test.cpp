/*
 * Runs the update launch end to end against a generated package, a data folder and a scripted HTTP
 * server, then checks how the run stopped, what was installed and which requests arrived. Most
 * tests publish the versions, set up one fault through the server, the file hook or a recording
 * host, and then launch. A run stops as Ended, or as Asked when it waits for an answer, which a
 * test gives with Retry or Press. Launch() fills the fixture's `launch`, so a host or a hook meant
 * for one run is set between Launch() and Run().
 */
#include <set>

#include "core/config/cs_version.h"
#include "patch/bridge/patch_down_manager.h"
#include "patch/store/download_workers.h"
#include "patch/update/hotswap_processor.h"
#include "support/error.h"
#include "support/paths.h"
#include "tests/support/recording_host.h"
#include "tests/support/update_fixture.h"

namespace Testing {
namespace {

using Choice = Game::AlertWindow::Choice;
using Support::FileOperation;
using testing::IsEmpty;

class Update : public UpdateFixture {
protected:
    // The file hook and useZip are static and outlive the test object. Left set, they would fail
    // file operations or change the unpack in the next test of the same process.
    ~Update() override {
        Support::SetFileHook({});
        Game::CSVersion::useZip = false;
    }

    void ExpectInstalled(const std::string& version) {
        EXPECT_THAT(InstallationFaults(game, data, version), IsEmpty());
    }
    bool Has(const std::string& file) const { return Support::FileExists(data + "/res/" + file); }

    // Throws from inside the file hook, so the code under test sees the error at the exact
    // operation. Paths match by their ending, so a bare name hits that file in whatever folder it
    // lies. The hook owns its copy of the ending and stays active until another hook replaces it,
    // retries included.
    static void FailEvery(FileOperation failing, std::string pathEnd) {
        Support::SetFileHook(
            [failing, pathEnd = std::move(pathEnd)](FileOperation operation, const std::string& path) {
                if (operation == failing && path.ends_with(pathEnd))
                    throw Support::FileError("the disk is full");
            });
    }
};

TEST_F(Update, AFirstRunAtTheServersVersionUnpacksAndAsksTheServerNothing) {
    Publish();
    // The second turn launches over the folder that the first one filled, so it must neither count
    // as a first open nor unpack again.
    for (const bool isFirst : {true, false}) {
        EXPECT_EQ(Launch().Run("v1"), Stop::Ended);
        EXPECT_EQ((*launch)->IsFirstOpen, isFirst);
        EXPECT_EQ(launch->Log.Has("DataUnpackProcessor"), isFirst);
        ExpectInstalled("v1");
    }
    // Covers both turns: the package already holds v1, so neither launch has anything to ask for.
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_EQ(Support::ReadTextFile(data + "/res/first_setup.tag"), "1");
    EXPECT_EQ(Game::BasePatchDownManager::GetPatchDownState(), Game::PatchDownState::Finish);
}

TEST_F(Update, ThePatchListIsComparedAsText) {
    Publish();
    // As text "v10" sorts before "v2", because '1' is less than '2', so v2 is the greatest entry;
    // compared as numbers, v10 would win. The entry without a version must not disturb the choice.
    server.Serve("/android_patch/patch_list.json",
                 R"([{"version": "v10"}, {"version": "v2"}, {}, {"version": "v1"}])");
    EXPECT_EQ(Launch().Run(), Stop::Ended);
    ExpectInstalled("v2");
    EXPECT_EQ((*launch)->ResVersion, "v2");
    // Further ticks after the end must not report it a second time.
    launch->Tick(30);
    EXPECT_EQ(launch->Ends, 1);
}

TEST_F(Update, TheVersionIsRecordedAfterTheSyncAndTheJournalGoesLast) {
    Publish(kPlainNames);
    // Brings the folder to v2 before the hook is set, so the recorded steps belong to the patch
    // from v2 to v3 alone.
    ExpectNextLaunchInstalls("v2", data);
    Launch();
    std::mutex lock;
    std::vector<std::string> steps;
    Support::SetFileHook([&](FileOperation operation, const std::string& path) {
        const std::map<FileOperation, const char*> verbs = {{FileOperation::Open, "open"},
                                                            {FileOperation::Rename, "replace"},
                                                            {FileOperation::Sync, "sync"},
                                                            {FileOperation::Remove, "remove"}};
        // File operations can come from several threads at once, and they all append to the same
        // vector.
        const std::scoped_lock guard(lock);
        // Operations without a verb, such as Write, are left out of the record.
        if (verbs.contains(operation))
            steps.push_back(fmt::format("{} {}", verbs.at(operation), Support::FileNameOf(path)));
    });
    EXPECT_EQ(launch->Run("v3"), Stop::Ended);
    // The hook refers to the local lock and steps, so it must be gone before they are read and go
    // out of scope.
    Support::SetFileHook({});

    auto next = steps.begin();
    // The sync stands before the version files because a version recorded first could, after a
    // crash, vouch for files that never reached the disk. The journal is removed last, so that an
    // interruption at an earlier step still finds it.
    for (const char* step : {"open patchlog", "replace ledger", "replace a$changed.txt.single", "sync res",
                             "replace _version.json", "replace cn_version.json", "replace base_setting.json",
                             "remove a$added.txt.single", "remove update_patch"}) {
        // Each search starts at the previous match, so other steps may lie between two expected
        // ones but none may come out of order. Neighbouring names differ, so one entry cannot
        // match twice.
        next = std::find(next, steps.end(), step);
        ASSERT_NE(next, steps.end()) << step << " is out of order in " << testing::PrintToString(steps);
    }
}

TEST_F(Update, ARenamedFileKeepsTheBytesThatItSharesWithItsOldName) {
    // With Md5 names a stored file is named after its content, so both maps share one file.
    // Deleting the old map's file because its entry is gone would take the new map's bytes with
    // it.
    Publish(
        R"({"archives": {"Local": {"Asset": {"name": "Md5"}, "Map": {"name": "Md5"}, "Record": {"name": "Md5"}}}})");
    game.Remove("maps/1.map");
    game.Write("maps/2.map", "a map");
    game.Pack("v4", server.Url());
    // Checks the premise: with different hashes the test would pass without touching the shared
    // file.
    ASSERT_EQ(Md5Of("1.map"), Md5Of("2.map", "v4"));
    ExpectNextLaunchInstalls("v4", data);
}

TEST_F(Update, AFullDiskEndsInTheQuestionWhoseCancelQuits) {
    Publish(kPlainNames);
    downloader = Downloader::OwnThreads;
    // The disk fills up at two points: when a downloaded file is moved into place, and when the
    // journal is written.
    for (const auto& [operation, file] :
         {std::pair(FileOperation::Rename, kChanged), {FileOperation::Write, "patchlog"}}) {
        Launch();
        FailEvery(operation, file);
        EXPECT_EQ(launch->Run("v2"), Stop::Asked);
        // The hook is still active, so the retry meets the same error and has to ask again.
        EXPECT_EQ(launch->Retry(), Stop::Asked);
        launch->Press(Choice::Cancel);
        EXPECT_TRUE(Engine::Runtime::IsQuitting());
        launch.reset();  // its threads end before the archive settings are read anew
        EXPECT_EQ(RecordedVersion(game, data), "v1");
    }
}

TEST_F(Update, AHostThatFailsTwiceIsReplacedByOwnThreads) {
    Publish();
    Launch();
    RecordingHost host(&launch->StandIn);
    host.Fail("DownloadPatch");
    EXPECT_EQ(launch->Run("v2"), Stop::Asked);

    // It now claims one file again and again, and has stored none.
    host.On("DownloadPatch", [](const auto&) {
        // Ten claims for one file exceed the number of files in the patch, so counting claims
        // instead of checking what is stored would take the patch for complete. The unknown name
        // must not count either.
        for (int i = 0; i < 10; ++i)
            RecordingHost::Send("DownComponent", "DownloadPatchSucc", fmt::format("7/{}", kChanged));
        RecordingHost::Send("DownComponent", "DownloadPatchSucc", "unknown");
        RecordingHost::Send("DownComponent", "DownloadPatchEnd", "1");
        return Engine::HostValue();
    });
    // The claimed success is the second failure: nothing was stored, so v1 stays on record.
    EXPECT_EQ(launch->Retry(), Stop::Asked);
    EXPECT_EQ(RecordedVersion(game, data), "v1");

    EXPECT_EQ(launch->Retry(), Stop::Ended);
    // Still two calls after three attempts: the last one went past the host.
    EXPECT_EQ(host.CallsOf("DownloadPatch").size(), 2u);
    ExpectInstalled("v2");
}

TEST_F(Update, TheHostGivesUpOnAStalledFile) {
    Publish();
    server.Script(Md5Of(kChanged), {.silent = true});
    // The short timeout turns the stalled download into a question soon enough for a test.
    EXPECT_EQ(Launch(game.Package(), data, {{"download_timeout", 0.2}}).Run("v2"), Stop::Asked);
    // The abandoned download must leave a folder from which the next launch can finish.
    ExpectNextLaunchInstalls("v2", data);
}

TEST_F(Update, OwnThreadsTryAFileTwiceBeforeTheyAskWhileTheOthersGoOn) {
    Publish();
    downloader = Downloader::OwnThreads;
    // Installs v1 first, so that the run below has only the patch to deal with.
    ExpectNextLaunchInstalls("v1", data);
    // Six failures are just enough to reach the question, as the count below confirms. The next
    // request for this file, made after Submit, gets the real one.
    server.Script(Md5Of(kChanged), {.status = 500, .times = 6});
    std::atomic<bool> isAnswered = false;
    // Holds back the large file's reply until the question is answered, so one download is under
    // way while the other asks. Requests for other paths pass at once. The flag is atomic because
    // the server's handler and the test both use it.
    server.OnRequest([&, large = Md5Of(kLarge)](const HttpServer::Request& request) {
        (void)WaitUntil([&] { return isAnswered || !request.path.ends_with(large); });
    });
    EXPECT_EQ(Launch().Run("v2"), Stop::Asked);
    EXPECT_EQ(server.Count(Md5Of(kChanged)), 6u);

    // Pressed before the large file is released, so the retry starts while that download is still
    // pending.
    launch->Press(Choice::Submit);
    isAnswered = true;
    EXPECT_EQ(launch->Wait(), Stop::Ended);
    ExpectInstalled("v2");
    // A single request shows that the retry left the pending download alone instead of starting it
    // over.
    EXPECT_EQ(server.Count(Md5Of(kLarge)), 1u);
    EXPECT_EQ(launch->Log.Count(" download thread end"), 3);  // one for each file
}

TEST_F(Update, AnEmptyBodyIsLoggedWithItsAddressAndTriedAgain) {
    Publish();
    downloader = Downloader::OwnThreads;
    // Only the first reply is empty, so the second request succeeds and the run ends without a
    // question.
    server.Script(Md5Of(kChanged), {.body = "", .times = 1});
    EXPECT_EQ(Launch().Run("v2"), Stop::Ended);
    const Game::VersionAssetPtr changed = game.Manifest("v2").Find(kChanged);
    EXPECT_EQ(launch->Log.Count(fmt::format("下载热更资源出错，bytes长度为0[{}/{}/{}]", (*launch)->PatchPath,
                                            changed->patchVersion, changed->md5)),
              1);
    EXPECT_EQ(server.Count(Md5Of(kChanged)), 2u);
    ExpectInstalled("v2");
}

TEST_F(Update, TheHostsFailuresAreErrorsWithItsMessageAlsoForFilesItWasNotGiven) {
    Publish();
    Launch();
    RecordingHost host(&launch->StandIn);
    host.On("DownloadPatch", [](const auto&) {
        // The text after <#> is the host's message, and the part before the slash does not appear
        // in the log. This file is not in the patch, yet its failure must be logged like the
        // others.
        RecordingHost::Send("DownComponent", "DownloadPatchFail", "7/unlisted.single<#>the disk is full");
        RecordingHost::Send("DownComponent", "DownloadPatchFail", fmt::format("7/{}<#>timed out", kChanged));
        // A second failure of the same file has to give a line of its own, with its own message.
        RecordingHost::Send("DownComponent", "DownloadPatchFail", fmt::format("7/{}<#>once more", kChanged));
        RecordingHost::Send("DownComponent", "DownloadPatchEnd", "0");
        return Engine::HostValue();
    });
    EXPECT_EQ(launch->Run("v2"), Stop::Asked);
    for (const std::string& line :
         {std::string("[Error] 下载更新资源出错, target: unlisted.single, msg: the disk is full"),
          fmt::format("[Error] 下载更新资源出错, target: {}, msg: timed out", kChanged),
          fmt::format("[Error] 下载更新资源出错, target: {}, msg: once more", kChanged)})
        EXPECT_EQ(launch->Log.Count(line), 1) << line;
    EXPECT_FALSE(launch->Log.Has("the file is not exit in version"));
}

TEST_F(Update, ALargePatchAsksFirstOnAMobileNetwork) {
    Publish();
    const Game::VersionAssetDict manifest = game.Manifest("v2");
    // The limit lies between the first and the last case: 71 MB on 4G passes, 80 MB asks, and the
    // same 80 MB on WIFI does not.
    for (const auto& [megabytes, network, asks] :
         {std::tuple(71, "4G", false), {80, "WIFI", false}, {80, "4G", true}}) {
        // Only the size in the manifest grows, 80 << 20 being 83886080 bytes, while the served
        // file stays as it was. The question must therefore rest on the manifest, before anything
        // is downloaded.
        manifest.Find(kChanged)->size = std::to_string(megabytes << 20);
        server.Serve("/android_patch/v2/_version.json",
                     Support::ToText(Game::VersionReader::WriteEntries({manifest.begin(), manifest.end()})));
        server.ClearRequests();
        // A folder for each case, so that no case finds v2 already installed by the one before.
        Launch(game.Package(), scratch / fmt::format("{}{}", megabytes, network));
        RecordingHost host(&launch->StandIn);
        host.Return("GetNetworkType", network);
        EXPECT_EQ(launch->Run("v2"), asks ? Stop::Asked : Stop::Ended);
        if (asks) {
            EXPECT_EQ(server.Count(Md5Of(kChanged)), 0u);
            EXPECT_EQ(launch->Retry(), Stop::Ended);
        }
    }
}

TEST_F(Update, ClientRepairAndARestartLeaveNothingThatWrites) {
    Publish();
    for (const Downloader mode : {Downloader::Host, Downloader::OwnThreads}) {
        for (const bool isRepair : {true, false}) {
            downloader = mode;
            server.ClearRequests();
            // Keeps the large file's download pending, so that there is a transfer to interrupt.
            server.Script(Md5Of(kLarge), {.silent = true});
            Launch().Start("v2");
            ASSERT_TRUE(launch->StepUntil([&] { return server.Count(Md5Of(kLarge)) > 0; }));
            if (isRepair)
                Game::DownloadWorkers::StopAll();
            else
                launch->Restart();

            Support::RemoveFolder(data);
            // With the scripts gone, a download that outlived the stop could succeed and write.
            // The folder coming back, or the run reporting an end, would give it away.
            server.ClearScripts();
            EXPECT_FALSE(launch->StepUntil([&] { return Support::FolderExists(data) || launch->Ends > 0; },
                                           0.05, 0.1));
        }
    }
}

TEST_F(Update, NoTagFollowsAFailedUnpack) {
    game.EditSettings(R"({"dataZips": 2})");
    Publish();
    Game::CSVersion::useZip = true;
    for (const char* name : {"data1.zip", "_version.json"}) {
        SCOPED_TRACE(name);
        const std::string file = game.Package() + "/streaming/" + name;
        const std::string whole = Support::ReadTextFile(file);
        // Each damaged file gets a data folder of its own, so both cases are first runs.
        Launch(game.Package(), data + name);
        Support::ReplaceFile(file, whole.substr(0, whole.size() / 2), Support::Durability::Deferred);
        EXPECT_EQ(launch->Run("v1"), Stop::Asked);
        // A tag here would tell later launches that the unpack had finished, and the missing files
        // would stay missing.
        EXPECT_FALSE(Support::FileExists(data + name + "/res/first_setup.tag"));

        Support::ReplaceFile(file, whole, Support::Durability::Deferred);
        // The same launch must recover once the package's file is whole again.
        EXPECT_EQ(launch->Retry(), Stop::Ended);
        EXPECT_THAT(InstallationFaults(game, data + name, "v1"), IsEmpty());
        EXPECT_GT(Support::ListFiles(data + name + "/res").size(), 10u);
    }
}

TEST_F(Update, ARestartDuringTheFirstRunsUnpackWaitsForOneFileOfTheArchiveAtMost) {
    game.EditSettings(R"({"dataZips": 1})");
    Publish();
    Game::CSVersion::useZip = true;
    const Support::Bytes archive = Support::ReadFile(game.Package() + "/streaming/data1.zip");
    std::set<std::string> files;
    // Walks the archive record by record: a 32-bit name length, the name, a 32-bit content length,
    // the content. The names become installed paths, so that the hook counts files from the
    // archive and no others.
    for (Support::ByteReader records(archive); records.Remaining() > 0;) {
        const std::string_view name =
            Support::AsText(records.Take(static_cast<size_t>(records.Read<int32_t>())));
        files.insert(data + "/res/" + std::string(name));
        records.Take(static_cast<size_t>(records.Read<int32_t>()));
    }
    // At most three stored files are accepted below, so an archive of that size or less would pass
    // even if the unpack never stopped.
    ASSERT_GT(files.size(), 4u) << "too small an archive to tell";

    std::atomic<int> stored = 0;
    Support::SetFileHook([&](FileOperation operation, const std::string& path) {
        if (operation == FileOperation::Rename && files.contains(path)) {
            ++stored;
            // Slows the unpack so that the restart falls in the middle of it. At 50 ms a file, the
            // 200 ms wait below leaves time for about four more, which would push the count past
            // three.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    Launch().Start("v1");
    ASSERT_TRUE(launch->StepUntil([&] { return stored > 0; }));
    launch->Restart();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // for a thread that would go on
    // The file under way when the stop came, and one more for a slow main thread.
    EXPECT_LE(stored, 3) << "the archive was written to its end";
    Support::SetFileHook({});
    // The interrupted unpack left a partial folder, which the next launch must complete.
    EXPECT_EQ(Launch().Run("v1"), Stop::Ended);
    ExpectInstalled("v1");
}

TEST_F(Update, APackagedMapThatDoesNotDecodeIsStoredAsItIs) {
    Publish(R"({"archives": {"Asset": {"name": "None", "root": "None"}, "Map": {"name": "None"},
        "Record": {"name": "None"}, "Streaming": {"Map": {"encrypt": "Offset"}}}})");
    // Gives the path of the first map in a folder. If there is none, the message takes the path's
    // place and shows up in the failure that follows.
    const auto mapIn = [](const std::string& folder) {
        const auto files = Support::ListFiles(folder);
        const auto map =
            std::ranges::find_if(files, [](const std::string& file) { return file.ends_with(".map"); });
        return map == files.end() ? "no map in " + folder : folder + "/" + *map;
    };
    // The control case: an intact map is decoded on its way in, so the second launch differs only
    // in the damaged map.
    EXPECT_EQ(Launch(game.Package(), data + "/whole").Run("v1"), Stop::Ended);
    EXPECT_THAT(InstallationFaults(game, data + "/whole", "v1"), IsEmpty()) << "the map is decoded";

    // Three bytes end within the prefix that decoding expects. The run must still end, because a
    // retry would read the same bytes from the package.
    Support::ReplaceFile(mapIn(game.Package() + "/streaming"), "cut", Support::Durability::Deferred);
    EXPECT_EQ(Launch(game.Package(), data + "/cut").Run("v1"), Stop::Ended) << "a retry could not help";
    EXPECT_EQ(Support::ReadTextFile(mapIn(data + "/cut/res")), "cut");
    EXPECT_TRUE(Support::FileExists(data + "/cut/res/first_setup.tag"));
    EXPECT_EQ(launch->Log.Count("ends within its prefix"), 1);
}

TEST_F(Update, APackageWithoutAManifestKeepsTheOneThatAPatchBrought) {
    Publish(kPlainNames);
    Support::RemoveFile(game.Package() + "/streaming/_version.json");
    EXPECT_EQ(Launch().Run("v1"), Stop::Ended);
    // With no manifest to copy, the unpack records an empty list.
    EXPECT_EQ(Support::ReadTextFile(data + "/res/_version.json"), "[]");

    ExpectNextLaunchInstalls("v2", data);
    server.ClearRequests();
    ExpectNextLaunchInstalls("v2", data);
    // The second launch at v2 needs no request, so the manifest from the patch survived. It was
    // not replaced by the empty list, although the tag is still absent.
    EXPECT_EQ(server.Count(), 0u);
    EXPECT_FALSE(Has("first_setup.tag"));
}

TEST_F(Update, ADamagedManifestIsPatchedOverFetchingWhatNoReadableManifestVouchesFor) {
    Publish();
    ExpectNextLaunchInstalls("v2", data);
    const std::string manifest = data + "/res/_version.json";
    const std::string copy = data + "/res/" + (*launch)->CurLanguage() + "_version.json";
    const auto halve = [](const std::string& file) {
        const std::string bytes = Support::ReadTextFile(file);
        Support::ReplaceFile(file, bytes.substr(0, bytes.size() / 2));
    };
    // Beside the damaged manifest, its language's copy: without one that can be read, the package's manifest
    // says what the folder holds.
    const struct {
        const char* copy;
        std::function<void()> spoil;
        std::set<std::string> fetched;
    } cases[] = {
        {"whole", [] {}, {}},
        {"missing", [&] { Support::RemoveFile(copy); }, {kChanged, kLarge, "a$added.txt.single"}},
        {"damaged too", [&] { halve(copy); }, {kChanged, kLarge, "a$added.txt.single"}},
    };
    // Each case leaves the folder repaired at v2, which is where the next one starts.
    for (const auto& [what, spoil, fetched] : cases) {
        SCOPED_TRACE(what);
        halve(manifest);
        spoil();
        server.ClearRequests();
        ExpectNextLaunchInstalls("v2", data);
        EXPECT_EQ(server.Count("/v2/_version.json"), 1u);
        for (const Game::VersionAssetPtr& entry : game.Manifest("v2")) {
            // Lua files and version manifests are left out of this count; v2's own manifest is
            // checked above.
            if (!entry->path.ends_with(".lua") && !entry->path.ends_with("_version.json"))
                EXPECT_EQ(server.Count(entry->md5), fetched.contains(entry->path) ? 1u : 0u) << entry->path;
        }
    }
}

TEST_F(Update, TheHotswapStepEndsWithTheInstalledVersionsTextOrWithNone) {
    game.Write("hotswap.lua", "swapped = true");
    Publish();
    ExpectNextLaunchInstalls("v2", data);
    // Runs the step alone on the finished launch and returns the text it left there. The step has
    // to report its end exactly once, on failure too.
    const auto fetch = [&] {
        int ends = 0;
        std::make_shared<Game::HotswapProcessor>(**launch, [&] { ++ends; })->Deal();
        EXPECT_TRUE(launch->StepUntil([&] { return ends == 1; }));
        return (*launch)->HotswapLuaTxt;
    };
    EXPECT_EQ(fetch(), "swapped = true");
    EXPECT_EQ(server.Count("/v2/_hotswap.lua"), 1u);

    server.Script("_hotswap.lua", {.status = 404});
    // The text from the first fetch must not linger after a failed one.
    EXPECT_EQ(fetch(), std::nullopt);
    (*launch)->NeedHotswap = false;
    EXPECT_EQ(fetch(), std::nullopt);
    // One request from the first fetch, ten from the one answered with 404, and none once
    // NeedHotswap is off.
    EXPECT_EQ(server.Count("_hotswap.lua"), 11u);
}

}  // namespace
}  // namespace Testing
