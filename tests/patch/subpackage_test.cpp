/*
 * Runs the sub-package download from end to end against a local HTTP server, through the host's
 * downloader and through the game's own threads, with plain and with scrambled file names. The
 * fixture packs a small game, launches it up to the point where the download may start, and the
 * tests then bring in failures, pauses, kills, restarts and script calls. They judge the result by
 * the files on disk, the requests the server saw and the number of completion events. A second
 * fixture follows the background parse of a large sub-package manifest, and the last tests drive
 * the download queue alone, without a server.
 */
#include <algorithm>
#include <mutex>
#include <set>

#include "asset/asset_manager.h"
#include "asset/naming/asset_paths.h"
#include "core/config/cs_version.h"
#include "core/context/task_factory.h"
#include "core/launch/action_processor.h"
#include "core/launch/multiple_processor.h"
#include "core/launch/steps/local_processors.h"
#include "engine/runtime/preferences.h"
#include "patch/scan/scan_local_dir_args.h"
#include "patch/store/asset_store.h"
#include "patch/store/download_workers.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "support/digest.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_scripts.h"
#include "tests/support/update_fixture.h"

namespace Testing {
namespace {

using Game::CSSubpackageManager;
using Game::SubpackageStatus;
using Game::VersionSortAssetCollection;

// Small files in World. With large.txt there are seven files to fetch, hence kFiles + 1 in the
// tests.
constexpr int kFiles = 6;

// A game whose folder "World" stays out of the package, installed at its first version.
class Subpackage : public UpdateFixture,
                   public testing::WithParamInterface<std::tuple<UpdateLaunch::Downloader, const char*>> {
protected:
    Subpackage() {
        // The settings have to be in place before Pack, and the server must be known by then,
        // because its address goes into the package. The file kept.txt lies outside World, so it
        // is no part of the download.
        downloader = std::get<0>(GetParam());
        server.ServeFolder(game.Cdn());
        game.EditSettings(std::get<1>(GetParam()));
        game.EditSettings(R"({"subpackage": {"folders": ["World"]}})");
        AddAlertWindow(game);
        game.Write("assets/a/kept.txt", "in the package");
        for (int index = 0; index < kFiles; ++index)
            game.Write(fmt::format("assets/World/f{}.txt", index), fmt::format("file {}", index));
        // One file above kLargeAbove, so that a run also covers a download that is not fetched as
        // one whole body.
        game.Write("assets/World/large.txt", std::string(kLargeAbove + 100, 'x'));
        game.Pack("v1", server.Url());
        Game::CSVersion::isSubpackage = true;
        Relaunch();
    }
    // The flags are static and would turn the next test into a sub-package build. The manager is
    // disposed of here, while the launch in the base class still exists.
    ~Subpackage() override {
        if (manager)
            manager->Dispose();
        Game::CSVersion::isSubpackage = false;
        Game::CSSubpackageManager::isSubpackage = false;
    }

    // A launch up to the point where the scripts may start the download.
    void Relaunch() {
        if (manager)
            manager->Dispose();
        // The last reference to the manager goes before the launch does. What the next launch
        // knows then comes from the disk and the preferences alone, as after a killed process.
        manager.reset();
        launch.reset();
        EXPECT_EQ(Launch().Run("v1"), Stop::Ended);
        Game::GameContext& ctx = **launch;
        ctx.SubDownloadVarJava = downloader == Downloader::Host;
        ctx.LocalAssetVersionReader =
            std::make_shared<Game::VersionReader>(ctx.LocalResPath + "/" + Game::VersionReader::FILE_VERSION,
                                                  Game::VersionReader::ReaderEnum::Both);
        // The set is static and the scan adds to it, so without this the names found by the
        // previous launch would stay, including files removed since.
        Game::AssetPaths::LocalAssetDict.Clear();
        auto args = std::make_shared<Game::ScanLocalDirArgs>();
        args->RootPath = ctx.LocalResPath;
        args->FileDict = &Game::AssetPaths::LocalAssetDict;
        bool isScanned = false;
        Game::GameContext::ScanLocalDir(args, [&] { isScanned = true; });
        ASSERT_TRUE(launch->StepUntil([&] { return isScanned; }));

        manager = CSSubpackageManager::GetInstance().shared_from_this();
        // One try per request: a failed file goes back into the queue instead of being tried again
        // inside the same request. The tests that count requests build on this.
        manager->tryCount = 1;
        bool isReady = false;
        manager->Init([&] { isReady = true; });
        ASSERT_TRUE(launch->StepUntil([&] { return isReady; }));
        manager->SetLocalDict();
        // The check runs inside the event itself, so a completion that comes even slightly before
        // the last file is stored fails the test.
        manager->AddCompleteEvent([this] {
            ++completions;
            EXPECT_THAT(MissingFiles(), testing::IsEmpty()) << "the end came before the files";
        });
        manager->AddProgressEvent(
            [this](int64_t total, int64_t remaining) { reports.emplace_back(total, remaining); });
    }

    // Reads the packaged manifest afresh instead of asking the manager, so the checks do not
    // depend on the code under test. The order is that of the manifest, which lets tests pick
    // files by index.
    std::vector<Game::VersionSortAssetPtr> Listed() const {
        return *VersionSortAssetCollection::Parse(
                    Support::ReadFile(game.Package() + "/streaming/" + VersionSortAssetCollection::kFileName))
                    ->list;
    }
    // The sub-package's files that are not in place under their stored names with their content.
    std::vector<std::string> MissingFiles() const {
        // Content counts as well as presence: a file in its place with another MD5 is reported as
        // missing. The stored path is worked out from the installed version entry, since it may
        // differ from the target.
        std::vector<std::string> missing;
        for (const auto& entry : Listed()) {
            const auto local = (*launch)->GetVersionAsset(entry->target);
            const std::string file = Game::AssetStore::LocalPath((*launch)->LocalResPath, *local);
            if (!Support::FileExists(file) || Support::Md5HexOfFile(file) != local->md5)
                missing.push_back(entry->target);
        }
        return missing;
    }
    bool HasFlag() const { return Support::FileExists(manager->GetFlagFilePath()); }
    // Returns at the first completion. A test that wants to rule out a second one has to tick on
    // afterwards.
    bool WaitForEnd() {
        return launch->StepUntil([&] { return completions > 0; }, 0.05, 60);
    }
    std::string Md5Of(size_t index) const { return Listed().at(index)->md5; }

    std::shared_ptr<CSSubpackageManager> manager;
    int completions = 0;
    // Pairs of total and remaining size, in the order they were reported.
    std::vector<std::pair<int64_t, int64_t>> reports;
};

TEST_P(Subpackage, EveryFileArrivesOnceAndTheEndComesOnceAfterTheLast) {
    ASSERT_THAT(MissingFiles(), testing::SizeIs(kFiles + 1));
    EXPECT_TRUE(manager->NeedDownload);
    EXPECT_EQ(manager->GetRemain(), manager->GetTotal());
    manager->StartDownload();
    EXPECT_EQ(manager->CurrentStatus(), "Loading");
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    launch->Tick(20);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
    EXPECT_TRUE(HasFlag());
    EXPECT_FALSE(manager->NeedDownload);
    EXPECT_EQ(manager->GetRemain(), 0);
    ASSERT_FALSE(reports.empty());
    // The last report must say that nothing remains, so a progress display does not stop short of
    // the end.
    EXPECT_EQ(reports.back(), std::pair(manager->GetTotal(), int64_t{0}));
    // Exactly one request per file, the large one included: nothing is fetched twice in a run
    // without faults.
    for (const auto& entry : Listed())
        EXPECT_EQ(server.Count(entry->md5), 1u) << entry->target;
    EXPECT_TRUE(launch->Log.Has("下载资源完成！！！")) << "whoever fetched the files says so";

    // The next launch finds the flag and fetches nothing; a new application version does again.
    Relaunch();
    EXPECT_FALSE(manager->NeedDownload);
    manager->Dispose();
    // The flag file is still in place; only the application version stored beside it no longer
    // matches, and that alone makes the download due again.
    Engine::Runtime::Get().Prefs().SetString("app_version", "0.0.1");
    manager = CSSubpackageManager::GetInstance().shared_from_this();
    manager->Init({});
    EXPECT_TRUE(manager->NeedDownload);
}

TEST_P(Subpackage, FilesThatFailOrComeWrongAreFetchedAgainAndTheEndStillComesOnce) {
    // With one try per request, the first file needs its 12 failures and one success, so at least
    // 13 requests. The second arrives damaged once, which its MD5 reveals, so it needs at least 2.
    // These are lower bounds, as the host may try more often by itself.
    server.Script(Md5Of(0), {.status = 500, .times = 12});
    server.Script(Md5Of(1), {.corrupt = true, .times = 1});
    manager->StartDownload();
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    launch->Tick(20);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
    EXPECT_TRUE(HasFlag());
    EXPECT_EQ(manager->GetRemain(), 0);
    EXPECT_GE(server.Count(Md5Of(0)), 13u);
    EXPECT_GE(server.Count(Md5Of(1)), 2u);
    if (downloader == Downloader::Host)
        EXPECT_GE(launch->Log.Count("发现有失败资源重新开启下载"), 1);
}

TEST_P(Subpackage, AFileThatCannotBeStoredIsLoggedWithItsPlacesAndFetchedAgain) {
    const bool isHost = downloader == Downloader::Host;
    if (isHost && std::get<1>(GetParam()) == kPlainNames)
        GTEST_SKIP() << "the host stores the file in its place itself";
    const std::string& res = (*launch)->LocalResPath;
    Game::VersionAssetPtr local;
    for (const auto& entry : Listed()) {
        local = (*launch)->GetVersionAsset(entry->target);
        if (Game::AssetStore::SizeOf(*local) < kLargeAbove)
            break;  // a whole-body download, which the write thread stores
    }
    // After the loop, local is the first listed entry below kLargeAbove, and this is the place it
    // is finally renamed to.
    const std::string targetFile = Game::AssetStore::LocalPath(res, *local);
    // The hook may be called from several threads, and exchange makes sure that just one rename
    // fails. The second attempt must succeed, or the run would never end.
    std::atomic<bool> hasFailed = false;
    Support::SetFileHook([&](Support::FileOperation operation, const std::string& path) {
        if (operation == Support::FileOperation::Rename && path == targetFile && !hasFailed.exchange(true))
            throw Support::FileError("the disk is full");
    });
    // Declared after the flag and the path that the hook refers to, so it is destroyed first and
    // the hook never outlives them, not even when an ASSERT leaves early.
    const Support::ScopeExit unhook([] { Support::SetFileHook({}); });
    manager->StartDownload();
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    // The message depends on who stores the file. In a host run the game renames the host's copy
    // into place, so both paths are named; with its own threads it writes the file itself.
    const std::string line = isHost ? fmt::format("[Error] 文件重命名失败: {}/{}=>{}:", res,
                                                  Game::AssetStore::HostRelativePath(local->path), targetFile)
                                    : fmt::format("[Error] 写入文件失败:{}:", targetFile);
    EXPECT_EQ(launch->Log.Count(line), 1) << line << "\n" << launch->Log.Text();
    // The first download could not be stored and the second could. The failed file was queued
    // again, not lost.
    EXPECT_EQ(server.Count(local->md5), 2u);
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
}

TEST_P(Subpackage, AHostThatClaimsFilesItHasNotStoredIsAskedForThemAgain) {
    if (downloader != Downloader::Host)
        GTEST_SKIP() << "the host's claims";
    RecordingHost host(&launch->StandIn);
    host.On("DownloadSubpack", [&](const RecordingHost::Call& call) {
        if (host.CallsOf("DownloadSubpack").size() > 1)
            return launch->StandIn.Invoke(call.className, call.method, call.args);
        const auto settings = Support::ParseJson(call.Text(0));
        for (const std::string& line :
             Support::Split(Support::ReadTextFile(settings["downloadConfPath"].get<std::string>()), "\n")) {
            // The list ends with a line break, so the last piece of the split is empty and names
            // no file.
            if (!line.empty())
                RecordingHost::Send("DownComponent", "DownloadSubpackageSucc",
                                    Support::Split(line, "<#>").at(0));
        }
        return Engine::HostValue();
    });
    manager->StartDownload();
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    launch->Tick(20);
    EXPECT_EQ(completions, 1);
    // Two runs are enough: the false claims are noticed, and the missing files are handed over
    // together in a second list.
    EXPECT_EQ(host.CallsOf("DownloadSubpack").size(), 2u);
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
    EXPECT_EQ(manager->GetRemain(), 0);
}

TEST_P(Subpackage, OwnThreadsFollowARaisedThreadCountAndTheHostKeepsItsOwn) {
    if (downloader == Downloader::Host) {
        // A host run takes no new count; the getter still gives the old number after the call.
        const int count = manager->GetThreadCount();
        manager->ChangeDownloadThreadCount(count + 3);
        EXPECT_EQ(manager->GetThreadCount(), count);
        return;
    }
    std::atomic<int> inFlight = 0;
    std::atomic<int> most = 0;
    // Runs on the server's threads. Holding each request for 100 ms makes downloads that run side
    // by side overlap visibly, so most ends up as the highest number seen at once.
    server.OnRequest([&](const HttpServer::Request&) {
        const int now = ++inFlight;
        most = std::max(most.load(), now);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        --inFlight;
    });
    manager->ChangeDownloadThreadCount(1);
    manager->StartDownload();
    // At most 5 missing out of 7 means that at least two files came through the single thread, so
    // the check for 1 covers more than one request.
    ASSERT_TRUE(launch->StepUntil([&] { return MissingFiles().size() <= kFiles - 1u; }));
    EXPECT_EQ(most, 1);
    manager->ChangeDownloadThreadCount(4);
    EXPECT_EQ(manager->GetThreadCount(), 4);
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    EXPECT_GT(most, 1);
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
}

TEST_P(Subpackage, ClientRepairLeavesNothingThatWrites) {
    std::atomic<bool> isReleased = false;
    std::atomic<int> requests = 0;
    // No request is answered until the flag is set, so the stop meets downloads that are really
    // under way.
    server.OnRequest([&](const HttpServer::Request&) {
        ++requests;
        (void)WaitUntil([&] { return isReleased.load(); });
    });
    manager->StartDownload();
    ASSERT_TRUE(launch->StepUntil([&] { return requests > 0; }));
    // The release needs a thread of its own, because the test thread is inside the stop calls
    // below and cannot set the flag if they wait for a worker that hangs on the server.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        isReleased = true;
    });
    // What client repair does before it deletes the folder.
    Game::BaseSubpackageDownManager::GetInstance().Stop();
    Game::DownloadWorkers::StopAll();
    release.join();
    // Requests sent before the stop may still be waiting for a server thread that was held; they are let in
    // before counting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int started = requests;
    // Frames and time pass here to bring out late work. No file may have been stored, no further
    // request sent and no end reported, since the folder would be gone by then.
    launch->Tick(40);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_THAT(MissingFiles(), testing::SizeIs(kFiles + 1));
    EXPECT_EQ(requests, started);
    EXPECT_EQ(completions, 0);
}

