// The client's assets, packed by the packer and loaded from the package, the local folder and the server.

#include <gmock/gmock.h>

#include "asset/naming/asset_paths.h"
#include "asset/settings/asset_bundle_enums.h"
#include "engine/runtime/runtime.h"
#include "support/files.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/installation.h"
#include "tests/support/test_client.h"
#include "tests/support/test_engine.h"

namespace Testing {
namespace {

using Location = Game::AssetBundleLocationType;

// Requests each text asset of the names and notes its text, or false for none.
constexpr const char* kRequestTexts = R"(
    got = {}
    for _, name in ipairs(names) do
        Game.Asset.AssetManager.GetObject("E2e/" .. name .. ".txt", 30, function(text)
            got[name] = text and text.text or false
        end, 5)
    end
)";

// The encryption mode of archives and record files.
class AssetLoad : public testing::TestWithParam<const char*> {
protected:
    // The package holds the files of v1. The local text is added only for v2, so the client has to
    // fetch it as a patch, which puts it in the local folder.
    AssetLoad() {
        server.ServeFolder(game.Cdn());
        game.EditSettings(fmt::format(R"({{"archives": {{"Asset": {{"encrypt": "{0}"}},
            "Record": {{"encrypt": "{0}"}}}}}})",
                                      GetParam()));
        for (const char* name : {"packaged", "remote", "damaged", "missing"})
            game.Write(fmt::format("assets/E2e/{}.txt", name), name);
        game.Pack("v1", server.Url());
        game.Write("assets/E2e/local.txt", "local");
        game.Pack("v2", server.Url());
    }

    // Of an archive in the package or on the server. Before the client starts: naming needs an engine.
    std::string RealPath(const std::string& physicalPath, Location location) const {
        const TestEngine engine;
        UseArchiveSettingsOf(game.Package());
        // The entry is used without a check, so the path must be in the manifest of v1; that of
        // local.txt is not.
        const auto entry = game.Manifest("v1").Find(physicalPath);
        return Game::AssetPaths::GetAssetRealPath(physicalPath, entry->md5, Game::AssetBundleAssetType::Asset,
                                                  location);
    }
    std::string PackageFile(const std::string& physicalPath) const {
        return game.Package() + "/streaming/" + RealPath(physicalPath, Location::Streaming);
    }

    // Each start uses the same data folder, so a second client finds what the first one stored.
    TestClient& Start() { return client.emplace(game.Package(), game.Folder / "data"); }
    // Repeats a chunk of Lua until its assertions hold; the chunk must therefore be harmless to
    // run many times.
    bool StepUntilPassed(std::string_view chunk) {
        return client->StepUntil([&] { return static_cast<bool>(client->Passes(chunk)); }, 30);
    }

    // Members are destroyed in reverse order: the client goes first, while the server and the
    // folders it uses still exist, and the archive settings are forgotten last.
    ForgetArchiveSettings forgetSettings;
    GameSource game;
    HttpServer server;
    std::optional<TestClient> client;
};

