// The file loader, and through it the archive loader.

#include "core/loader/loader_manager.h"

#include <gtest/gtest.h>

#include "asset/loader/asset_bundle_loader.h"
#include "asset/naming/asset_paths.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "engine/assets/asset_bundle.h"
#include "engine/runtime/package_settings.h"
#include "engine/scene/game_object.h"
#include "engine/web/asset_download.h"
#include "support/files.h"
#include "support/json.h"
#include "tests/support/archive_settings.h"
#include "tests/support/http_server.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using EncryptMode = AssetBundleEncryptMode;
using Location = AssetBundleLocationType;
using Testing::HttpServer;

constexpr const char* kArchive = "unit$npc$prefab$71006.prefab.single";
// The same keys go into the settings and into the encoder. If they differed, the loaders could not
// open what the tests write.
const EncryptKeys kKeys{"first key", "second key"};

// The context is a base class, so it exists before the members and its Folder, Log and Step
// functions can be used directly. Each load reports through the callbacks made in Task, which
// append to mEnd, and End waits for that text and takes it.
class LoaderManagerTest : public testing::Test, public Testing::TestContext {
protected:
    // The address of the server is known only once the members are built, which is the case in the
    // constructor body.
    LoaderManagerTest() { Context->RemotePath = mServer.Url("/android"); }

    // Scrambled names that hold characters with a meaning in an address.
    static void UseMode(EncryptMode mode) {
        RuntimeAssetBundleSettings::PlatformData android{
            AssetBundleBuildPlatform::Android, {}, {}, kKeys.key1, kKeys.key2};
        // All three locations share one rule, so the same scrambled name is valid in the local
        // folder and on the server.
        for (const Location location : {Location::Streaming, Location::Local, Location::Remote})
            android.LocationMap.Set({location,
                                     {{AssetBundleAssetType::Asset, AssetBundleNameMode::XORSimple, mode,
                                       AssetBundleRootMode::HEX}}});
        RuntimeAssetBundleSettings::SetInstance({.PlatformMap = {android}});
    }
    // Makes an archive with a single object called "note", the one Describe looks for, and encodes
    // it under the archive name that Loader uses too.
    static Support::Bytes Encoded(EncryptMode mode) {
        const auto plain = Engine::WriteArchive(std::array{Engine::TextObject("note", {})});
        return AssetBundleParser::EncodeOrThrow(kArchive, plain, mode, kKeys);
    }

    // The callbacks append to mEnd and do not assign, so a load that calls back twice, or both
    // completes and fails, shows up in the compared text.
    LoadTaskPtr Task(const std::string& path, LoadAssetType type = LoadAssetType::Normal) {
        auto task = std::make_shared<LoadTask>(
            path, [this](const LoadTaskPtr& done) { mEnd += Describe(*done); },
            [this](const std::string& error) { mEnd += "failed: " + error; });
        task->type = type;
        return task;
    }
    // Has to run inside the callback, because the task has let go of its request once the load is
    // over.
    static std::string Describe(const LoadTask& task) {
        // Finding "note" proves that the archive was decoded and read, not just that some object
        // came back.
        if (task.type == LoadAssetType::AssetBundle)
            return task.assetBundle && task.assetBundle->Contains("note") ? "archive" : "no archive";
        if (task.type == LoadAssetType::Texture)
            return fmt::format("{} wide", Engine::TextureDownload::Of(*task.webRequest)->Width());
        return task.webRequest->Download->Text();
    }
    // The text must still be empty on entry, because a load may not call back before the function
    // that started it has returned. Taking the text empties mEnd for the next load.
    std::string End() {
        EXPECT_EQ(mEnd, "") << "called back inside the call";
        EXPECT_TRUE(StepUntil([this] { return !mEnd.empty(); }));
        return std::exchange(mEnd, {});
    }

    // Runs the loading routine to its end and tells whether there is an archive. It does not look
    // at IsDone, which can stay false after the routine has ended.
    bool Opens(const AssetBundleLoader::Ptr& loader) {
        const auto routine = mLoader->StartRoutine(loader->LoadAsync());
        EXPECT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
        return static_cast<bool>(loader->GetAssetBundle());
    }
    // No mode is passed, only the asset type and the location, so the mode set by UseMode applies.
    static AssetBundleLoader::Ptr Loader(const std::string& url, AssetBundleLoader::Data bytes = nullptr) {
        return AssetBundleLoader::GetNew(kArchive, "", url, std::move(bytes), AssetBundleAssetType::Asset,
                                         Location::Local);
    }

