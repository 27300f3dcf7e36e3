/*
 * Exercises map loading from the manifest entry to the announced map. A test lists maps in a
 * manifest, puts encoded map bytes in the local folder or on a test HTTP server, calls EnterScene,
 * and then reads the manager's current map, its cache, the files on disk, the log and a counter
 * kept by the scripts. MapLoading holds the shared context and helpers, and MapDownload adds the
 * server and a patch address. A map has to be listed before it is entered, because the manager
 * gives up on one without a manifest entry.
 */
#include "script/map/scene_mgr.h"

#include <gmock/gmock.h>

#include "asset/naming/asset_paths.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/utils_compression.h"
#include "patch/manifest/version_reader.h"
#include "script/path/path_finder.h"
#include "support/files.h"
#include "support/paths.h"
#include "tests/support/archive_settings.h"
#include "tests/support/http_server.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

using Game::AssetBundleAssetType;
using Game::AssetBundleLocationType;
using Game::AssetBundleParser;
using Game::SceneMgr;
using Game::SceneStatus;
using Testing::MapContent;
using Testing::MapHeader;

// Maps are stored under their MD5, encrypted at home and offset on the server.
constexpr const char* kSettings = R"({"EncryptKey1": "first key", "EncryptKey2": "second key", "NameMap": {},
    "LocationMap": {
        "Remote": {"AssetMap": {"Map": {"AssetType": 1, "NameMode": 2, "EncryptMode": 2}}},
        "Local": {"AssetMap": {"Map": {"AssetType": 1, "NameMode": 2, "EncryptMode": 3}}}}})";

// The file's bytes as the manifest knows them; the value plays no part in reading.
std::string Md5Of(std::uint32_t mapId) {
    // Pads to 32 upper-case hex digits: map 7 gives 0x7777, so 28 zeros and then 7777. The
    // manifest, the local path and the served address all use this value, and a map is found only
    // while they agree.
    return fmt::format("{:032X}", mapId * 0x1111u);
}

class MapLoading : public testing::Test {
protected:
    MapLoading() {
        // The handler counts its calls in a script global, so the count covers every manager that
        // a test makes, not just sm.
        Testing::DefineSceneManagerClass(game, lua, R"lua(
            announced = 0
            function SceneManager:MapData_Loaded() announced = announced + 1 end
        )lua");
        sm = std::make_shared<SceneMgr>();
    }

    // Manifest entries for the maps, all in patch version "3".
    void List(std::initializer_list<std::uint32_t> mapIds) {
        std::vector<Game::VersionAssetPtr> entries;
        // The "3" is also the folder under /patch/ that MapDownload::Serve fills, so the two have
        // to change together.
        for (std::uint32_t id : mapIds)
            entries.push_back(
                std::make_shared<Game::VersionAsset>(SceneMgr::GetMapDataName(id), "3", "1", Md5Of(id)));
        // Each call builds a whole new reader, so maps from an earlier call are gone unless they
        // are listed again.
        game->LocalAssetVersionReader = std::make_shared<Game::VersionReader>(
            Game::VersionReader::WriteEntries(entries), Game::VersionReader::ReaderEnum::Both);
    }

    static Support::Bytes Encoded(std::uint32_t mapId, const Support::Bytes& content,
                                  AssetBundleLocationType location) {
        // The two locations differ in mode and key, so one content gives different bytes for each.
        // The result is used unchecked: kSettings needs a Map entry for both locations.
        const auto* modes =
            Game::RuntimeAssetBundleSettings::TryGetAssetData(AssetBundleAssetType::Map, location);
        // Compression comes first and encryption second, so a reader has to decode before it
        // decompresses.
        return AssetBundleParser::EncodeOrThrow(SceneMgr::GetMapDataName(mapId),
                                                Game::Utils::Compress(content), modes->EncryptMode,
                                                Game::RuntimeAssetBundleSettings::GetEncryptKey(location));
    }

    std::string LocalFile(std::uint32_t mapId) const {
        return Support::JoinChecked(
            game->LocalResPath,
            Game::AssetPaths::GetAssetRealPath(SceneMgr::GetMapDataName(mapId), Md5Of(mapId),
                                               AssetBundleAssetType::Map, AssetBundleLocationType::Local));
    }

    void Install(std::uint32_t mapId, const Support::Bytes& content) {
        // The stored name may lie in a subfolder that does not exist yet, so the parent is made
        // before the file is written.
        Support::CreateFolders(std::filesystem::path(LocalFile(mapId)).parent_path().string());
        Support::ReplaceFile(LocalFile(mapId), Encoded(mapId, content, AssetBundleLocationType::Local));
    }

    // The grid is 8 by 8 with one byte for each of its 64 cells. The fill value comes back as the
    // cell status, which lets a test tell one map from another.
    static Support::Bytes Content(std::uint32_t mapId, std::uint8_t fill = 0) {
        MapHeader header;
        header.mapId = mapId;
        header.columns = 8;
        header.rows = 8;
        return MapContent(header, Support::Bytes(64, fill));
    }

    int Announced() const { return lua.Eval<int>("announced"); }