TEST_P(Subpackage, TheHostsCopyOfAFileThatTheAssetLoaderStoredFirstDoesNotStay) {
    const auto entry = Listed().at(3);
    const auto local = (*launch)->GetVersionAsset(entry->target);
    std::atomic<bool> isReleased = false;
    // Only the request for this one file is held back; the others go through meanwhile.
    server.OnRequest([&](const HttpServer::Request& request) {
        if (request.path.ends_with(local->md5))
            (void)WaitUntil([&] { return isReleased.load(); });
    });
    manager->StartDownload();
    ASSERT_TRUE(launch->StepUntil([&] { return server.Count(local->md5) > 0; }));
    // The order makes the case: the request is already under way, the asset loader then stores the
    // file and reports it, and only after that does the downloaded copy arrive.
    Game::AssetStore::StoreBytes(*local, Support::ReadFile(game.PatchFile(local->patchVersion, local->md5)),
                                 Game::AssetStore::LocalPath((*launch)->LocalResPath, *local));
    manager->SetResWrited(entry->target);
    isReleased = true;
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    launch->Tick(20);
    // Looks at the whole installation rather than the listed files, because the fault would be a
    // surplus copy, which MissingFiles cannot see.
    EXPECT_THAT(InstallationFaults(game, data, "v1"), testing::IsEmpty());
}