    Testing::ArchiveSettings mSettings;
    HttpServer mServer;
    // Creating the object needs the running engine that the base class provides, so this cannot
    // move out of the fixture.
    Engine::Ref<LoaderManager> mLoader = &Engine::GameObject::Create("Loader")->AddComponent<LoaderManager>();
    std::string mEnd;
};

// The same relative path has a different text in each root, so the text tells which root was read.
// One task serves for several loads in turn.
TEST_F(LoaderManagerTest, LoadsFromEachRoot) {
    Folder.Write("package/streaming/a.txt", "packaged");
    Support::ReplaceFile(Context->LocalResPath + "/a.txt", "local");
    mServer.Serve("/android/a.txt", "remote");
    const auto task = Task("a.txt");
    mLoader->LoadFromStreaming(task);
    EXPECT_EQ(End(), "packaged");
    mLoader->LoadFromCache(task);
    EXPECT_EQ(End(), "local");
    mLoader->LoadFromRemote(task);
    EXPECT_EQ(End(), "remote");

    task->root = mServer.Url("/android/a.txt?v=1");
    // With fromUrl the root is the whole address and the path is not appended. As the address
    // already has a query, the random value is joined with "&" and not "?".
    task->fromUrl = task->useRandom = true;
    mLoader->LoadFile(task);
    EXPECT_EQ(End(), "remote");
    EXPECT_TRUE(mServer.Requests().back().target.starts_with("/android/a.txt?v=1&random="));
    // The request is released after the callback, which leaves the task free for another load.
    EXPECT_EQ(task->webRequest, nullptr);

    mServer.Serve("/android/b.png", Support::ToText(Engine::EncodePng(Engine::Picture::Blank(3, 2))));
    mLoader->LoadFromRemote(Task("b.png", LoadAssetType::Texture));
    EXPECT_EQ(End(), "3 wide");
    // The text arrives without trouble but is no picture, so the failure comes from processing the
    // data and not from the transfer.
    mLoader->LoadFromRemote(Task("a.txt", LoadAssetType::Texture));
    EXPECT_TRUE(End().starts_with("failed: "));
    EXPECT_TRUE(Log.Has("result: DataProcessingError"));
}

// In the first two cases boom stands where a callback must not run: completing a missing file
// would throw and write another line. In the last case both callbacks throw, and the single error
// line shows that fail is not called after complete has thrown.
TEST_F(LoaderManagerTest, EachWayToFailWritesItsOneLine) {
    const auto boom = [](const auto&) { throw Support::Error("boom"); };
    const std::string url = "file://" + Context->LocalResPath;
    // Even an empty file counts as loaded, which brings the last case to its complete callback.
    Support::ReplaceFile(Context->LocalResPath + "/here", "");
    const std::pair<LoadTask, std::string> cases[] = {
        {{"gone", boom, [](const auto&) {}},
         "LoadFileWeb 加载失败, url: " + url + "/gone, result: ProtocolError, error: 404"},
        {{"gone", boom, nullptr}, "LoadFileWeb 文件加载失败, url: " + url + "/gone, result: "},
        {{"gone", nullptr, boom}, "LoadFileWeb 回调函数fail执行异常,  url: " + url + "/gone, error: "},
        {{"here", boom, boom}, "LoadFileWeb 回调函数complete执行异常, url: " + url + "/here,  error: "},
    };
    for (const auto& [description, line] : cases) {
        Log.Clear();
        const auto task = std::make_shared<LoadTask>(description);
        mLoader->LoadFromLocal(task);
        // These callbacks do not write to mEnd, so the released request is the sign that the load
        // is over.
        ASSERT_TRUE(StepUntil([&] { return !task->webRequest; }));
        EXPECT_TRUE(Log.Has(line)) << line;
        EXPECT_EQ(Log.Count("[Error]"), 1);
    }
}