    // Members are destroyed in reverse order, so the fixture lets go of its manager first, while
    // the scripts, the settings and the context still exist.
    Testing::TestContext game;
    Testing::ArchiveSettings settings{kSettings};
    Testing::TestScripts lua;
    std::shared_ptr<SceneMgr> sm;
};

TEST_F(MapLoading, AMapFromTheLocalFolderIsCurrentCachedAndAnnounced) {
    List({7});
    Install(7, Content(7, 2));
    sm->EnterScene(7);
    ASSERT_TRUE(sm->GetMap());
    EXPECT_EQ(sm->GetMap()->Cell(5, 6)->Status, 2);
    EXPECT_TRUE(sm->MapLoaded);
    EXPECT_EQ(sm->Status(), SceneStatus::Normal);
    EXPECT_EQ(sm->TargetSceneName, "Normal");
    EXPECT_EQ(sm->LastSceneName, "Launcher");
    EXPECT_EQ(sm->GetPathFinder()->GetFinder().GetMap(), sm->GetMap()) << "the path service follows";
    EXPECT_EQ(Announced(), 1);

    // Entering it again reads nothing, and announces it before the call returns.
    Support::RemoveFile(LocalFile(7));
    // The file is gone by now, so only the cache can answer. Comparing pointers shows that the
    // very same map object comes back, not an equal one.
    const Game::MapPtr first = sm->GetMap();
    sm->EnterScene(7);
    EXPECT_EQ(sm->GetMap(), first);
    EXPECT_EQ(Announced(), 2);
}

TEST_F(MapLoading, FailuresChangeNothingOrLeaveAnEmptyMapThatIsNeitherCachedNorAnnounced) {
    // Nothing has been listed yet, so the lookup fails before any file is touched: there is no map
    // at all and the status stays at Transforming. The later failures differ, as they leave a map
    // without cells.
    sm->EnterScene(7);
    EXPECT_TRUE(game.Log.Has("LoadMapData, version文件内不存在资源的版本信息: 7.map"));
    EXPECT_FALSE(sm->GetMap());
    EXPECT_EQ(sm->Status(), SceneStatus::Transforming);

    List({7, 8});
    Install(7, Support::Bytes{1, 2, 3});  // not LZMA
    Support::Bytes cutShort = Content(8);
    // One byte less leaves 63 cells for an 8 by 8 grid. Unlike the bytes of map 7, this content
    // decompresses and fails only when the map is read.
    cutShort.resize(cutShort.size() - 1);
    Install(8, cutShort);
    for (std::uint32_t id : {7u, 8u}) {
        // Without clearing, the exception logged for map 7 would also satisfy the check for map 8.
        game.Log.Clear();
        sm->EnterScene(static_cast<int>(id));
        ASSERT_TRUE(sm->GetMap()) << id;
        EXPECT_FALSE(sm->GetMap()->HasCells());
        EXPECT_FALSE(sm->MapLoaded);
        EXPECT_TRUE(sm->MapCache().empty());
        EXPECT_TRUE(game.Log.Has("[Exception] Message:"));
    }
    EXPECT_EQ(Announced(), 0);
}

TEST_F(MapLoading, EditsGoToACopySoThatTheCacheKeepsTheFile) {
    List({7});
    Install(7, Content(7));
    sm->EnterScene(7);
    const Game::MapPtr cached = sm->GetMap();
    const auto edit = [&](int baseId, int flag) {
        // Doubled braces come out single, so the script sees pos = {{x = 3, y = 4}, {x = 5.9, y =
        // 6}}. The fraction is cut off, not rounded: 5.9 lands in column 5, which is checked
        // below.
        EXPECT_TRUE(lua.Passes(
            fmt::format("edit = {{base_id = {}, flag = {}, pos = {{{{x = 3, y = 4}}, {{x = 5.9, y = 6}}}}}}",
                        baseId, flag)));
        sm->ModifyMap(lua.Eval<Binding::Table>("edit"));
    };
    edit(8, 1);
    EXPECT_EQ(sm->GetMap(), cached) << "another map's number changes nothing";
    edit(7, 1);
    ASSERT_NE(sm->GetMap(), cached);
    EXPECT_EQ(sm->GetMap()->Cell(3, 4)->Status, 1);
    EXPECT_EQ(sm->GetMap()->Cell(5, 6)->Status, 1);
    EXPECT_EQ(cached->Cell(3, 4)->Status, 0);
    EXPECT_EQ(sm->GetPathFinder()->GetFinder().GetMap(), sm->GetMap());
    edit(7, 0);
    EXPECT_EQ(sm->GetMap()->Cell(3, 4)->Status, 0);

    // Blocks the cells once more so that there is an edit to lose. The cached map was never
    // written to, so entering again can simply make it current.
    edit(7, 1);
    sm->EnterScene(7);
    EXPECT_EQ(sm->GetMap(), cached) << "entering again drops the edits";

    // In turn: a cell outside the 8 by 8 grid, no positions, a coordinate that is no number, no
    // map number, and a number too large for any integer type. Each has to raise an error.
    for (const char* bad : {"{base_id = 7, flag = 1, pos = {{x = 99, y = 0}}}", "{base_id = 7, flag = 1}",
                            "{base_id = 7, flag = 1, pos = {{x = 'a', y = 0}}}", "{flag = 1, pos = {}}",
                            "{base_id = 7, flag = 1, pos = {{x = 1e300, y = 0}}}"}) {
        ASSERT_TRUE(lua.Passes(std::string("edit = ") + bad));
        EXPECT_THROW(sm->ModifyMap(lua.Eval<Binding::Table>("edit")), Support::Error) << bad;
    }
}

