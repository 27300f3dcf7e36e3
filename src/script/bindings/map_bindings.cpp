// The grid map, its cells and the scene manager as scripts see them.

#include "binding/registry.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"
#include "support/error.h"

namespace Game {
namespace {

// Scripts count from 1.
template <class Index>
Index CheckedIndex(int index, int count, const char* what) {
    if (index < 1 || index > count)
        throw Support::RangeError("index {} is outside a grid of {} {}", index, count, what);
    return static_cast<Index>(index - 1);
}

std::shared_ptr<CellStore::Column> ColumnAt(CellStore& grid, int x) {
    return {grid.shared_from_this(),
            &grid.ColumnViews[CheckedIndex<std::size_t>(x, grid.Columns, "columns")]};
}

PathNode& CellAt(const CellStore::Column& column, int y) {
    return *column.Store->Cell(column.X, CheckedIndex<int>(y, column.Store->Rows, "rows"));
}

// A grid read from a map shares its cells; a table of columns of nodes is copied into new ones.
void AssignGrid(Map& map, const Binding::Value& grid) {
    if (grid.GetKind() == Binding::Value::Kind::Object)
        map.SetGrid(grid.To<std::shared_ptr<CellStore>>());
    else
        map.SetGrid(grid.To<std::vector<Map::Column>>());
}

void BindGrid(Binding::Registry& registry) {
    registry.Class<CellStore>("Game.Logic.Map.CellGrid")
        .Doc("A map's own cells: grid[x][y], by column and then row, from 1.")
        .Indexer(&ColumnAt)
        .Operator("__len", [](const CellStore& grid) { return grid.Columns; });
    registry.Class<CellStore::Column>("Game.Logic.Map.CellColumn")
        .Doc("One column of a map's cells.")
        .Indexer([](const CellStore::Column& column, int y) { return CellAt(column, y).Share(); },
                 [](const CellStore::Column& column, int y, const PathNode& node) {
                     CellAt(column, y).CopyPlace(node);
                 })
        .Doc("Assigning a node copies its place, status and world position into the map's cell.")
        .Operator("__len", [](const CellStore::Column& column) { return column.Store->Rows; });
}

}  // namespace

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
        .Property(
            "Grid", [](const Map& map) -> const std::shared_ptr<CellStore>& { return map.Cells(); },
            &AssignGrid)
        .Doc(
            "Another map's grid assigned here is shared; a table of columns of nodes is copied into new "
            "cells.")
        .Method("GetMapGridByX", &Map::GetMapGridByX)
        .Method("GetMapGridByY", &Map::GetMapGridByY)
        .Method("Walkable", &Map::Walkable)
        .Method("Transparent", &Map::Transparent)
        .Method("GetStatus", &Map::GetStatus)
        .Method("CloneMap", &Map::CloneMap);
    BindGrid(registry);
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