// A launch killed after the host had stored a file and before its answer came.
TEST_P(Subpackage, TheHostsUnansweredCopyIsGoneAtTheNextLaunchAndTheFileComesAgain) {
    const auto entry = Listed().at(1);
    const auto local = (*launch)->GetVersionAsset(entry->target);
    const std::string& res = (*launch)->LocalResPath;
    const std::string hostCopy = res + "/" + Game::AssetStore::HostRelativePath(entry->target);
    // Puts the file where the host would have left it, without any message to the game. The next
    // launch has no record of it.
    Support::ReplaceFile(hostCopy, Support::ReadFile(game.PatchFile(local->patchVersion, local->md5)));
    // With plain names the host's place is the file's own, so the file is in place.
    const bool isElsewhere = hostCopy != Game::AssetStore::LocalPath(res, *local);

    Relaunch();
    // A copy outside the file's own place is removed at the launch and the file is fetched once
    // more. With plain names the copy is the finished file, so it stays and is never requested,
    // which gives the counts 1 and 0 below.
    EXPECT_EQ(Support::FileExists(hostCopy), !isElsewhere);
    manager->StartDownload();
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    launch->Tick(20);
    EXPECT_THAT(InstallationFaults(game, data, "v1"), testing::IsEmpty());
    EXPECT_EQ(server.Count(local->md5), isElsewhere ? 1u : 0u);
}