class MapDownload : public MapLoading {
protected:
    MapDownload() {
        // No test here installs map 7 locally, so entering it has to go through this address.
        game->PatchPath = server.Url("/patch");
        List({7, 8});
    }

    void Serve(std::uint32_t mapId, const Support::Bytes& remoteForm) {
        server.Serve("/patch/3/" + Md5Of(mapId), std::string(remoteForm.begin(), remoteForm.end()));
    }

    [[nodiscard]] bool Arrived(std::size_t requests) {
        // The count rises when the server gets the request, before the game has dealt with the
        // answer. The second wait has a condition that is never true, so it runs its full 0.3 s
        // and returns false, which the comparison turns into success. Requests are counted over
        // the whole test, not since the last call.
        return game.StepUntil([&] { return server.Count("/patch/") >= requests; }) &&
               game.StepUntil([] { return false; }, Testing::TestEngine::kFrame, 0.3) == false;
    }

    Testing::HttpServer server;
};

TEST_F(MapDownload, AFetchedMapIsStoredInTheLocalFormAndReadFromDiskNextTime) {
    Serve(7, Encoded(7, Content(7, 2), AssetBundleLocationType::Remote));
    sm->EnterScene(7);
    ASSERT_TRUE(game.StepUntil([&] { return sm->MapLoaded; }));
    EXPECT_EQ(sm->GetMap()->Cell(0, 0)->Status, 2);
    EXPECT_EQ(Announced(), 1);

    // A new manager starts with an empty cache, and with the server stopped only the stored file
    // can supply the map. No frame is stepped, so it has to load within the call.
    auto next = std::make_shared<SceneMgr>();
    server.Stop();
    next->EnterScene(7);
    EXPECT_TRUE(next->MapLoaded) << "from the stored file, at once";
    EXPECT_EQ(Announced(), 2);
}

TEST_F(MapDownload, ABadAnswerIsNeverStored) {
    // It decodes and decompresses, but the grid is cut short.
    Support::Bytes cutShort = Content(7);
    // Leaves 54 of the 64 cells. The bytes are encoded properly, so only reading the grid can
    // reveal the damage, and that has to happen before the file is stored.
    cutShort.resize(cutShort.size() - 10);
    Serve(7, Encoded(7, cutShort, AssetBundleLocationType::Remote));
    sm->EnterScene(7);
    ASSERT_TRUE(Arrived(1));
    EXPECT_FALSE(sm->MapLoaded);
    EXPECT_FALSE(Support::FileExists(LocalFile(7)));

    // So the next entry fetches it again, and a good answer heals it.
    Serve(7, Encoded(7, Content(7), AssetBundleLocationType::Remote));
    sm->EnterScene(7);
    ASSERT_TRUE(game.StepUntil([&] { return sm->MapLoaded; }));
    EXPECT_TRUE(Support::FileExists(LocalFile(7)));

    game.Log.Clear();
    server.Script("/patch/3/" + Md5Of(8), {.status = 404});
    sm->EnterScene(8);
    // Map 7 was requested twice above, so the request for map 8 is the third.
    ASSERT_TRUE(Arrived(3));
    EXPECT_TRUE(game.Log.Has(
        "[ERROR]LoadMapFileFromRemote, asset load failed, url: " + server.Url("/patch/3/") + Md5Of(8)));
    EXPECT_FALSE(Support::FileExists(LocalFile(8)));
}

TEST_F(MapDownload, AMapThatArrivesAfterThePlayerMovedOnIsCachedButNotCurrent) {
    Serve(7, Encoded(7, Content(7, 2), AssetBundleLocationType::Remote));
    List({7, 8});
    Install(8, Content(8, 4));
    sm->EnterScene(7);
    sm->EnterScene(8);  // from the local folder, at once
    // The answer for map 7 comes while map 8 is current. It goes into the cache and onto the disk,
    // but is neither shown nor announced, so the count stays at 1 until map 7 is entered again.
    ASSERT_TRUE(Arrived(1));
    EXPECT_EQ(sm->GetMap()->MapId, 8u);
    EXPECT_EQ(sm->GetMap()->Cell(0, 0)->Status, 4);
    EXPECT_EQ(Announced(), 1);
    ASSERT_TRUE(sm->MapCache().contains(7));
    EXPECT_TRUE(Support::FileExists(LocalFile(7)));
    sm->EnterScene(7);
    EXPECT_EQ(sm->GetMap()->Cell(0, 0)->Status, 2);
    EXPECT_EQ(Announced(), 2);
}

}  // namespace
