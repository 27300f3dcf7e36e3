#pragma once

// The grid map of the scene the player is in. Scripts enter a map by number; the scene manager reads its
// file from the local resource folder, or fetches it from the patch server and stores it there first,
// keeps every parsed map by number and tells the script instance "SceneManager" when one is current.
// The context owns one. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "binding/value.h"
#include "engine/scene/game_object.h"
#include "script/host/lua_table_proxy.h"
#include "script/map/map.h"
#include "support/bytes.h"
#include "support/event.h"

namespace Game {

class PathFinder;

enum class SceneStatus : std::uint8_t { Normal = 0, Transforming = 1, Combated = 2 };

class SceneMgr : public std::enable_shared_from_this<SceneMgr> {
public:
    // World units per grid unit. Scripts may change it; what is placed or looked up later uses the new one.
    static inline float MapSizeConvertValue = 0.005f;

    // Makes the script instance of "SceneManager"; without that class no script hears of anything.
    SceneMgr();
    ~SceneMgr();

    void EnterScene(int mapid);
    void TransportToMap(std::uint32_t mapId);
    // A cached map is current at once; otherwise the file is read, or fetched and then stored.
    void LoadMapData(std::uint32_t mapId);
    void JumpToScene(const std::string& target);
    void SetStatus(SceneStatus s) { mStatus = s; }
    SceneStatus Status() const { return mStatus; }

    // Edits cells of the current map: {base_id = N, flag = 1 or other, pos = {{x =, y =}, ...}}. The cached
    // map keeps the statuses of its file, so a flag other than 1 restores them.
    void ModifyMap(const Binding::Table& table);

    static std::string GetMapDataName(std::uint32_t mapId);

    const Engine::Ref<Engine::GameObject>& CurrentClickObject() const { return mCurrentClickObject; }
    // An empty one leaves the previous click object alone.
    void SetCurrentClickObject(Engine::Ref<Engine::GameObject> clickObject);
    const Engine::Ref<Engine::GameObject>& PrevClickObject() const { return mPrevClickObject; }
    void CleanCurrentClickObject() {}
    void CleanScene() {}

    const MapPtr& GetMap() const { return mMap; }
    // Makes a map current without a file or a script call, and the path service follows it. For tests.
    void UseMap(MapPtr map);
    const std::shared_ptr<Game::PathFinder>& GetPathFinder() const { return mPathFinder; }
    Binding::Table Lua_SceneManager() const;
    // A method of the script instance; see LuaTableProxy::CallMethod.
    template <class... Args>
    void CallLua(std::string_view method, const Args&... args) {
        if (const std::shared_ptr<LuaTableProxy> proxy = mLuaSceneManager)  // the call may replace it
            proxy->CallMethod(method, args...);
    }
    // For tests.
    const std::map<std::uint32_t, MapPtr>& MapCache() const { return mMapCacher; }

    // Decodes and parses the local form of a map file. The map is current before anything is read, as it is
    // when the number asked for is still the current one; otherwise it is only cached.
    void ParseMapFile(std::uint32_t mapId, Support::ByteView localForm);

    std::string TargetSceneName;
    std::string LastSceneName;
    bool MapLoaded = false;

private:
    void LoadMapFileFromRemote(std::uint32_t mapId, const std::string& physicalPath, const std::string& url,
                               const std::string& localFile);
    // Parses the decoded content into `map`; false after a failure, which is logged.
    // `onParsed` runs once the map has parsed, before it is cached and announced.
    void ParseMapFile(std::uint32_t mapId, Support::ByteView localForm, const Support::Action& onParsed);
    void OnLoadOver();

    std::shared_ptr<LuaTableProxy> mLuaSceneManager;
    MapPtr mMap;
    std::map<std::uint32_t, MapPtr> mMapCacher;
    SceneStatus mStatus = SceneStatus::Normal;
    std::shared_ptr<Game::PathFinder> mPathFinder;
    Engine::Ref<Engine::GameObject> mCurrentClickObject;
    Engine::Ref<Engine::GameObject> mPrevClickObject;
    std::uint32_t mCurrentMapId = 0;
};

}  // namespace Game