// Each name stands for one way to load. The package keeps "packaged", loses "remote" and
// "missing", and holds a broken archive for "damaged". The server can replace all of these but
// "missing", which it answers with 404.
TEST_P(AssetLoad, ComesFromThePackageTheLocalFolderOrTheServerAndIsFetchedAgainWhenDamaged) {
    Support::RemoveFile(PackageFile("e2e$remote.txt.single"));
    Support::RemoveFile(PackageFile("e2e$missing.txt.single"));
    Support::ReplaceFile(PackageFile("e2e$damaged.txt.single"), "not an archive");
    const std::string missingOnServer = RealPath("e2e$missing.txt.single", Location::Remote);
    const std::string damagedOnServer = RealPath("e2e$damaged.txt.single", Location::Remote);
    const std::string remoteOnServer = RealPath("e2e$remote.txt.single", Location::Remote);
    server.Script(missingOnServer, {.status = 404});

    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilPlaying());
    ASSERT_TRUE(run.Passes(std::string("names = {'packaged', 'local', 'remote', 'damaged', 'missing'}") +
                           kRequestTexts));
    // In Lua, nil means that no answer has come yet and false that the asset was not found, so the
    // missing one is compared with nil.
    ASSERT_TRUE(StepUntilPassed("assert(got.missing ~= nil and got.damaged and got.remote)"));
    EXPECT_TRUE(run.Passes(R"(
        equal(got, {packaged = "packaged", ["local"] = "local", remote = "remote", damaged = "damaged",
                    missing = false})
        local retried = Game.Asset.AssetManager.RetryLoadCount
        equal({retried["e2e$damaged.txt.single"], retried["e2e$remote.txt.single"]}, {1, 1})
        assert(Game.Asset.AssetManager.ExistLocalAsset("e2e$local.txt.single", ""))
        assert(Game.Asset.AssetManager.ExistLocalAsset("e2e$damaged.txt.single", ""))
    )"));
    EXPECT_TRUE(run.Log.Has("[ERROR]Asset not exist and retryload failed, path: e2e$missing.txt.single"));

    // The tries are limited: after eight requests in all, the loader gives up and hands out no
    // object.
    EXPECT_EQ(server.Count(missingOnServer), 8);

    // The repaired copies serve the next launch from the local folder.
    client.reset();
    Start();
    ASSERT_TRUE(client->StepUntilPlaying());
    // Forgets the requests made while launching, so the zero counts below concern the loading of
    // these two assets.
    server.ClearRequests();
    ASSERT_TRUE(client->Passes(std::string("names = {'damaged', 'remote'}") + kRequestTexts));
    ASSERT_TRUE(StepUntilPassed("assert(got.damaged and got.remote)"));
    EXPECT_EQ(server.Count(damagedOnServer), 0);
    EXPECT_EQ(server.Count(remoteOnServer), 0);
}

TEST_P(AssetLoad, AnArchiveThatArrivesAfterARepairOpensButIsNotStored) {
    Support::RemoveFile(PackageFile("e2e$remote.txt.single"));
    const std::string remoteOnServer = RealPath("e2e$remote.txt.single", Location::Remote);
    // The delay keeps the download under way while the repair is asked for and confirmed.
    server.Script(remoteOnServer, {.delay = std::chrono::milliseconds(400)});

    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilPlaying());
    const std::string resources = run->LocalResPath;
    ASSERT_TRUE(run.Passes(std::string("names = {'remote'}") + kRequestTexts));
    // The repair may begin only once the request has reached the server; earlier, it could come
    // before the download.
    ASSERT_TRUE(run.StepUntil([&] { return server.Count(remoteOnServer) > 0; }));
    ASSERT_TRUE(run.Passes("ctx:FixClient('')"));
    run.Tap(Game::AlertWindow::Choice::Submit);
    ASSERT_TRUE(Engine::Runtime::IsQuitting());
    // The frames until the process ends still run routines.
    EXPECT_TRUE(WaitUntil(
        [&] {
            run.Step();
            return static_cast<bool>(run.Passes("assert(got.remote)"));
        },
        10));
    EXPECT_TRUE(run.Passes("equal(got.remote, 'remote')"));
    // The repair has emptied the folder, and an archive stored by the late download would show up
    // here.
    EXPECT_THAT(Support::ListFiles(resources), testing::IsEmpty());
}

// Flips a single bit in the middle of the script archive. Its size and name stay the same, so only
// a check of the content can notice the change.
TEST_P(AssetLoad, ATamperedScriptArchiveRunsNoScriptAndOffersTheRepair) {
    const std::string file = PackageFile("_lua.single");
    Support::Bytes bytes = Support::ReadFile(file);
    bytes[bytes.size() / 2] ^= 0x20;
    Support::ReplaceFile(file, bytes);

    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntil([&] { return run.Log.Has("ShowAlertWindow, tips: 修复客户端"); }));
    // Goes on past the alert, to give a script that was wrongly started the time to show itself.
    run.Step(50);
    EXPECT_FALSE(run.Log.Has("The sample is running"));
    EXPECT_TRUE(run.Passes("equal({GameLuaStart, WelcomeWindow}, {nil, nil})"));
}

// The mode goes into the settings before packing, so each test packs and loads its archives in all
// three modes.
INSTANTIATE_TEST_SUITE_P(EachMode, AssetLoad, testing::Values("None", "Offset", "AES"));

}  // namespace
}  // namespace Testing