TEST_P(Subpackage, AFileThatTheAssetLoaderStoredCountsOnce) {
    const auto entry = Listed().at(2);
    const auto local = (*launch)->GetVersionAsset(entry->target);
    Game::AssetStore::StoreBytes(*local, Support::ReadFile(game.PatchFile(local->patchVersion, local->md5)),
                                 Game::AssetStore::LocalPath((*launch)->LocalResPath, *local));
    const int64_t remain = manager->GetRemain();
    // The asset loader may report the same file more than once. The remaining size must drop by
    // the file's size a single time, or it would reach zero too early or go below it.
    for (int twice = 0; twice < 2; ++twice)
        manager->SetResWrited(entry->target);
    EXPECT_EQ(manager->GetRemain(), remain - static_cast<int64_t>(std::stoll(local->size)));
    manager->StartDownload();
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    launch->Tick(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->GetRemain(), 0);
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
}

TEST_P(Subpackage, PausedItStartsNoFileAndAfterAKillTheNextLaunchFetchesOnlyWhatIsMissing) {
    // Files, not requests: a file may take a second try, or a look at its size before its bytes.
    std::mutex filesLock;
    std::set<std::string> files;
    const auto requests = [&] {
        const std::scoped_lock lock(filesLock);
        return files.size();
    };
    std::atomic<bool> isReleased = false;
    // A path shorter than the 32 characters of an MD5 cannot name a stored file, so it is let
    // through uncounted. The others are noted once each and then held until the release.
    server.OnRequest([&](const HttpServer::Request& request) {
        if (request.path.size() < 32)
            return;
        {
            const std::scoped_lock lock(filesLock);
            files.insert(request.path);
        }
        (void)WaitUntil([&] { return isReleased.load(); });
    });
    manager->ChangeDownloadThreadCount(1);  // the host keeps its own count
    manager->StartDownload();
    // Every thread has taken its file before the pause, so that none starts one after it.
    const std::size_t threads = std::min<std::size_t>(manager->GetThreadCount(), kFiles + 1);
    // The number of threads is capped at 7, because more threads than files could never all hold
    // one and the wait would not end.
    ASSERT_TRUE(launch->StepUntil([&] { return requests() >= threads; })) << threads << " threads";
    manager->PauseDownload();
    EXPECT_EQ(manager->CurrentStatus(), "Pause");
    manager->StartDownload();  // no effect while paused
    EXPECT_EQ(manager->CurrentStatus(), "Pause");
    isReleased = true;
    // What was under way is stored; nothing more starts.
    ASSERT_TRUE(launch->StepUntil([&] { return MissingFiles().size() < kFiles + 1u; }));
    // Counted once the first file is stored. A further second of stepping must not bring a new
    // path, which is why this StepUntil is expected to run out.
    const std::size_t started = requests();
    ASSERT_FALSE(launch->StepUntil([&] { return requests() > started; }, 0.05, 1));
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(HasFlag());
    const size_t missing = MissingFiles().size();
    EXPECT_LT(missing, kFiles + 1u);
    // Something was stored and something is left, so the next launch has both kinds of file to
    // tell apart.
    EXPECT_GT(missing, 0u);

    // Taken from the disk before the kill. The relaunch must neither lose a finished file nor take
    // an unfinished one for complete.
    const std::vector<std::string> before = MissingFiles();
    Relaunch();
    EXPECT_EQ(MissingFiles(), before);
    server.ClearRequests();
    manager->StartDownload();
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
    // The request log was cleared after the relaunch, so a file stored before the kill must show
    // no request now, and a missing one at least one.
    for (const auto& entry : Listed()) {
        const bool wasMissing = std::ranges::find(before, entry->target) != before.end();
        EXPECT_EQ(server.Count(entry->md5) > 0, wasMissing) << entry->target;
    }
}

