// The grid map, its cells and the scene manager as scripts see them.

#include <cmath>

#include "binding/registry.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"
#include "support/error.h"

namespace Game {
namespace {

// Scripts count from 1, in whole numbers: an index is read as a double, since an integer parameter would
// take 1.5 for 1.
int CheckedIndex(double index, int count, const char* what) {
    // The two tests catch different values. 1.5 differs from its floor, 1, and NaN differs from
    // everything, itself included, so both fail the first; infinity equals its own floor and is
    // caught only by isfinite.
    if (index != std::floor(index) || !std::isfinite(index))
        throw Support::RangeError("index {} of a grid is not a whole number", index);
    // Compared as doubles, before the cast, because casting a double that does not fit an int is
    // undefined: 1e12 is refused here and never converted. With a count of 0 no index passes.
    if (index < 1 || index > count)
        throw Support::RangeError("index {} is outside a grid of {} {}", index, count, what);
    // From the scripts' count to the cells' own: in a grid of 10 columns, 1 becomes 0 and 10
    // becomes 9.
    return static_cast<int>(index) - 1;
}

// Gives the script a pointer to the column that shares ownership of the whole grid, so a script
// may keep grid[x] after dropping the grid and the map. It points at an element of ColumnViews,
// which must therefore stay in place as long as the grid lives.
std::shared_ptr<CellStore::Column> ColumnAt(CellStore& grid, double x) {
    // The aliasing constructor of shared_ptr: the first argument is what is kept alive, the second
    // what is pointed to. shared_from_this needs a grid already owned by a shared_ptr and throws
    // std::bad_weak_ptr for any other.
    return {grid.shared_from_this(),
            &grid.ColumnViews[static_cast<std::size_t>(CheckedIndex(x, grid.Columns, "columns"))]};
}

// A column of a grid, or a table of nodes.
void AssignColumn(CellStore& grid, double x, const Binding::Value& column) {
    // Checked before the value is looked at, so a bad index raises its error with nothing
    // converted or changed.
    const int at = CheckedIndex(x, grid.Columns, "columns");
    // Held while their places are copied.
    std::shared_ptr<CellStore::Column> view;
    // Owns the nodes converted from a table. It is declared out here, not in the branch that fills
    // it, because the raw pointers in nodes are still used after that branch ends.
    std::vector<PathNodePtr> given;
    // Borrowed pointers in row order, the one form in which SetColumn takes both kinds of source.
    // Their number is not compared with grid.Rows here; SetColumn gets the list as long as it
    // came.
    std::vector<const PathNode*> nodes;
    // A bound native object can only be meant as a column of some grid; every other kind of value
    // is converted as a list of nodes, and the conversion deals with what is no list.
    if (column.GetKind() == Binding::Value::Kind::Object) {
        // The column may belong to another grid, or to this one. Its Store leads back to the grid
        // that it came from.
        view = column.To<std::shared_ptr<CellStore::Column>>();
        // Runs over the rows of the source grid, not of the target, since Cell is asked on the
        // source. Both numbers count from 0 here, so no CheckedIndex is needed.
        for (int y = 0; y < view->Store->Rows; ++y)
            nodes.push_back(view->Store->Cell(view->X, y));
    } else {
        given = column.To<std::vector<PathNodePtr>>();
        for (const PathNodePtr& node : given)
            nodes.push_back(node.get());
    }
    // The only change to the grid in this function, made after both conversions: a value that
    // fails to convert leaves the cells as they were.
    grid.SetColumn(at, nodes);
}

// Gives the cell itself, not a copy, and that even from a const column: the const covers the view,
// not the grid behind it. The reference is good only while the grid lives, so callers use it at
// once or take a Share of it.
PathNode& CellAt(const CellStore::Column& column, double y) {
    return *column.Store->Cell(column.X, CheckedIndex(y, column.Store->Rows, "rows"));
}

// A grid read from a map shares its cells; a table of columns of nodes is copied into new ones.
void AssignGrid(Map& map, const Binding::Value& grid) {
    // The two branches differ in what later edits do. After a.Grid = b.Grid both maps hold one
    // CellStore, and a status changed through one shows in the other; after a table is assigned,
    // changes to the nodes in that table no longer reach the map.
    if (grid.GetKind() == Binding::Value::Kind::Object)
        map.SetGrid(grid.To<std::shared_ptr<CellStore>>());
    else
        map.SetGrid(grid.To<std::vector<Map::Column>>());
}

// Two classes make grid[x][y] work, one step each. For grid[2][3], ColumnAt turns 2 into column 1
// and gives a CellColumn, whose own indexer then turns 3 into row 2, so the script gets Cell(1,
// 2). Both indexers take the index as a double so that CheckedIndex still sees a fraction.
void BindGrid(Binding::Registry& registry) {
    registry.Class<CellStore>("Game.Logic.Map.CellGrid")
        .Doc("A map's own cells: grid[x][y], by column and then row, from 1.")
        .Indexer(&ColumnAt, &AssignColumn)
        .Doc(
            "The column x, a whole number from 1; any other index raises an error. Assigning a column of a "
            "grid, or a table of nodes, one for each row, copies their places, statuses and world positions "
            "into this column's cells, as assigning a cell does.")
        .Operator("__len", [](const CellStore& grid) { return grid.Columns; });
    // Reading and writing are not mirror images. A read hands out the map's own cell through
    // Share, so setting a field on it changes the map; a write copies values into the cell that is
    // already there.
    registry.Class<CellStore::Column>("Game.Logic.Map.CellColumn")
        .Doc("One column of a map's cells.")
        .Indexer([](const CellStore::Column& column, double y) { return CellAt(column, y).Share(); },
                 [](const CellStore::Column& column, double y, const PathNode& node) {
                     // The assigned node itself never enters the grid. The cell keeps its
                     // identity, so a script or a Parent link that already holds it sees the new
                     // place and status.
                     CellAt(column, y).CopyPlace(node);
                 })
        .Doc(
            "The cell in row y, a whole number from 1; any other index raises an error. Assigning a node "
            "copies its place, status and world position into the map's cell.")
        .Operator("__len", [](const CellStore::Column& column) { return column.Store->Rows; });
}

}  // namespace

// Plain fields are bound by member pointer, so a script's write takes effect with no check. Parent
// goes through accessors because its setter refuses nodes of another map, and F is read-only
// because it is worked out from G and H: with G 1000 and H 2500 it gives 3500. X and Y count from
// 0 while grid indexes count from 1, so the cell at grid[3][5] has X = 2 and Y = 4.
void BindPathNode(Binding::Registry& registry) {
    // Placing a cell, in numbers: with GridWidth 20 and a conversion value of 0.005, t is 0.1, and
    // the cell X = 30, Y = 12 lies at (3, 1.2, 1). CompareTo runs against the usual sign: a node
    // with F 3000 compared to one with F 4000 gives 1, not -1, as the smaller F ranks higher. Code
    // that sorts by it must allow for that.
    registry.Class<PathNode>("Game.Logic.PathNode")
        .Doc(
            "One cell of a grid map, and a node of the path search. The cells of a map are shared by every "
            "search on it and keep their search fields from one search to the next; scripts may read and "
            "write every field.")
        .Constructor([] { return PathNode::Make(); })
        .Doc("A node of its own, outside any map.")
        .Field("G", &PathNode::G)
        .Doc("Cost from the start, in thousandths of a cell.")
        .Field("H", &PathNode::H)
        .Doc("Estimated cost to the target.")
        .Field("dir", &PathNode::dir)
        .Doc("The direction code of the last search step that listed this cell.")
        .Field("WorldPosition", &PathNode::WorldPosition)
        .Doc(
            "Where the cell lies in the world: the middle points of a MoveTo walk and the line tests of "
            "LineOfSight read it. A map places each cell that it reads from its file or makes by CloneMap "
            "at x = X * t, y = Y * t and z = 1, with t = GridWidth * SceneMgr.MapSizeConvertValue at that "
            "moment; a later change of either moves no cell. A node copied into a map's cell, column or Grid "
            "brings its own, and a PathNode() has (0, 0, 0): a script that places a cell so sets X and Y "
            "(from 0), Status and WorldPosition = Engine.Vector3(X * t, Y * t, 1), or writes only Status to "
            "the map's own cell.")
        .Field("X", &PathNode::X)
        .Doc("The column.")
        .Field("Y", &PathNode::Y)
        .Doc("The row.")
        .Field("Status", &PathNode::Status)
        .Doc(
            "The cell's type: 0 open ground, 1 never walkable and an obstacle to a straight line, 2 "
            "walkable and drawn translucent, 3 water that a search crosses but never stops on, 4 walkable "
            "only under the relaxed walk rule, 5 like 4 and translucent.")
        .Property("Parent", &PathNode::GetParent, &PathNode::SetParent)
        .AllowNil()
        .Doc(
            "The node that the search reached this one from, or nil. A cell of a map takes only a cell of "
            "the same map; a node of its own takes any node. Anything else raises an error.")
        .Property("HeapIndex", &PathNode::heapIndex)
        .Doc("Its place in the search's open list.")
        .ReadOnly("F", &PathNode::F)
        .Doc("G + H.")
        .Method("CompareTo", &PathNode::CompareTo)
        .Doc(
            "1 when this node comes first in the search, -1 when the other does, 0 on a tie: the smaller F, "
            "and on equal F the smaller H, comes first.")
        .Method("Clone", &PathNode::Clone)
        .Doc("A node of its own with the same costs, place, status and parent; direction and heap index 0.")
        .Method("ToString", &PathNode::ToString)
        .Doc("\"PathNode:{X}X{Y}, H:{H}, G:{G}, F:{F}, S:{Status}\"")
        .Operator("__tostring", [](const PathNode& node) { return node.ToString(); });
}

// The header fields are open to direct writes, and writing one moves or resizes nothing: setting
// Row = 50 on a grid of 40 rows still leaves 40 rows, and #map.Grid[1] still gives 40. Only Grid
// is a property, since its setter has to tell a shared grid from a table.
void BindMap(Binding::Registry& registry) {
    // The getter of Grid spells out its return type so that it returns a reference to the map's
    // own pointer; with the type left to deduction the lambda would return a copy. The setter is
    // AssignGrid, whose two branches explain why the same property accepts both a grid and a
    // table.
    registry.Class<Map>("Game.Logic.Map")
        .Doc(
            "One grid map, read from its file \"{id}.map\". Scripts may overwrite every field, so the grid's "
            "true size is that of its cells, never Row and Collumn: the queries read only cells that exist. "
            "World coordinates are those of PathNode.WorldPosition. A walk is always read on the scene "
            "manager's current map, so a map that a script makes serves the path service only through its "
            "grid, put into the current map: see PathFinder.")
        .Constructor<>()
        .Field("MapId", &Map::MapId)
        .Field("TextureId", &Map::TextureId)
        .Field("MaxPlayer", &Map::MaxPlayer)
        .Field("Width", &Map::Width)
        .Doc("In grid units, as the file says; Height too.")
        .Field("Height", &Map::Height)
        .Field("TileWidth", &Map::TileWidth)
        .Field("TileHeight", &Map::TileHeight)
        .Field("Row", &Map::Row)
        .Doc("Cells along y, as the file says.")
        .Field("Collumn", &Map::Collumn)
        .Doc("Cells along x, as the file says.")
        .Field("GridWidth", &Map::GridWidth)
        .Doc("Grid units per cell along x; it places the cells along both axes.")
        .Field("GridHeight", &Map::GridHeight)
        .Field("MapWidth", &Map::MapWidth)
        .Doc("In world units, as the file says; MapHeight too.")
        .Field("MapHeight", &Map::MapHeight)
        .Field("Name", &Map::Name)
        .Property(
            "Grid", [](const Map& map) -> const std::shared_ptr<CellStore>& { return map.Cells(); },
            &AssignGrid)
        .Doc(
            "The map's own cells, grid[x][y] by column and then row. Setting it to another map's grid "
            "shares that grid; a table of columns of nodes is copied into new cells, columns of different "
            "lengths cut to the shortest, each cell taking its node's X, Y, Status and WorldPosition as they "
            "stand (see PathNode.WorldPosition). A table with a nil or empty column raises an error that "
            "names it, "
            "and the map keeps its grid. ipairs and pairs raise an error on a grid, which is no table: walk "
            "it as for x = 1, #map.Grid do local column = map.Grid[x] for y = 1, #column do ... end end.")
        .Method("GetMapGridByX", &Map::GetMapGridByX)
        .Doc(
            "The column of a world x, clamped to the grid; 0 for an infinite or undefined x and on a map "
            "without cells. GetMapGridByY does the same for rows.")
        .Method("GetMapGridByY", &Map::GetMapGridByY)
        .Method("Walkable", &Map::Walkable)
        .Doc(
            "Whether the cell under the world point is neither unwalkable (1) nor water (3). This and the "
            "next two raise an error on a map without cells.")
        .Method("Transparent", &Map::Transparent)
        .Doc("Whether a unit on the cell under the world point is drawn translucent.")
        .Method("GetStatus", &Map::GetStatus)
        .Doc("The Status of the cell under the world point.")
        .Method("CloneMap", &Map::CloneMap)
        .Doc(
            "A copy with every header field and new cells of the same places and statuses, placed by the "
            "current conversion value; the search fields start at zero.");
    // Grid hands scripts a CellStore, and indexing that gives a Column, so both classes are
    // registered along with the map. Whoever calls BindMap need not know of them.
    BindGrid(registry);
}

// Registers the scene states and the manager together, the enum first because Status and SetStatus
// speak in its values. Map, Status and PathFinder are read-only to scripts: they change through
// methods such as EnterScene, LoadMapData and SetStatus, which keep them in step with the loading
// of a map.
void BindSceneMgr(Binding::Registry& registry) {
    registry
        .Enum<SceneStatus>("Game.Logic.SceneStatus", {{"Normal", SceneStatus::Normal},
                                                      {"Transforming", SceneStatus::Transforming},
                                                      {"Combated", SceneStatus::Combated}})
        .Doc("Where the player's scene stands: SceneMgr.Status, set by SetStatus and by EnterScene.");
    // Loading may finish after the call that started it. A script that calls EnterScene and reads
    // Map on its next line can still get the map it is leaving, so it should look at MapLoaded or
    // wait for "MapData_Loaded". MapSizeConvertValue is static, one value for every map: raising
    // it from 0.005 to 0.01 doubles t for maps placed from then on, while cells already placed
    // stay where they are.
    registry.Class<SceneMgr>("Game.Logic.SceneMgr")
        .Doc(
            "The grid map of the scene the player is in. Scripts enter a map by number; it reads the map's "
            "file from the local resource folder, or fetches it from the patch server and stores it there "
            "first, keeps every parsed map by number and calls \"MapData_Loaded\" on the script instance "
            "\"SceneManager\" when one is current. The context owns one; main thread.")
        .StaticField("MapSizeConvertValue", &SceneMgr::MapSizeConvertValue)
        .Doc(
            "World units per grid unit; 0.005 by default. What is placed or looked up after a change uses "
            "the new value.")
        .ReadOnly("Lua_SceneManager", &SceneMgr::Lua_SceneManager)
        .Doc("The script instance of \"SceneManager\", or nil when the scripts have no such class.")
        .Field("TargetSceneName", &SceneMgr::TargetSceneName)
        .Field("LastSceneName", &SceneMgr::LastSceneName)
        .Field("MapLoaded", &SceneMgr::MapLoaded)
        .Doc("Whether the current map has loaded; false from EnterScene until it has.")
        .ReadOnly("Map", &SceneMgr::GetMap)
        .Doc(
            "The current map, on which every walk is read; nil before the first has loaded. It stays current "
            "while the next one loads, and when that one cannot be had.")
        .ReadOnly("Status", &SceneMgr::Status)
        .Doc("0 normal, 1 while a map loads after EnterScene, 2 in combat, as set by SetStatus.")
        .ReadOnly("PathFinder", &SceneMgr::GetPathFinder)
        .Doc("The path service on the current map.")
        .Property("CurrentClickObject", &SceneMgr::CurrentClickObject, &SceneMgr::SetCurrentClickObject)
        .Doc(
            "The unit tapped last. Setting a new one makes the old one PrevClickObject; setting nil clears "
            "it and keeps PrevClickObject.")
        .ReadOnly("PrevClickObject", &SceneMgr::PrevClickObject)
        .Method("EnterScene", &SceneMgr::EnterScene)
        .Doc("Loads the map with that number; Status is 1 until it is current.")
        .Method("TransportToMap", &SceneMgr::TransportToMap)
        .Doc("Loads the map with that number, leaving Status alone.")
        .Method("LoadMapData", &SceneMgr::LoadMapData)
        .Doc(
            "Makes the map with that number current: at once when it was parsed before, else once its file "
            "is read, or fetched and stored. A map that the local manifest does not list, or that cannot be "
            "read, is logged and stays unloaded.")
        .Method("JumpToScene", &SceneMgr::JumpToScene)
        .Doc(
            "Sets TargetSceneName, with LastSceneName \"Launcher\", puts the path service on the current "
            "map and selects the current click object in the event system.")
        .Method("SetStatus", &SceneMgr::SetStatus)
        .Doc("0 normal, 1 transforming, 2 in combat.")
        .Method("CleanCurrentClickObject", &SceneMgr::CleanCurrentClickObject)
        .Doc("Does nothing; nor does CleanScene.")
        .Method("CleanScene", &SceneMgr::CleanScene)
        .Method("ModifyMap", &SceneMgr::ModifyMap)
        .Doc(
            "Edits cells of the current map: {base_id = its number, flag = 1 or other, pos = {{x = , y = }, "
            "...}}. Flag 1 makes the cells unwalkable; any other restores the statuses of the map's file. A "
            "base_id of another map is ignored; a position without a cell raises an error.")
        .StaticMethod("GetMapDataName", &SceneMgr::GetMapDataName)
        .Doc("The file name of a map: \"{id}.map\".");
}

}  // namespace Game
