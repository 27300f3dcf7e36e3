// Requests through the facade, from every place an archive can lie, and what happens when it cannot be had.

#include <gmock/gmock.h>

#include "asset/loader/asset_loader.h"
#include "asset/loader/loading_entry_manager.h"
#include "asset/pool/asset_pool.h"
#include "asset/pool/asset_record.h"
#include "core/base/utils_compression.h"
#include "core/config/cs_version.h"
#include "core/loader/loader_manager.h"
#include "engine/assets/text_asset.h"
#include "engine/platform/device.h"
#include "engine/scene/game_object.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "tests/support/asset_fixture.h"

namespace Game {
namespace {

using Testing::AssetFixture;
using Where = AssetFixture::Where;
using Mode = AssetBundleEncryptMode;
using NameMode = AssetBundleNameMode;

std::string TextOf(const ObjectRef& object) {
    const auto text = Engine::Cast<Engine::TextAsset>(object);
    return text ? std::string(text->Text()) : "<none>";
}

std::vector<Engine::ArchiveObject> Note(std::string_view text) {
    return {Engine::TextObject("note", Support::ToBytes(text))};
}

// The caller's physicalPaths goes between the brackets as it stands, so it must already be quoted
// and separated by commas, while path gets its quotes here. The doubled braces are fmt's escape
// for single ones.
std::vector<Engine::ArchiveObject> RecordFile(const std::string& path, std::string_view physicalPaths) {
    return {Testing::DocumentObject(
        "AssetRecordScriptableObject", "record",
        fmt::format(R"("dependencyEntries": [{{"path": "{}", "physicalPaths": [{}]}}])", path,
                    physicalPaths))};
}

// A request for World/local.txt is answered from world$local.txt.single: lower case, $ for the
// slash and .single at the end. That is how the requests below meet what was published. The
// fixture is built inside the loop, so the three archives are published anew for each mode.
TEST(AssetLoading, EveryPlaceInEveryEncryptionModeGivesTheMainObject) {
    for (const Mode mode : {Mode::None, Mode::Offset, Mode::AES}) {
        AssetFixture assets(mode);
        assets.Publish("world$packaged.txt.single", Note("packaged"), Where::Package);
        assets.Publish("world$local.txt.single", Note("local"), Where::Local);
        // Only the server has it, so it is fetched by the repair, stored and opened from the local folder.
        assets.Publish("world$remote.txt.single", Note("remote"), Where::Server);

        for (const auto& [path, text] : {std::pair{"World/packaged.txt", "packaged"},
                                         {"World/local.txt", "local"},
                                         {"World/remote.txt", "remote"}}) {
            const auto answer = assets.Request(path);
            ASSERT_TRUE(assets.StepUntilAnswered(*answer)) << path;
            EXPECT_EQ(TextOf(answer->object), text) << static_cast<int>(mode);
        }
        // The repair has to leave two traces, the file on disk and the name in the set behind
        // ExistLocalAsset, so they are checked separately.
        EXPECT_TRUE(Support::FileExists(assets.LocalFile("world$remote.txt.single")));
        EXPECT_TRUE(AssetManager::ExistLocalAsset("world$remote.txt.single"));
        EXPECT_FALSE(assets.Log.Has("[ERROR]Asset not exist"));
        EXPECT_FALSE(assets.Log.Has("[ERROR]DaemonLoad"));
    }
}

TEST(AssetLoading, ADamagedArchiveIsFetchedAgainStoredWholeAndOpenedFromTheLocalFolder) {
    for (const NameMode nameMode : {NameMode::None, NameMode::XORSimple}) {
        AssetFixture assets(Mode::Offset, {}, nameMode);
        const std::string archive = "world$damaged.txt.single";
        assets.Publish(archive, Note("good"), Where::Server);
        // Under XORSimple the server knows the archive by a scrambled name, so the script and the
        // count go by this address and not by the archive name.
        const std::string serverPath = assets.ServerPath(archive);
        // Two replies of 500 come before the real bytes, which makes the third attempt the one
        // that succeeds.
        assets.Server.Script(serverPath, {.status = 500, .times = 2});
        // The good bytes were published for the server alone. This puts unreadable ones in the
        // package, so the load begins with a file that exists but does not open.
        Support::ReplaceFile(assets.PackageFile(archive), "not an archive");

        const auto answer = assets.Request("World/damaged.txt");
        ASSERT_TRUE(assets.StepUntilAnswered(*answer));
        EXPECT_EQ(TextOf(answer->object), "good");
        // Two failed attempts and a good one make three server requests and two failure messages,
        // yet RetryLoadCount stands at 1: it counts the repair of the archive, not the attempts
        // within it.
        EXPECT_EQ(assets.Server.Count(serverPath), 3);
        EXPECT_EQ(assets.Log.Count("retryload asset from remote failed"), 2);
        EXPECT_EQ(AssetManager::RetryLoadCount[archive], 1);
        // The stored bytes are compared with the local encoding of the content, so neither a
        // partial file nor one in another encoding would pass.
        EXPECT_EQ(Support::ReadFile(assets.LocalFile(archive)),
                  assets.Encoded(archive, Note("good"), Where::Local));
        // Written beside and renamed: nothing else is left in its folder.
        EXPECT_THAT(Support::ListFiles(std::string(Support::FolderOf(assets.LocalFile(archive)))),
                    testing::SizeIs(1));
    }
}

TEST(AssetLoading, AnArchiveThatCannotBeHadCompletesItsRequestsWithoutAnObject) {
    AssetFixture assets;
    // Listed but published nowhere, so the loader knows the archive and still finds no bytes for
    // it. World/unlisted.txt below is the other case, a path that has no listing either.
    assets.List("world$nowhere.txt.single");
    const auto nowhere = assets.Request("World/nowhere.txt");
    const auto unlisted = assets.Request("World/unlisted.txt");
    const auto again = assets.Request("World/nowhere.txt");
    ASSERT_TRUE(assets.StepUntil([&] { return nowhere->calls && unlisted->calls && again->calls; }));
    EXPECT_FALSE(nowhere->object);
    EXPECT_FALSE(unlisted->object);
    // Both requests for World/nowhere.txt share one series of attempts. A second series would
    // raise this count above 8 and log the error below twice.
    EXPECT_EQ(assets.Server.Count("nowhere"), 8);
    EXPECT_EQ(assets.Log.Count("[ERROR]Asset not exist and retryload failed, path: world$nowhere.txt.single"),
              1);

    // The empty entry goes like any other, and a new request tries again.
    assets.Publish("world$nowhere.txt.single", Note("there"), Where::Package);
    // The order matters: the bytes are published and the failed entry is swept before the new
    // request, which then has to load the archive instead of meeting the earlier failure.
    AssetManager::UnloadUnusedAssets(false);
    const auto later = assets.Request("World/nowhere.txt");
    ASSERT_TRUE(assets.StepUntilAnswered(*later));
    EXPECT_EQ(TextOf(later->object), "there");
}

TEST(AssetLoading, ServerBytesThatDoNotDecodeAreNotStored) {
    AssetFixture assets(Mode::None, Mode::AES);
    const std::string archive = "world$garbled.txt.single";
    assets.Publish(archive, Note("good"), Where::Server);
    // AES works in blocks of 16 bytes, so a body of 17 cannot be decoded. It arrives as an
    // ordinary reply, which means that the decoding and not the transfer has to reject it.
    assets.Server.Script(archive, {.body = "seventeen bytes.."});

    const auto answer = assets.Request("World/garbled.txt");
    ASSERT_TRUE(assets.StepUntilAnswered(*answer));
    EXPECT_FALSE(answer->object);
    // Neither the file nor the name may remain, or a later request would take the garbled bytes
    // for a stored archive.
    EXPECT_FALSE(Support::FileExists(assets.LocalFile(archive)));
    EXPECT_FALSE(AssetManager::ExistLocalAsset(archive));
}

TEST(AssetLoading, AStoreThatFailsLeavesTheArchiveFailedAndTheWorkersRunning) {
    AssetFixture assets;
    const std::string archive = "world$unstorable.txt.single";
    assets.Publish(archive, Note("good"), Where::Server);
    const std::string folder(Support::FolderOf(assets.LocalFile(archive)));
    // These are the steps of storing a file, failed one at a time. Whichever one throws, the
    // request must still be answered, and neither a file nor a known name may be left.
    for (const auto failing : {Support::FileOperation::CreateFolder, Support::FileOperation::Open,
                               Support::FileOperation::Write, Support::FileOperation::Rename}) {
        // The hook throws only for paths under the archive's local folder, so file operations
        // elsewhere go on working. It refers to folder, which outlives it because unhook clears
        // the hook at the end of the round.
        Support::SetFileHook([&, failing](Support::FileOperation operation, const std::string& path) {
            if (operation == failing && path.starts_with(folder))
                throw Support::FileError("disk full");
        });
        // Runs at the end of the round and also when an ASSERT returns early, so the failing hook
        // does not reach the loads below or a later test.
        const Support::ScopeExit unhook([] { Support::SetFileHook({}); });

        const auto answer = assets.Request("World/unstorable.txt");
        ASSERT_TRUE(assets.StepUntilAnswered(*answer));
        EXPECT_FALSE(answer->object);
        EXPECT_TRUE(assets.Log.Has("[ERROR]Asset not exist and retryload failed, path: " + archive));
        EXPECT_FALSE(AssetManager::ExistLocalAsset(archive));
        EXPECT_FALSE(Support::FileExists(assets.LocalFile(archive)));
        // Drops the failed entry, so that the next round loads the archive again and meets its own
        // failing operation.
        AssetManager::UnloadUnusedAssets(false);
    }

    // Every worker is still there: as many archives as workers load at once.
    std::vector<std::shared_ptr<AssetFixture::Answer>> answers;
    // The loop runs one past the worker count: with 8 workers it requests after0 to after8, nine
    // archives, and the last answer is checked against number 9 - 1.
    for (int i = 0; i < AssetLoader::WorkerCountFor(Engine::SystemMemoryMegabytes()) + 1; ++i) {
        const std::string name = fmt::format("after{}", i);
        assets.Publish(fmt::format("world${}.txt.single", name), Note(name), Where::Package);
        answers.push_back(assets.Request(fmt::format("World/{}.txt", name)));
    }
    ASSERT_TRUE(
        assets.StepUntil([&] { return std::ranges::all_of(answers, [](auto& a) { return a->calls; }); }));
    EXPECT_EQ(TextOf(answers.back()->object), fmt::format("after{}", answers.size() - 1));
}

TEST(AssetLoading, ADownloadThatStallsIsGivenUp) {
    AssetFixture assets;
    const std::string archive = "world$stalled.txt.single";
    assets.Publish(archive, Note("good"), Where::Server);
    // The first reply stops after four bytes and, with times at 1, the next attempt gets the whole
    // archive. Hence the good text together with exactly one logged failure.
    assets.Server.Script(archive, {.stallAfter = 4, .times = 1});

    const auto answer = assets.Request("World/stalled.txt");
    // An explicit limit is given because the stalled attempt has to be abandoned before the second
    // one can deliver.
    ASSERT_TRUE(assets.StepUntilAnswered(*answer, 60));
    EXPECT_EQ(TextOf(answer->object), "good");
    EXPECT_EQ(assets.Log.Count("retryload asset from remote failed"), 1);
}

TEST(AssetLoading, RequestsCompleteWhenObjectReadingIsSwitchedOffUnderThem) {
    AssetFixture assets;
    AssetManager::GetInstance();
    for (const auto& name : {"own", "late"})
        assets.Publish(fmt::format("world${}.txt.single", name), Note(name), Where::Package);
    // Repaired from the server, it comes frames after the other.
    assets.Publish("world$dependency.txt.single", Note("dependency"), Where::Server);
    // The record is built in memory instead of being read from a file. It lists the dependency
    // first and the archive itself last, and the request is answered with the object of that last
    // one.
    auto record = Engine::Create<AssetRecordScriptableObject>();
    record->dependencyEntries = {
        {"World/switch.txt", {"world$dependency.txt.single", "world$own.txt.single"}}};
    AssetRecord::Initialize(record.Get());

    // Pooled without their objects, and then nobody would read them.
    const auto first = assets.Request("World/switch.txt");
    // Stops when own is pooled and the dependency, still coming from the server, is not, so the
    // first request is caught half loaded. The assertion after it makes sure that the download has
    // not finished first, since the switch would then prove nothing.
    ASSERT_TRUE(assets.StepUntil([] { return AssetPool::HasAsset("world$own.txt.single"); }));
    ASSERT_FALSE(AssetPool::HasAsset("world$dependency.txt.single"));
    AssetManager::SetUseCoroutineLoadAB(false);
    const auto second = assets.Request("World/late.txt");
    // The first request was made before the switch and the second after it. Both have to complete,
    // and with their objects.
    ASSERT_TRUE(assets.StepUntil([&] { return first->calls && second->calls; }));
    EXPECT_EQ(TextOf(first->object), "own");
    EXPECT_EQ(TextOf(second->object), "late");

    // And back, under a request that waits.
    AssetManager::SetUseCoroutineLoadAB(true);
    // The request is made before its archive is published, so only its completion is asserted and
    // not what it brings.
    const auto third = assets.Request("World/unlisted-yet.txt");
    assets.Publish("world$unlisted-yet.txt.single", Note("third"), Where::Package);
    ASSERT_TRUE(assets.StepUntilAnswered(*third));
}

TEST(AssetLoading, RequestsOfOneArchiveQueueItOnceAndCompleteInTheOrderMade) {
    AssetFixture assets;
    assets.Publish("world$shared.txt.single", Note("shared"), Where::Server);
    std::vector<int> order;
    // Odd requests are HIGH and even ones LOW. Were priority applied among the callers of one
    // archive, the odd numbers would be heard first and the sorted check below would fail.
    for (int i = 0; i < 20; ++i)
        AssetManager::GetObject(
            "World/shared.txt", 30, [&order, i](const ObjectRef&) { order.push_back(i); },
            i % 2 ? AssetPriority::HIGH : AssetPriority::LOW);
    ASSERT_TRUE(assets.StepUntil([&] { return !order.empty(); }));
    // StepUntil returns after the first pass that answers anything. That pass answers 15 of the 20
    // waiting requests, and a single further step answers the other five.
    EXPECT_EQ(order.size(), 15);
    assets.Step();
    EXPECT_EQ(order.size(), 20);
    EXPECT_TRUE(std::ranges::is_sorted(order));
    EXPECT_EQ(assets.Server.Count("shared"), 1);
}

TEST(AssetLoading, CallbacksMayRequestThrowAndDisposeDuringTheCompletionPass) {
    AssetFixture assets;
    assets.Publish("world$a.txt.single", Note("a"), Where::Package);
    assets.Publish("world$b.txt.single", Note("b"), Where::Package);
    std::vector<std::string> heard;
    // This callback does three things in turn: it records its object, asks for the same archive
    // again and throws. The first two must survive the exception, and "b" must still be answered.
    AssetManager::GetObject("World/a.txt", 30, [&](const ObjectRef& object) {
        heard.push_back(TextOf(object));
        // Ready at once, but answered on a later pass.
        AssetManager::GetObject("World/a.txt", 30, [&](const ObjectRef&) { heard.emplace_back("nested"); });
        throw Support::Error("boom");
    });
    AssetManager::GetObject("World/b.txt", 30,
                            [&](const ObjectRef& object) { heard.push_back(TextOf(object)); });
    // "b" may load a pass later than "a" on a busy machine, so only the nested answer's pass is held.
    ASSERT_TRUE(assets.StepUntil([&] { return std::ranges::count(heard, "a") > 0; }));
    // If a request made inside a callback were answered in the same pass, a callback that asks
    // again each time could keep the pass from ending.
    EXPECT_EQ(std::ranges::count(heard, "nested"), 0) << "answered in the pass that asked for it";
    EXPECT_TRUE(assets.Log.Has("[ERROR]PollLoadingEntry, path: world$a.txt.single, error: boom[/ERROR]"));
    ASSERT_TRUE(assets.StepUntil([&] { return heard.size() >= 3; }));
    // The exact list also shows that the callback that threw was not called a second time: "a"
    // appears once.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("a", "b", "nested"));

    // Disposing from inside a callback drops the rest unheard.
    AssetManager::GetObject("World/b.txt", 30, [&](const ObjectRef&) { LoadingEntryManager::Dispose(); });
    AssetManager::GetObject("World/b.txt", 30, [&](const ObjectRef&) { heard.emplace_back("dropped"); });
    assets.Step(5);
    EXPECT_EQ(heard.size(), 3);
}

TEST(AssetLoading, SweepsStartedByCallbacksLeaveTheArchivesOfThePassAlone) {
    AssetFixture assets;
    for (const char* name : {"first", "second", "third"})
        assets.Publish(fmt::format("world${}.txt.single", name), Note(name), Where::Package);
    std::vector<std::string> heard;
    AssetManager::GetObject("World/first.txt", 0, [&](const ObjectRef& object) {
        heard.push_back(TextOf(object));
        // Raising the count and lowering it again makes the second archive a candidate for the
        // sweep that follows, although its own callback has yet to run. Were it unloaded here,
        // "second" would not be heard below.
        AssetManager::IncreaseReferenceCount("World/second.txt");
        AssetPool::DecreaseReferenceCount("World/second.txt", true);
        AssetManager::UnloadUnusedAssets(true);
    });
    for (const char* path : {"World/second.txt", "World/third.txt"})
        AssetManager::GetObject(path, 0, [&](const ObjectRef& object) { heard.push_back(TextOf(object)); });
    ASSERT_TRUE(assets.StepUntil([&] { return heard.size() == 3; }));
    EXPECT_THAT(heard, testing::ElementsAre("first", "second", "third"));
    // Once the callbacks have run, the same sweep must empty the pool, so whatever protected the
    // archives during the pass has to be gone by now.
    AssetManager::UnloadUnusedAssets(true);
    EXPECT_THAT(AssetPool::GetAssetDict(), testing::IsEmpty());
}

TEST(AssetLoading, AnInterfaceTemplateNeedsARecordEntryAndIsAnsweredAtOnceWithout) {
    AssetFixture assets;
    const auto answer = assets.Request("Prefabs/UI/Alchemy/AlchemyWindow.prefab");
    // There has been no Step yet, so the answer must have come from within the request itself.
    EXPECT_EQ(answer->calls, 1);
    EXPECT_FALSE(answer->object);
    EXPECT_TRUE(assets.Log.Has("GetObject refused \"Prefabs/UI/Alchemy/AlchemyWindow.prefab\""));
    EXPECT_FALSE(AssetManager::HasAsset("Prefabs/UI/Alchemy/AlchemyWindow.prefab"));
    // Nothing is published for this path either. HasAsset turns down the interface template for
    // want of a record entry, but not this prefab.
    EXPECT_TRUE(AssetManager::HasAsset("Unit/Npc/Prefab/71006.prefab"));
    assets.Publish("world$gone.txt.single", Note("gone"), Where::Server);
    // The archive is on the server, yet this call must answer at once and so reports the object as
    // not found. The twenty steps and the count of 0 show that it starts no download in the
    // background.
    EXPECT_FALSE(AssetManager::GetUIAssemblyObject("world$gone.txt.single"));
    EXPECT_TRUE(assets.Log.Has("[ERROR]Object not found: world$gone.txt.single, key not found[/ERROR]"));
    assets.Step(20);
    EXPECT_EQ(assets.Server.Count(), 0);
}

TEST(AssetLoading, RecordFilesAreNamedByTheirOwnTypeAndOpenedFromTheirBytes) {
    for (const Mode mode : {Mode::None, Mode::Offset, Mode::AES}) {
        AssetFixture assets(mode);
        // The path carries the mode's number, so an entry read in one round cannot satisfy the
        // check of another.
        const std::string path = fmt::format("Unit/Recorded{}.prefab", static_cast<int>(mode));
        assets.Publish(AssetManager::ASSET_RECORD_NAME, RecordFile(path, R"("first")"), Where::Package);
        assets.Publish(AssetManager::ASSET_RECORD_NAME_ACT, RecordFile(path, R"("dependency", "own")"),
                       Where::Local);
        int calls = 0;
        AssetManager::GetAssetRecord([&] { ++calls; });
        ASSERT_TRUE(assets.StepUntil([&] { return calls > 0; }));
        // Two record files are read but the callback belongs to both together. The extra steps
        // would expose a second call.
        assets.Step(5);
        EXPECT_EQ(calls, 1);
        // The second file's entry replaces the first's.
        EXPECT_THAT(AssetManager::GetDependentPhysicalPaths(path), testing::ElementsAre("dependency", "own"));
        EXPECT_FALSE(assets.Log.Has("加载资源记录文件出错"));
    }
}

TEST(AssetLoading, ArchivesAndRecordsOfASubPackageComeFromTheServerOnce) {
    // A scrambled name may hold any character, which the address must escape.
    for (const auto& [mode, nameMode] :
         {std::pair{Mode::None, NameMode::None}, {Mode::Offset, NameMode::XORSimple}}) {
        AssetFixture assets(mode, {}, nameMode);
        const std::string path = fmt::format("Unit/Sub{}.prefab", static_cast<int>(mode));
        Support::ReplaceFile(
            assets.Runtime.Options.StreamingFolder() + "/subpackage.json",
            Utils::Compress(Support::AsBytes(
                R"({"list": [{"target": "world$sub.txt.single"}, {"target": "_resources.asset"}]})")));
        // A manager that an earlier test made keeps what it found then: this one is made afresh.
        CSSubpackageManager::GetInstance().Dispose();
        CSVersion::isSubpackage = true;  // the manager takes it from the build settings
        // Puts both flags back and disposes of the manager even when an ASSERT leaves early.
        // Otherwise later tests would run as a sub-package build with this list.
        const Support::ScopeExit whole([] {
            CSVersion::isSubpackage = CSSubpackageManager::isSubpackage = false;
            CSSubpackageManager::GetInstance().Dispose();
        });
        assets->LoaderManager = &Engine::GameObject::Create("Loader")->AddComponent<LoaderManager>();
        bool ready = false;
        CSSubpackageManager::GetInstance().Init([&] { ready = true; });
        ASSERT_TRUE(assets.StepUntil([&] { return ready; }));
        // An archive that only the server has could also arrive through the repair, so the test
        // first makes sure that the list was read.
        ASSERT_TRUE(CSSubpackageManager::GetInstance().CheckInSubpackage("_resources.asset"));
        assets.Publish("world$sub.txt.single", Note("sub"), Where::Server);
        // Given its address too, the loader would take that for a file.
        assets.Publish(AssetManager::ASSET_RECORD_NAME, RecordFile(path, R"("from the server")"),
                       Where::Server);

        const auto answer = assets.Request("World/sub.txt");
        ASSERT_TRUE(assets.StepUntilAnswered(*answer));
        EXPECT_EQ(TextOf(answer->object), "sub");
        // One request means that the archive was fetched once and then opened from its stored
        // copy. It is counted by server path because the name is scrambled in the second round.
        EXPECT_EQ(assets.Server.Count(assets.ServerPath("world$sub.txt.single")), 1);
        EXPECT_TRUE(AssetManager::ExistLocalAsset("world$sub.txt.single"));

        int calls = 0;
        AssetManager::GetAssetRecord([&] { ++calls; });
        ASSERT_TRUE(assets.StepUntil([&] { return calls > 0; }));
        EXPECT_THAT(AssetManager::GetDependentPhysicalPaths(path), testing::ElementsAre("from the server"));
        // The record file for acts is neither published nor listed here, so this also shows that
        // an unlisted record file is passed over without an error.
        EXPECT_FALSE(assets.Log.Has("[ERROR]"));
    }
}

TEST(AssetLoading, ARecordFileThatCannotBeReadIsSkipped) {
    AssetFixture assets;
    // The first is not listed, the second does not open.
    assets.List(AssetManager::ASSET_RECORD_NAME_ACT);
    int calls = 0;
    AssetManager::GetAssetRecord([&] { ++calls; });
    ASSERT_TRUE(assets.StepUntil([&] { return calls > 0; }));
    assets.Step(5);
    // Neither file yields an entry, yet the caller is told once that reading is over. Code that
    // waits for the records would otherwise hang.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(assets.Log.Has("[ERROR]加载资源记录文件出错, name: _resources_act.asset"));
}

TEST(AssetLoading, TheDevicesMemoryChoosesFiveEightOrTenWorkers) {
    // The values lie on both sides of each limit: below 1500 gives 5, 1500 to 3000 inclusive gives
    // 8, and above 3000 gives 10.
    for (const auto& [megabytes, workers] : {std::pair{1499, 5}, {1500, 8}, {3000, 8}, {3001, 10}})
        EXPECT_EQ(AssetLoader::WorkerCountFor(megabytes), workers) << megabytes;
}

TEST(AssetLoading, APatchedArchiveComesFromItsPatchFolderByItsMd5) {
    AssetFixture assets;
    // 21 is the sum of the path's characters modulo 50.
    const VersionAsset shipped("world$a.txt.single", "0", "1", "M"),
        patched("world$a.txt.single", "17", "1", "M");
    // The characters add up to 1771, and 1771 modulo 50 is 21. The $ of the name is escaped as %24
    // in the address.
    EXPECT_EQ(AssetLoader::GetAssetRemoteUrl(shipped.path, &shipped),
              assets.Server.Url("/remote/21/world%24a.txt.single"));
    // With "17" in place of "0" the address holds neither the path nor its sum folder, only the
    // patch number and the md5.
    EXPECT_EQ(AssetLoader::GetAssetRemoteUrl(patched.path, &patched),
              assets.Server.Url("/patch/17/M?version=17"));
    // A path without a manifest entry gets an empty address instead of one guessed from its name.
    EXPECT_EQ(AssetLoader::GetAssetRemoteUrl("world$unlisted.single"), "");
    // A plain path gains the file scheme, an address that has a scheme is left as it is, and
    // DeParseAssetUrl undoes the first case.
    EXPECT_EQ(AssetLoader::ParseAssetUrl("/data/res/ab"), "file:///data/res/ab");
    EXPECT_EQ(AssetLoader::ParseAssetUrl("http://host/ab"), "http://host/ab");
    EXPECT_EQ(AssetLoader::DeParseAssetUrl("file:///data/res/ab"), "/data/res/ab");
}

}  // namespace
}  // namespace Game