TEST_F(LoaderManagerTest, DestroyingItEndsALoadWithoutACallback) {
    // The server accepts the request but never answers, so the load is still running when the
    // loader is destroyed.
    mServer.Script("/", {.silent = true});
    const auto task = Task("a.txt");
    mLoader->LoadFromRemote(task);
    // A hold of the test's own, since the task drops its request and the state could not be
    // checked afterwards.
    const auto request = task->webRequest;
    Engine::Destroy(&mLoader->Owner());
    Step(3);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(task->webRequest, nullptr);
    EXPECT_EQ(mEnd, "");
}

// The same encoded bytes are a local file and a page on the server, so each way of loading must
// give the same archive in each mode.
TEST_F(LoaderManagerTest, OpensArchivesOfEveryEncodingInPlaceAndFromTheWeb) {
    for (const EncryptMode mode : {EncryptMode::None, EncryptMode::Offset, EncryptMode::AES}) {
        SCOPED_TRACE(AssetBundleEnumHelper::GetText(mode));
        UseMode(mode);
        // The scrambled name under which the loaders look for kArchive with the present settings.
        // It has to be worked out after UseMode.
        const std::string name =
            "/" + AssetPaths::GetAssetRealPath(kArchive, {}, AssetBundleAssetType::Asset, Location::Local);
        const auto bytes = std::make_shared<const Support::Bytes>(Encoded(mode));
        const std::string file = Context->LocalResPath + name;
        Support::ReplaceFile(file, *bytes);
        mServer.Serve("/android" + name, Support::ToText(*bytes));

        const auto task = Task(kArchive, LoadAssetType::AssetBundle);
        // The three calls take the archive from the server, from the local folder through a web
        // request, and straight from the file.
        mLoader->LoadFromRemote(task);
        EXPECT_EQ(End(), "archive");
        mLoader->LoadFromLocal(task);
        EXPECT_EQ(End(), "archive");
        mLoader->LoadFromFile(task);
        EXPECT_EQ(End(), "archive");

        // The switch is static and shared by all loaders, so it is set before each group. Here the
        // loader has only bytes and no address.
        AssetBundleLoader::sUseStream = false;
        EXPECT_TRUE(Opens(Loader("", bytes)));
        AssetBundleLoader::sUseStream = true;
        const auto atOnce = Loader("file://" + file);
        // Load finishes within the call: the archive is there without a single frame in between.
        // The next loader gets a plain path in place of a file address.
        atOnce->Load();
        EXPECT_TRUE(atOnce->IsDone() && atOnce->GetAssetBundle());
        const auto byCallback = Loader(file);
        AssetBundleLoader::LoadAsync(byCallback,
                                     [&] { mEnd = byCallback->GetAssetBundle() ? "archive" : "none"; });
        EXPECT_EQ(End(), "archive");

        // Given both, only the AES mode prefers the bytes.
        Support::ReplaceFile(file, "damaged");
        // The damaged file reveals which source was used: the loader can succeed only if it took
        // the bytes.
        EXPECT_EQ(Opens(Loader(file, bytes)), mode == EncryptMode::AES);
        // An archive that cannot be opened still ends in the complete callback, with no archive in
        // the task, and not in the fail callback.
        mLoader->LoadFromFile(task);
        EXPECT_EQ(End(), "no archive");
    }
}

// A second load of the same loader is refused with a log line. Collecting drops the archive and
// makes the object available again.
TEST_F(LoaderManagerTest, AnArchiveLoaderOpensOnceUntilItIsCollected) {
    UseMode(EncryptMode::None);
    const auto bytes = std::make_shared<const Support::Bytes>(Encoded(EncryptMode::None));
    const auto loader = Loader("", bytes);
    EXPECT_TRUE(Opens(loader));
    Opens(loader);
    EXPECT_EQ(Log.Count("重复调用AssetBunderLoader的Load, path: "), 1);
    AssetBundleLoader::Collect(loader);
    EXPECT_FALSE(loader->GetAssetBundle());

    UseMode(EncryptMode::Undefine);
    // The collected object is handed out again, so nothing of its first use may remain. If the old
    // archive had stayed, the next check would find it.
    EXPECT_EQ(Loader("", bytes), loader);
    EXPECT_FALSE(Opens(loader));
    // The one error is that of the repeated call: neither the reuse nor the undefined mode adds
    // another.
    EXPECT_EQ(Log.Count("[Error]"), 1);
}