TEST_P(Subpackage, ScriptsSteerTheDownloadAndHearItsEnd) {
    const TestScripts lua;
    lua.State->SetGlobal("target", Listed().at(0)->target);
    // Pausing before the start changes nothing, so the status stays Init. Once the download is
    // paused, StartDownloadOnPause is the call that resumes it. The globals ended and last do not
    // exist until the callbacks first run, so the test can wait for ended to become non-nil.
    ASSERT_TRUE(lua.Passes(R"(
        local m = CSSubpackageManager.GetInstance()
        assert(m.NeedDownload and CSSubpackageManager.IsSubpackage)
        assert(m:HaveSubpackagePhysicalFile(target) and m:CheckInSubpackage(target))
        assert(not m:isExtendFile(target) and not m:CheckInSteam(target))
        equal(m:HaveSubpackageFile({}), false)
        equal(m:GetRemain(), m:GetTotal())
        m.completeEvent = function() ended = (ended or 0) + 1 end
        m.progressUpdateEvent = function(total, remaining) last = remaining end
        m:PauseDownload()
        equal(m:CurrentStatus(), "Init")
        m:StartDownload()
        m:PauseDownload()
        equal(m:CurrentStatus(), "Pause")
        m:StartDownloadOnPause()
        equal(m:CurrentStatus(), "Loading")
    )"));
    ASSERT_TRUE(launch->StepUntil([&] { return !lua.Eval("ended").IsNil(); }, 0.05, 60))
        << launch->Log.Text();
    launch->Tick(20);
    EXPECT_EQ(lua.Eval<int>("ended"), 1);
    EXPECT_EQ(lua.Eval<int>("last"), 0);
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
}

TEST_P(Subpackage, AScriptsTryCountServesTheRequestsThatFollow) {
    if (downloader == Downloader::Host)
        GTEST_SKIP() << "the host tries as it likes";
    server.Script(Md5Of(0), {.status = 500, .times = 2});
    const TestScripts lua;
    // The script first sees the 1 that Relaunch set. With 3 tries, the two scripted failures and
    // the success fit into a single request, so the file never counts as failed.
    ASSERT_TRUE(lua.Passes(R"(
        local m = CSSubpackageManager.GetInstance()
        equal(m.tryCount, 1)
        m.tryCount = 3
        m:StartDownload()
    )"));
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    // One request of three tries: the file was never queued again.
    EXPECT_EQ(server.Count(Md5Of(0)), 3u);
    EXPECT_FALSE(launch->Log.Has("下载小包资源出错")) << launch->Log.Text();
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
}

TEST_P(Subpackage, TheManagerLogsItsModeAndStopsTheHostsRunInEitherMode) {
    const std::string line = fmt::format("IsJavaDown: {}", downloader == Downloader::Host ? "True" : "False");
    // The log already holds such lines, so the test compares with this count instead of expecting
    // one.
    const int lines = launch->Log.Count(line);  // the patch step writes the same line
    RecordingHost host(&launch->StandIn);
    // Dispose tells the host to stop even when the game's own threads do the work, and so does
    // OnDestroyCallBack below: one recorded call each.
    manager->Dispose();
    EXPECT_EQ(host.CallsOf("OnDownloadSubpackStop").size(), 1u);
    manager = CSSubpackageManager::GetInstance().shared_from_this();
    manager->Init({});
    EXPECT_EQ(launch->Log.Count(line), lines + 1);
    manager->OnDestroyCallBack();
    EXPECT_EQ(host.CallsOf("OnDownloadSubpackStop").size(), 2u);
}

// An asset that the game needs soon: its archive goes ahead of the others, in a run of the host too.
TEST_P(Subpackage, AnAssetThatTheScriptsAskForEarlyIsFetchedFirst) {
    const auto last = Listed().back();  // without a wish it would come last
    std::string asset;
    // The manifest lists archives, not assets, so the test tries all seven assets for the one
    // whose only archive is the last in the list.
    for (const std::string& name : {"large", "f0", "f1", "f2", "f3", "f4", "f5"}) {
        if (Game::AssetManager::GetDependentPhysicalPaths("World/" + name + ".txt") ==
            std::vector<std::string>{last->target})
            asset = "World/" + name + ".txt";
    }
    ASSERT_FALSE(asset.empty()) << last->target;
    const std::string md5 = (*launch)->GetVersionAsset(last->target)->md5;
    std::mutex filesLock;
    std::vector<std::string> files;  // in the order of their first request
    // Notes a file at its first request only, so a second try or a request for its size does not
    // disturb the order.
    server.OnRequest([&](const HttpServer::Request& request) {
        const std::scoped_lock lock(filesLock);
        if (request.path.size() >= 32 && std::ranges::find(files, request.path) == files.end())
            files.push_back(request.path);
    });

    // The host is handed the files in one list, and its threads' requests may reach the server in any order.
    RecordingHost host(&launch->StandIn);
    std::string firstForHost;
    // Keeps the first path of the first list and then passes the call on, so the download still
    // takes place.
    host.On("DownloadSubpack", [&](const RecordingHost::Call& call) {
        if (firstForHost.empty()) {
            const auto settings = Support::ParseJson(call.Text(0));
            const std::string list = Support::ReadTextFile(settings["downloadConfPath"].get<std::string>());
            firstForHost = Support::Split(Support::Split(list, "\n").at(0), "<#>").at(0);
        }
        return launch->StandIn.Invoke(call.className, call.method, call.args);
    });

    const TestScripts lua;
    lua.State->SetGlobal("asset", asset);
    // The wish is added twice and once beside an asset that does not exist, yet it counts as one.
    // HaveSubpackageFile is true as long as one of the named assets is still to come. A single
    // thread makes the order of the requests the order of the queue.
    ASSERT_TRUE(lua.Passes(R"(
        local m = CSSubpackageManager.GetInstance()
        m:AddOptimalFile({asset})
        m:AddOptimalFile({asset, "World/none.txt"})
        equal(m:GetOptimalCount(), 1)
        assert(m:HaveSubpackageFile({"World/none.txt", asset}))
        m:ChangeDownloadThreadCount(1)
        m:StartDownload()
    )"));
    ASSERT_TRUE(WaitForEnd()) << launch->Log.Text();
    EXPECT_THAT(MissingFiles(), testing::IsEmpty());
    // Once the archive is stored, the asset no longer counts as part of the sub-package to come,
    // and the wish is used up.
    EXPECT_FALSE(manager->HaveSubpackageFile({asset}));
    EXPECT_EQ(manager->GetOptimalCount(), 0);
    const std::scoped_lock lock(filesLock);
    ASSERT_EQ(files.size(), kFiles + 1u);
    // The host's list names the file by its path in the host's layout, while the server sees the
    // MD5 at the end of the path, so the two modes need different checks.
    if (downloader == Downloader::Host) {
        EXPECT_EQ(firstForHost, Game::AssetStore::HostRelativePath(last->target));
    } else {
        // The own threads were lowered to one.
        EXPECT_TRUE(files.front().ends_with(md5)) << testing::PrintToString(files);
    }
}

// A sub-package build in two languages whose manifest is large enough that its parse is still under way when
// the test acts.
class SubpackageManifest : public UpdateFixture {
protected:
    // Entries in the stream group. Their number makes the parse last long enough to be caught
    // while it runs.
    static constexpr int kStreamed = 20000;

    SubpackageManifest() {
        server.ServeFolder(game.Cdn());
        game.EditSettings(R"({"subpackage": {"folders": ["World"]}})");
        AddAlertWindow(game);
        game.Write("assets/World/f.txt", "in the sub-package");
        game.Write("data/lua/words.lua", "return {}");
        game.Write("data/lua_en/words.lua", "return {}");
        game.Pack("v1", server.Url());
        // Replaces the packed manifest before the launch, so the launch and the manager see the
        // large one.
        WriteManifest(kStreamed, std::string(32, 'A'));
        Game::CSVersion::isSubpackage = true;
        Launch();
    }
    ~SubpackageManifest() override {
        CSSubpackageManager::GetInstance().Dispose();
        Game::CSVersion::isSubpackage = false;
        Game::CSSubpackageManager::isSubpackage = false;
    }

    // Without `md5`, each entry has an MD5 of its own, which makes the file as hard to decode as a real one.
    void WriteManifest(int streamed, const std::string& md5 = {}) const {
        const auto entry = [&](std::string target) {
            std::string sum = md5.empty() ? Support::Md5Hex(Support::AsBytes(target)) : md5;
            return std::make_shared<Game::VersionSortAsset>(std::move(target), "10", std::move(sum), "",
                                                            "v1");
        };
        // The group list holds one entry and stream holds the many, so a lookup in the wrong group
        // shows.
        VersionSortAssetCollection manifest{.version = "v7", .list = {{entry("listed")}}, .extend = {{}}};
        manifest.stream.emplace();
        for (int index = 0; index < streamed; ++index)
            manifest.stream->push_back(entry(fmt::format("streamed{}", index)));
        Support::ReplaceFile(game.Package() + "/streaming/" + VersionSortAssetCollection::kFileName,
                             manifest.Write(), Support::Durability::Deferred);
    }
    // What Init gave scripts and the asset loader to ask.
    static void ExpectTheWholeManifest(const CSSubpackageManager& manager) {
        EXPECT_EQ(manager.subpackVersion, "v7");
        EXPECT_TRUE(manager.CheckInSubpackage("listed"));
        // With 20000 entries this asks for streamed19999, the last one written, so a parse that
        // stopped early would be noticed.
        EXPECT_TRUE(manager.CheckInSteam(fmt::format("streamed{}", kStreamed - 1)));
        EXPECT_FALSE(manager.CheckInSteam("listed"));
    }
    // Steps until the task queue is busy. The tests that act in the middle of the parse have to
    // call this first, as PrepareManifest may not have started the job yet.
    bool IsParsing() {
        return launch->StepUntil([] { return Game::TaskFactory::IsTasking(); });
    }
    // The sub-package of `language` has all come, at this application version.
    void MarkDownloaded(const std::string& language) const {
        Support::ReplaceFile(fmt::format("{}/subpackage_flag_{}.tag", (*launch)->LocalResPath, language), "",
                             Support::Durability::Deferred);
        Engine::Runtime::Get().Prefs().SetString("app_version", Game::CSVersion::Version);
    }
    // The launch's steps from the splash to the choice of the language, as the launch chain groups them.
    void RunSplashAndLanguage() {
        using namespace Game;
        bool isDone = false;
        GameContext& ctx = **launch;
        // The groups run one after the other, so the last action tells that both the splash and
        // the language step are over.
        ctx.SequenceRunProcessors(
            {std::make_shared<MultipleProcessor>(ctx, ProcessorList{std::make_shared<SplashProcessor>(ctx)}),
             std::make_shared<MultipleProcessor>(ctx,
                                                 ProcessorList{std::make_shared<LoadLanguageProcessor>(ctx)}),
             std::make_shared<ActionProcessor>(ctx, [&] { isDone = true; })});
        ASSERT_TRUE(launch->StepUntil([&] { return isDone; }));
    }
};

// The flag file that tells whether a download is due is the language's, which the launch chooses only after
// the splash.
TEST_F(SubpackageManifest, IsReadAheadOnlyWhenTheChosenLanguagesDownloadIsDue) {
    Engine::Runtime::Get().Prefs().SetString("CurLanguage", "en");
    (*launch)->UpdateSupportLanguage("cn|en");
    for (const bool isDue : {false, true}) {
        SCOPED_TRACE(isDue ? "due" : "done");
        // The language is en in both rounds. When the download is due, only the flag of cn exists;
        // when it is done, only that of en. Looking at the wrong language's flag therefore gives
        // the wrong answer in both rounds.
        MarkDownloaded(isDue ? "cn" : "en");
        launch->Log.Clear();
        RunSplashAndLanguage();
        ASSERT_EQ((*launch)->CurLanguage(), "en");
        // Long enough for a read to end, when one has begun.
        const auto isRead = [&] { return launch->Log.Count("VersionSortReader, total") == 3; };
        // Three such lines mean that the readers of the manifest are built. When the download is
        // done nothing may be read, so the shorter wait is expected to run out.
        EXPECT_EQ(launch->StepUntil(isRead, TestEngine::kFrame, isDue ? 30 : 2), isDue) << "before Init";
        CSSubpackageManager& manager = CSSubpackageManager::GetInstance();
        bool isReady = false;
        manager.Init([&] { isReady = true; });
        ASSERT_TRUE(launch->StepUntil([&] { return isReady && !Game::TaskFactory::IsTasking(); }));
        // The count is still 3 when due, so Init used what was read ahead and did not parse again.
        // When done it stays 0, so Init reads nothing either.
        EXPECT_EQ(launch->Log.Count("VersionSortReader, total"), isDue ? 3 : 0) << "after Init";
        EXPECT_EQ(manager.NeedDownload, isDue);
        if (isDue)
            ExpectTheWholeManifest(manager);
        manager.Dispose();
        // Both flags go, so the second round starts without the one left by the first.
        Support::RemoveFile(fmt::format("{}/subpackage_flag_{}.tag", (*launch)->LocalResPath, "cn"));
        Support::RemoveFile(fmt::format("{}/subpackage_flag_{}.tag", (*launch)->LocalResPath, "en"));
    }
}

// A quit ends the runtime, which joins the task queue's thread; a restart lets the next launch's jobs start
// only once the job under way has ended. Neither may wait for the parse.
TEST_F(SubpackageManifest, AQuitOrARestartDuringTheParseStopsIt) {
    using Clock = std::chrono::steady_clock;
    WriteManifest(50000);  // a parse of about 100 ms, against a few for a quit without one
    const Support::Bytes file =
        Support::ReadFile(game.Package() + "/streaming/" + VersionSortAssetCollection::kFileName);
    // The duration of a full parse on this machine serves as the measure, which keeps the limit
    // below independent of how fast the machine is.
    const auto parseStart = Clock::now();
    ASSERT_TRUE(VersionSortAssetCollection::Parse(file));
    const auto parse = Clock::now() - parseStart;

    for (const bool isQuit : {true, false}) {
        SCOPED_TRACE(isQuit ? "quit" : "restart");
        // The quit round destroys the launch, so the restart round needs a new one.
        if (!launch)
            Launch();
        CSSubpackageManager::GetInstance().PrepareManifest(**launch);
        ASSERT_TRUE(IsParsing());
        const auto start = Clock::now();
        if (isQuit) {
            (*launch)->IsQuit = true;
            CSSubpackageManager::GetInstance().Dispose();
            launch.reset();
        } else {
            CSSubpackageManager::GetInstance().Dispose();
            launch->Restart();
            // After a restart the job under way must first end before others can start, so the
            // time until the queue is idle is what the next launch would wait.
            ASSERT_TRUE(launch->StepUntil([] { return !Game::TaskFactory::IsTasking(); }, 0));
        }
        const auto waited = Clock::now() - start;
        // Half a parse is the limit: a stop that let the job run to its end would take about the
        // whole of it.
        EXPECT_LT(waited, parse / 2) << "waited " << std::chrono::duration<double, std::milli>(waited).count()
                                     << " ms, the parse takes "
                                     << std::chrono::duration<double, std::milli>(parse).count() << " ms";
    }
    EXPECT_FALSE(launch->Log.Has("Exception")) << "a stop is no failure";
}

TEST_F(SubpackageManifest, InitFindsThePreparedReadersOrWaitsForThem) {
    for (const bool parsed : {true, false}) {
        CSSubpackageManager& manager = CSSubpackageManager::GetInstance();
        manager.PrepareManifest(**launch);
        ASSERT_TRUE(IsParsing());
        if (parsed)
            ASSERT_TRUE(launch->StepUntil([] { return !Game::TaskFactory::IsTasking(); }));
        int ready = 0;
        manager.Init([&] { ++ready; });
        // With the readers ready, Init calls back before it returns. Otherwise the callback comes
        // in a later step, when the parse is through. In both cases it must come once, which the
        // extra ticks confirm.
        EXPECT_EQ(ready, parsed ? 1 : 0) << "parsed: " << parsed;
        ASSERT_TRUE(launch->StepUntil([&] { return ready > 0; }));
        launch->Tick(3);
        EXPECT_EQ(ready, 1);
        ExpectTheWholeManifest(manager);
        manager.Dispose();
    }
}

TEST_F(SubpackageManifest, ARestartDuringTheParseWaitsForNothingAndLosesNothing) {
    const auto loader = (*launch)->LoaderManager;
    // A weak pointer, so that the test itself does not keep the first manager alive.
    std::weak_ptr<CSSubpackageManager> first = CSSubpackageManager::GetInstance().shared_from_this();
    first.lock()->PrepareManifest(**launch);
    ASSERT_TRUE(IsParsing());
    first.lock()->Dispose();
    launch->Restart();
    // The manager is gone while its parse still runs, so the job must not hold or use it. Its
    // result has no one left to go to.
    EXPECT_TRUE(first.expired());
    first.reset();  // so that its memory is freed, and a use of it shows
    EXPECT_TRUE(Game::TaskFactory::IsTasking()) << "the restart waited for the parse";

    (*launch)->LoaderManager = loader;  // the scene object outlives the restart
    // The new manager prepares its manifest while the job of the first may still be running, and
    // must end up with a complete one of its own.
    CSSubpackageManager& next = CSSubpackageManager::GetInstance();
    next.PrepareManifest(**launch);
    bool isReady = false;
    next.Init([&] { isReady = true; });
    ASSERT_TRUE(launch->StepUntil([&] { return isReady; }, 0.05, 60));
    ExpectTheWholeManifest(next);
}

// Two downloaders times two ways of naming files: every test of the suite runs four times, and the
// name of a run shows its pair, for example HostPlainNames.
INSTANTIATE_TEST_SUITE_P(
    , Subpackage,
    testing::Combine(testing::Values(UpdateLaunch::Downloader::Host, UpdateLaunch::Downloader::OwnThreads),
                     testing::Values(kPlainNames, kScrambledNames)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == UpdateLaunch::Downloader::Host ? "Host"
                                                                                     : "OwnThreads") +
               (std::get<1>(info.param) == kPlainNames ? "PlainNames" : "ScrambledNames");
    });

}  // namespace
}  // namespace Testing

