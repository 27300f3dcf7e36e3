// The grid map, its cells and the scene manager as scripts see them.

#include "binding/registry.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"

namespace Game {

void BindPathNode(Binding::Registry& registry) {
    registry.Class<PathNode>("Game.Logic.PathNode")
        .Constructor([] { return PathNode::Make(); })
        .Field("G", &PathNode::G)
        .Field("H", &PathNode::H)
        .Field("dir", &PathNode::dir)
        .Field("WorldPosition", &PathNode::WorldPosition)
        .Field("X", &PathNode::X)
        .Field("Y", &PathNode::Y)
        .Field("Status", &PathNode::Status)
        .Property("Parent", &PathNode::GetParent, &PathNode::SetParent)
        .AllowNil()
        .Property("HeapIndex", &PathNode::heapIndex)
        .ReadOnly("F", &PathNode::F)
        .Method("CompareTo", &PathNode::CompareTo)
        .Method("Clone", &PathNode::Clone)
        .Method("ToString", &PathNode::ToString)
        .Operator("__tostring", [](const PathNode& node) { return node.ToString(); });
}

void BindMap(Binding::Registry& registry) {
    registry.Class<Map>("Game.Logic.Map")
        .Constructor<>()
        .Field("MapId", &Map::MapId)
        .Field("TextureId", &Map::TextureId)
        .Field("MaxPlayer", &Map::MaxPlayer)
        .Field("Width", &Map::Width)
        .Field("Height", &Map::Height)
        .Field("TileWidth", &Map::TileWidth)
        .Field("TileHeight", &Map::TileHeight)
        .Field("Row", &Map::Row)
        .Field("Collumn", &Map::Collumn)
        .Field("GridWidth", &Map::GridWidth)
        .Field("GridHeight", &Map::GridHeight)
        .Field("MapWidth", &Map::MapWidth)
        .Field("MapHeight", &Map::MapHeight)
        .Field("Name", &Map::Name)
        .Property("Grid", &Map::GetGrid, &Map::SetGrid)
        .Method("GetMapGridByX", &Map::GetMapGridByX)
        .Method("GetMapGridByY", &Map::GetMapGridByY)
        .Method("Walkable", &Map::Walkable)
        .Method("Transparent", &Map::Transparent)
        .Method("GetStatus", &Map::GetStatus)
        .Method("CloneMap", &Map::CloneMap);
}

void BindSceneMgr(Binding::Registry& registry) {
    registry.Class<SceneMgr>("Game.Logic.SceneMgr")
        .StaticField("MapSizeConvertValue", &SceneMgr::MapSizeConvertValue)
        .ReadOnly("Lua_SceneManager", &SceneMgr::Lua_SceneManager)
        .Field("TargetSceneName", &SceneMgr::TargetSceneName)
        .Field("LastSceneName", &SceneMgr::LastSceneName)
        .Field("MapLoaded", &SceneMgr::MapLoaded)
        .ReadOnly("Map", &SceneMgr::GetMap)
        .ReadOnly("Status", &SceneMgr::Status)
        .ReadOnly("PathFinder", &SceneMgr::GetPathFinder)
        .Property("CurrentClickObject", &SceneMgr::CurrentClickObject, &SceneMgr::SetCurrentClickObject)
        .ReadOnly("PrevClickObject", &SceneMgr::PrevClickObject)
        .Method("EnterScene", &SceneMgr::EnterScene)
        .Method("TransportToMap", &SceneMgr::TransportToMap)
        .Method("LoadMapData", &SceneMgr::LoadMapData)
        .Method("JumpToScene", &SceneMgr::JumpToScene)
        .Method("SetStatus", &SceneMgr::SetStatus)
        .Method("CleanCurrentClickObject", &SceneMgr::CleanCurrentClickObject)
        .Method("CleanScene", &SceneMgr::CleanScene)
        .Method("ModifyMap", &SceneMgr::ModifyMap)
        .StaticMethod("GetMapDataName", &SceneMgr::GetMapDataName);
}

}  // namespace Game