// The loader has both bytes and an address that would work, so only the mode can keep it from
// opening.
TEST_F(LoaderManagerTest, AnArchiveOfNoKnownModeOpensNothingAndEndsAtOnce) {
    const auto bytes = std::make_shared<const Support::Bytes>(Encoded(EncryptMode::None));
    mServer.Serve("/a", Support::ToText(*bytes));
    for (const auto mode : {EncryptMode::Undefine, static_cast<EncryptMode>(9)}) {
        const auto loader = AssetBundleLoader::GetNew(
            kArchive, "", mServer.Url("/a"), bytes, AssetBundleNameMode::None, mode,
            AssetBundleRootMode::None, AssetBundleAssetType::Asset, Location::Remote);
        const auto routine = mLoader->StartRoutine(loader->LoadAsync());
        // The routine ends inside StartRoutine, before any frame. IsDone stays false, so the end
        // of the routine is the only sign that nothing more will come.
        EXPECT_FALSE(routine.IsRunning()) << static_cast<int>(mode);
        EXPECT_FALSE(loader->GetAssetBundle());
        EXPECT_FALSE(loader->IsDone());
        AssetBundleLoader::Collect(loader);
    }
    // A few frames give a request started by mistake the time to reach the server before the
    // requests are counted.
    Step(3);
    EXPECT_EQ(mServer.Count(), 0U);
    EXPECT_EQ(Log.Count("[Error]"), 0);
}

// The server shows a self-signed certificate, and its public key is in the package settings. Both
// loaders get through only while the check is skipped; with the check on they fail although the
// key is set.
TEST_F(LoaderManagerTest, BothLoadersFollowTheCertificateRule) {
    UseMode(EncryptMode::AES);
    HttpServer pinned(HttpServer::Tls::SelfSigned);
    pinned.Serve("/a", Support::ToText(Encoded(EncryptMode::AES)));
    Engine::PackageSettings::Set({{"net", {{"pinned_key", pinned.PublicKey()}}}});
    // The file loader builds its address from this path, while the archive loader is given a full
    // address.
    Context->RemotePath = pinned.Url();
    for (const bool skip : {true, false}) {
        Context->SkipHttpsCertCheck = skip;
        EXPECT_EQ(Opens(Loader(pinned.Url("/a"))), skip);
        mLoader->LoadFromRemote(Task("a"));
        EXPECT_EQ(End().starts_with("failed: "), !skip);
    }
    // The archive loader writes its line only in the second pass, where the check is on.
    EXPECT_EQ(Log.Count("[ERROR]AssetBundle load remote failed, name: "), 1);
}

// The callbacks are registered in a different order from the one they run in, so the text shows
// the timing and not the order of the calls.
TEST_F(LoaderManagerTest, ScriptsLoadAndSchedule) {
    Testing::TestScripts lua;
    lua.State->SetGlobal("loader", mLoader);
    Folder.Write("package/streaming/a.txt", "packaged");
    ASSERT_TRUE(lua.Passes(R"(
        ran = ""
        local function note(name) return function() ran = ran .. name end end
        loader:InvokeDelay(note("d"), 0.07)
        loader:InvokeNextNFrame(note("3"), 3)
        loader:InvokeNextFrame(note("1"))
        loader:InvokeNextNFrame(note("0"), 0)
        local task = Game.Logic.LoadTask("a.txt", function(done) text = done.customStr .. done.webRequest.downloadHandler.text end)
        task.customStr = "is "
        loader:LoadFromStreaming(task, true)
    )"));
    // The text is compared before each step. A wait of no frames runs within the call, hence "0"
    // at the start. One step adds "1", the third adds "3", and the delay of 0.07 seconds is over
    // only after the fourth.
    for (const char* expected : {"0", "01", "01", "013", "013d"}) {
        EXPECT_EQ(lua.Eval<std::string>("ran"), expected);
        Step();
    }
    // The number of frames a file load takes is not fixed, so this waits for the result. The text
    // also proves that customStr reaches the callback with the task.
    EXPECT_TRUE(StepUntil([&] { return lua.Eval<std::string>("text") == "is packaged"; }));
}

}  // namespace
}  // namespace Game