namespace Game {
namespace {

// Gives each target both of its entries, the one of the sub-package manifest and the one of the
// version manifest. Every file has size 10, so a total is ten times the number of files.
SubpackageDownload::FileList FilesOf(std::initializer_list<const char*> targets) {
    std::vector<SubpackageDownload::File> files;
    for (const char* target : targets) {
        files.push_back({std::make_shared<VersionSortAsset>(target, "10", "M", "0", "1"),
                         std::make_shared<VersionAsset>(target, "1", "10", "M")});
    }
    return std::make_shared<const std::vector<SubpackageDownload::File>>(std::move(files));
}

// Without threads at work: the host's side of the list, which shares the queue with own threads.
TEST(SubpackageDownload, ATargetListedTwiceIsQueuedAndCountedOnceAndThoseAskedForComeFirst) {
    Testing::TempFolder folder;
    // The gate, the try count and the counter are declared before the download, so they are
    // destroyed after it.
    const SubpackageDownload::Gate gate;
    const std::atomic<int> tries = 1;
    std::atomic<int> ends = 0;
    SubpackageDownload download(FilesOf({"a", "b", "a", "c"}), {.resRoot = folder.Path()}, tries, gate,
                                {.onAllStored = [&] { ++ends; }});
    // Of the four targets, a comes twice and counts once: 3 files and 30 bytes.
    EXPECT_EQ(download.Size(), 3u);
    EXPECT_EQ(download.TotalSize(), 30);

    // Only c moves to the front; a and b keep their order behind it.
    download.Prioritize("c");
    std::vector<std::string> order;
    for (const VersionAssetPtr& asset : download.TakeQueued())
        order.push_back(asset->path);
    EXPECT_THAT(order, testing::ElementsAre("c", "a", "b"));

    download.Requeue("a");  // failed: it is taken again, and only it
    EXPECT_EQ(download.QueuedCount(), 1u);
    // The repeated reports of a and c must not be subtracted again: three files of 10 bring the
    // remaining size from 30 to exactly 0. The end callback is waited for, as it need not have run
    // when the last MarkStored returns.
    for (const char* target : {"a", "a", "b", "c", "c"})
        download.MarkStored(target);
    EXPECT_EQ(download.RemainSize(), 0);
    EXPECT_EQ(download.PendingCount(), 0u);
    EXPECT_TRUE(Testing::WaitUntil([&] { return ends > 0; }));
}

// A host that is still at work when the download ends keeps what it was handed.
TEST(SubpackageDownload, TheHostsFilesOutliveTheDownload) {
    Testing::TempFolder folder;
    const SubpackageDownload::Gate gate;
    const std::atomic<int> tries = 1;
    std::vector<VersionAssetPtr> taken;
    {
        SubpackageDownload download(FilesOf({"a", "b"}), {.resRoot = folder.Path()}, tries, gate, {});
        // The entries are shared pointers, so the host's side owns its share of them. The download
        // and its file list end with this scope, and the entries must still be readable below.
        taken = download.TakeQueued();
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->path + taken[1]->path + taken[1]->md5, "abM");
}

}  // namespace
}  // namespace Game
