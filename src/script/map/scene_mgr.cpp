/*
 * Brings one grid map into play by its number. LoadMapData takes the map from the cache, from the
 * local file or from the patch server; the two file routes meet in ParseMapFile, which decodes,
 * parses and caches the result. A map that is still wanted then goes through OnLoadOver, which
 * hands it to the path finder before the script hears of it. mCurrentMapId, set as a load begins,
 * decides whether a late answer takes over. ModifyMap edits a clone of a cached map, so loading
 * the same number again drops the edits.
 */
#include "script/map/scene_mgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include <fmt/format.h>

#include "asset/naming/asset_paths.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/log.h"
#include "core/base/utils_compression.h"
#include "core/context/game_context.h"
#include "engine/ui/events/event_system.h"
#include "net/http/object_extension_web.h"
#include "net/http/request_tools.h"
#include "patch/manifest/version_asset.h"
#include "patch/store/asset_store.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "script/host/lua_table_proxy.h"
#include "script/host/script_hooks.h"
#include "script/path/path_finder.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"

namespace Game {
namespace {

constexpr auto kType = AssetBundleAssetType::Map;
constexpr auto kLocal = AssetBundleLocationType::Local;

// The content of a map file in its local form: decoded, then decompressed. Empty when that fails, which is
// logged; none when the settings have no entry for maps.
std::optional<Support::Bytes> DecodeLocalForm(const std::string& physicalPath, Support::ByteView localForm) {
    // The two failures differ for ParseMapFile: none makes it return before it touches mMap, while
    // empty bytes still go on to Map::Parse.
    const auto* modes = RuntimeAssetBundleSettings::TryGetAssetData(kType, kLocal);
    if (!modes)
        return std::nullopt;
    try {
        const Support::Bytes decoded = AssetBundleParser::DecodeOrThrow(
            physicalPath, localForm, modes->EncryptMode, RuntimeAssetBundleSettings::GetEncryptKey(kLocal));
        return Utils::Decompress(decoded);
    } catch (const Support::Error& error) {
        Log::Exception(error);
        return Support::Bytes();
    }
}

// A number of an edit table, toward zero; one too large for any map stays too large. A missing one, or one
// of another kind, is the script's error.
std::int64_t NumberOf(const Binding::Table& table, const char* key) {
    // Clamped before the cast, since converting a double outside the range of int64 is undefined;
    // NaN would pass through the clamp, so it is refused first. 3.9 gives 3 and -0.5 gives 0,
    // which is a valid column, while 1e300 becomes 1e15, still above INT32_MAX, so ModifyMap finds
    // no cell for it.
    constexpr double kBound = 1e15;
    const auto number = table.Get<Binding::Value>(key).AsNumber();
    if (!number || std::isnan(*number))
        throw Support::ArgumentError("ModifyMap: \"{}\" is not a number", key);
    return static_cast<std::int64_t>(std::clamp(*number, -kBound, kBound));
}

}  // namespace

// A failure to make the script instance is only logged: maps still load, and mLuaSceneManager
// stays null, which its users check before each use.
SceneMgr::SceneMgr() : mPathFinder(std::make_shared<Game::PathFinder>(this)) {
    try {
        mLuaSceneManager = std::make_shared<LuaTableProxy>(HookClass("SceneManager"), false);
    } catch (const Support::Error& error) {
        Log::Exception(error);
    }
}

SceneMgr::~SceneMgr() {
    mPathFinder->mSceneMgr = nullptr;  // a script may hold the finder longer
}

// MapLoaded stays false and the status Transforming until OnLoadOver runs, which for a cached map
// is before this returns. TransportToMap differs only in leaving the status as it was.
void SceneMgr::EnterScene(int mapid) {
    MapLoaded = false;
    mStatus = SceneStatus::Transforming;
    LoadMapData(static_cast<std::uint32_t>(mapid));
}

void SceneMgr::TransportToMap(std::uint32_t mapId) {
    MapLoaded = false;
    LoadMapData(mapId);
}

std::string SceneMgr::GetMapDataName(std::uint32_t mapId) {
    return fmt::format("{}.map", mapId);
}

Binding::Table SceneMgr::Lua_SceneManager() const {
    return mLuaSceneManager ? mLuaSceneManager->GetChunk() : Binding::Table();
}

void SceneMgr::SetCurrentClickObject(Engine::Ref<Engine::GameObject> clickObject) {
    // Copied before the current object is overwritten. After A, then an empty object, then B, the
    // previous object is empty and not A, because the empty one had become current in between.
    if (clickObject)
        mPrevClickObject = mCurrentClickObject;
    mCurrentClickObject = std::move(clickObject);
}

void SceneMgr::UseMap(MapPtr map) {
    mMap = std::move(map);
    mPathFinder->Initialization(mMap);
}

void SceneMgr::JumpToScene(const std::string& target) {
    LastSceneName = "Launcher";
    TargetSceneName = target;
    // The load routes only assign mMap; this is where the path finder learns of the new map, so
    // mMap must be set before the call.
    mPathFinder->Initialization(mMap);
    if (Engine::EventSystem* events = Engine::EventSystem::Current())
        events->SelectedObject = mCurrentClickObject;
}

void SceneMgr::LoadMapData(std::uint32_t mapId) {
    // Set before anything else, so that answers still under way are measured against the newest
    // request. If 5 is asked for and then 7, the file of 5 finds 7 here when it arrives and is
    // only cached.
    mCurrentMapId = mapId;
    if (const auto cached = mMapCacher.find(mapId); cached != mMapCacher.end()) {
        // The cached object itself becomes current, not a copy; ModifyMap relies on this to tell
        // whether it must clone first.
        mMap = cached->second;
        OnLoadOver();
        return;
    }

    const std::string physicalPath = GetMapDataName(mapId);
    GameContext& context = GameContext::GetInstance();
    const auto entry = context.GetVersionAsset(physicalPath);
    if (!entry) {
        Log::Error("LoadMapData, version文件内不存在资源的版本信息: " + physicalPath);
        return;
    }
    std::string localFile;
    try {
        localFile = AssetStore::LocalPath(context.LocalResPath, *entry);
    } catch (const Support::Error& error) {
        Log::Exception(error);
        return;
    }
    if (!Support::FileExists(localFile)) {
        LoadMapFileFromRemote(mapId, physicalPath,
                              context.PatchPath + "/" + entry->patchVersion + "/" + entry->md5, localFile);
        return;
    }
    Support::Bytes localForm;
    try {
        localForm = Support::ReadFile(localFile);
    } catch (const Support::Error& error) {
        Log::Exception(error);
    }
    ParseMapFile(mapId, localForm);
}

void SceneMgr::LoadMapFileFromRemote(std::uint32_t mapId, const std::string& physicalPath,
                                     const std::string& url, const std::string& localFile) {
    const auto subpackages = CSSubpackageManager::GetInstance().shared_from_this();
    // Counted up before the request is sent and down as the first act of the callback, so every
    // early return below leaves the count balanced. The callback holds the subpackage manager for
    // that.
    subpackages->IncreaseAssetLoadCount();
    auto request = Engine::WebRequest::Get(url);
    RequestTools::ApplyCertificateRule(*request);
    // The callback can outlive both this call and the scene manager: the strings are captured by
    // value and the manager only weakly. Once the manager is gone, the answer is neither parsed
    // nor stored.
    ObjectExtension::SendWebRequestAsync(request, [weak = weak_from_this(), mapId, physicalPath, url,
                                                   localFile, subpackages](
                                                      const std::shared_ptr<Engine::WebOperation>& done) {
        subpackages->DecreaseAssetLoadCount();
        const auto request = done->Request;
        if (!request)
            return;
        // Disposal waits until the callback is left by whichever path, because the result, the
        // error and the downloaded data are still read from the request below.
        const Support::ScopeExit dispose([&] { ObjectExtension::DisposeAll(request); });
        if (ObjectExtension::CheckError(request)) {
            Log::Error(
                "[ERROR]LoadMapFileFromRemote, asset load failed, url: {}, result: {},  error: {}[/ERROR]",
                url, Engine::NameOf(request->Result()), request->Error());
            return;
        }
        const auto self = weak.lock();
        if (!self)
            return;
        const auto localForm =
            AssetBundleParser::TryParseRemote2Local(physicalPath, kType, request->Download->Data());
        if (!localForm)
            return;
        // Stored only once it has parsed: a bad answer on disk would be read again on every entry, and
        // never fetched anew. Synced for the same reason, since a spoiled copy would stay.
        const auto store = [&] {
            // An error in storing is caught here, so the parsed map is still cached and announced
            // for this session.
            try {
                Support::CreateFolders(std::filesystem::path(localFile).parent_path().string());
                Support::ReplaceFile(localFile, *localForm);
            } catch (const Support::Error& error) {
                Log::Exception(error);
            }
            if (!Support::FileExists(localFile))
                Log::Error("读取地图数据失败, path: " + localFile);
        };
        // store captures by reference, which holds because ParseMapFile runs it before returning
        // and does not keep it.
        self->ParseMapFile(mapId, *localForm, store);
    });
}

void SceneMgr::ParseMapFile(std::uint32_t mapId, Support::ByteView localForm) {
    ParseMapFile(mapId, localForm, {});
}

void SceneMgr::ParseMapFile(std::uint32_t mapId, Support::ByteView localForm,
                            const Support::Action& onParsed) {
    const auto content = DecodeLocalForm(GetMapDataName(mapId), localForm);
    if (!content)
        return;
    // A map that arrives after the player has moved on is kept for later, but does not take over.
    const bool current = mapId == mCurrentMapId;
    auto map = std::make_shared<Map>();
    if (current)
        mMap = map;
    try {
        Map::Parse(*content, *map);
    } catch (const Support::Error& error) {
        Log::Exception(error);
        return;
    }
    if (onParsed)
        onParsed();
    // The key is the number held by the parsed map, not the one asked for. An entry already there
    // is left as it is, and the second arrival ends here without an announcement.
    if (!mMapCacher.emplace(map->MapId, map).second) {
        Log::Error("[ERROR]LoadMapData, map {} is cached already[/ERROR]", map->MapId);
        return;
    }
    if (current)
        OnLoadOver();
}

// The script is called last, so a handler that asks for the status, the map or a path finds the
// load finished. The local copy of the proxy keeps it alive during the call.
void SceneMgr::OnLoadOver() {
    MapLoaded = true;
    JumpToScene("Normal");
    mStatus = SceneStatus::Normal;
    if (const auto proxy = mLuaSceneManager)
        proxy->CallMethod(Hook("SceneManager", "MapData_Loaded").method);
}

void SceneMgr::ModifyMap(const Binding::Table& table) {
    if (!mMap)
        return;
    // An edit meant for another map is dropped without an error.
    if (NumberOf(table, "base_id") != mMap->MapId)
        return;
    // Only the first edit after a load clones: from then on mMap differs from the cached map, and
    // further edits add to the same clone. A map that was never cached is edited in place and has
    // no original to restore from.
    const auto cached = mMapCacher.find(mMap->MapId);
    const MapPtr original = cached == mMapCacher.end() ? nullptr : cached->second;
    if (original == mMap)
        mMap = mMap->CloneMap();  // the cache keeps the statuses of the file
    const std::int64_t flag = NumberOf(table, "flag");
    const Binding::Table positions = table.Get<Binding::Value>("pos").AsTable();
    if (!positions)
        throw Support::ArgumentError("ModifyMap: \"pos\" is not a table");
    for (const auto& [key, value] : positions.Entries()) {
        const Binding::Table pos = value.AsTable();
        if (!pos)
            throw Support::ArgumentError("ModifyMap: a position is not a table");
        const std::int64_t x = NumberOf(pos, "x");
        const std::int64_t y = NumberOf(pos, "y");
        // Checked while still 64 bits wide, since narrowing first could wrap a huge number onto a
        // real cell: 4294967299 would become 3.
        PathNode* cell = x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX
                             ? nullptr
                             : mMap->Cell(static_cast<int>(x), static_cast<int>(y));
        if (!cell)
            throw Support::RangeError("ModifyMap: map {} has no cell ({}, {})", mMap->MapId, x, y);
        if (flag == 1) {
            cell->Status = static_cast<std::uint8_t>(PathNodeType::UnWalkPoint);
        } else {
            // Any flag but 1 restores the status from the cached map, so a cell blocked earlier
            // returns to what its file says, not to open ground.
            const PathNode* before =
                original ? original->Cell(static_cast<int>(x), static_cast<int>(y)) : nullptr;
            if (!before)
                throw Support::RangeError("ModifyMap: map {} has no cached cell ({}, {})", mMap->MapId, x, y);
            cell->Status = before->Status;
        }
    }
    // mMap may be a new clone, and the finder would otherwise go on searching the cells of the map
    // it was given before.
    mPathFinder->Initialization(mMap);
}

}  // namespace Game
