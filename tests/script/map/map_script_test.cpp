// The grid map, the path service and the unit components, as scripts use them.

#include <gmock/gmock.h>

#include "script/map/scene_mgr.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

// Each test gets a fixture of its own, so cells that one script rewrites do not reach the next
// test. The map counts columns and rows from 0, while scripts index Grid from 1: cell (10, 4) is
// map.Grid[11][5].
class MapScripts : public testing::Test {
protected:
    MapScripts() {
        // A name that SceneManager lacks is answered with a function that appends the name and its
        // arguments, without the receiver, to calls and returns nothing.
        Testing::DefineSceneManagerClass(game, lua, R"lua(
            calls = {}
            setmetatable(SceneManager, {__index = function(_, name)
                return function(_, ...) calls[#calls + 1] = {name, ...} end
            end})
        )lua");
        game->SceneManager = std::make_shared<Game::SceneMgr>();
        // A wall along column 10 from row 3 to row 16, and a translucent cell at (5, 5).
        game->SceneManager->UseMap(Testing::MakeMap(20, 20, [](int x, int y) {
            // The wall leaves rows 0 to 2 and 17 to 19 open, so a straight line along row 10 is
            // blocked but a way round exists at both ends.
            if (x == 10 && y >= 3 && y <= 16)
                return 1;
            // Status 2 is transparent and can still be walked on; the wall's status 1 is neither.
            return x == 5 && y == 5 ? 2 : 0;
        }));
        lua.State->SetGlobal("ctx", game.Context);
        // Queries and walks take positions, not cell numbers, so scripts write n * CELL for the
        // centre of cell n.
        lua.State->SetGlobal("CELL", Testing::kCell);
    }

    // Runs the chunk with the globals sm, map and walk(): the number of points in the walk of a unit on
    // (5, 10) to (15, 10), across the wall.
    testing::AssertionResult PassesWithWalker(std::string_view chunk) const {
        // The chunk runs separately and would not see locals, hence the globals. walk() searches
        // anew at each call, so it follows the grid as it is at that moment. A straight walk has 2
        // points and a detour at least 3; asserting the detour first gives a later count of 2 its
        // meaning.
        auto setUp = lua.Passes(R"lua(
            sm = ctx.SceneManager
            map = sm.Map
            local unit = Engine.GameObject("hero"):AddComponent(Game.Logic.UnitController)
            unit.transform.position = Engine.Vector3(5 * CELL, 10 * CELL, 0)
            function walk() return #sm.PathFinder:MoveTo(unit, 15 * CELL, 10 * CELL, 0) end
            assert(walk() >= 3, "around the wall")
        )lua");
        // The chunk builds on those globals, so after a failed setup it is not run and the setup's
        // own message is returned.
        return setUp ? lua.Passes(chunk) : setUp;
    }

    // Members are destroyed in reverse order, so lua goes first and game still exists while the
    // script state is torn down.
    Testing::TestContext game;
    Testing::TestScripts lua;
};

TEST_F(MapScripts, QueriesEditsAndCellsReadAsThePartsSay) {
    // Doubling MapSizeConvertValue doubles the size of a cell, so 6 * CELL falls in column 3. It
    // is set on the class, not on one map, and is therefore put back. Writing 500 to Collumn and
    // Row of an empty map makes no cells: a status query fails and the index stays 0. In
    // ModifyMap, x = 40 lies outside the 20 columns and is refused.
    EXPECT_TRUE(lua.Passes(R"lua(
        local sm = ctx.SceneManager
        local map = sm.Map
        equal(map.Collumn, 20)
        equal(map:GetMapGridByX(3 * CELL), 3)
        equal(map:GetStatus(10 * CELL, 4 * CELL), 1)
        assert(not map:Walkable(10 * CELL, 4 * CELL) and map:Transparent(5 * CELL, 5 * CELL))
        local cell = map.Grid[11][5]
        equal(tostring(cell), "PathNode:10X4, H:0, G:0, F:0, S:1")
        equal(cell.Parent, nil)
        cell.Parent = map.Grid[1][1]
        equal(cell.Parent.X, 0)
        equal(cell:Clone().Parent.X, 0)
        near(cell.WorldPosition.y, 4 * CELL)

        local point = Game.Logic.Point(1.5, 2)
        equal({point.X, point.Y}, {1.5, 2})
        fails("Point: no overload takes (string, number)", Game.Logic.Point, "a", 1)
        equal(Game.Logic.SceneMgr.GetMapDataName(12), "12.map")

        sm:ModifyMap({base_id = 7, flag = 1, pos = {{x = 1, y = 2}}})
        equal(sm.Map:GetStatus(1 * CELL, 2 * CELL), 1)
        fails("no cell", sm.ModifyMap, sm, {base_id = 7, flag = 1, pos = {{x = 40, y = 2}}})
        fails("not a number", sm.ModifyMap, sm, {flag = 1, pos = {}})

        local old = Game.Logic.SceneMgr.MapSizeConvertValue
        Game.Logic.SceneMgr.MapSizeConvertValue = old * 2
        equal(map:GetMapGridByX(6 * CELL), 3)
        Game.Logic.SceneMgr.MapSizeConvertValue = old

        local empty = Game.Logic.Map()
        empty.Collumn, empty.Row = 500, 500
        fails("no cell", empty.Walkable, empty, 1, 1)
        equal(empty:GetMapGridByY(3), 0)
    )lua"));
}

// A grid that scripts got as a copy lost what they wrote to it; the search must walk what they wrote.
TEST_F(MapScripts, TheGridIsTheMapsOwnCellsAndTheSearchWalksWhatScriptsPutThere) {
    // Putting a node in the grid copies its values into the map's cell. The loop reuses the one
    // node open, whose Y ends at 16, yet Grid[11][9].Y still reads 8 afterwards. A fresh node has
    // status 0, which opens the wall. Another map's whole grid is shared instead, so held, the
    // grid used before, keeps its opened cells while map shows the walled ones.
    EXPECT_TRUE(PassesWithWalker(R"lua(

        equal({#map.Grid, #map.Grid[20]}, {20, 20})
        assert(rawequal(map.Grid[6][6], map.Grid[6][6]), "one cell, one script value")
        map.Grid[4][8].Status = 1
        equal(map:GetStatus(3 * CELL, 7 * CELL), 1)

        -- Column 10 opened cell by cell, through nodes of the script's own.
        local open = Game.Logic.PathNode()
        for y = 3, 16 do
            open.X, open.Y, open.WorldPosition = 10, y, map.Grid[11][y + 1].WorldPosition
            map.Grid[11][y + 1] = open
        end
        equal({map.Grid[11][9].Status, map.Grid[11][9].Y}, {0, 8})
        equal(map:GetStatus(10 * CELL, 8 * CELL), 0)
        equal(walk(), 2, "straight through the opening")

        -- A whole grid: another map's is shared, a table of columns is copied.
        local walled = map:CloneMap()
        for y = 3, 16 do walled.Grid[11][y + 1].Status = 1 end
        local held = map.Grid
        map.Grid = walled.Grid
        assert(rawequal(map.Grid, walled.Grid))
        assert(walk() >= 3, "the search follows the grid put in place")
        equal(held[11][9].Status, 0, "a grid held from before keeps its own cells")
        local columns = {}
        for x = 1, 20 do
            columns[x] = {}
            for y = 1, 20 do columns[x][y] = held[x][y] end
        end
        map.Grid = columns
        equal(walk(), 2)
        assert(not rawequal(map.Grid[1][1], held[1][1]), "copied into new cells")

        fails("outside a grid of 20 columns", function() return map.Grid[21] end)
        fails("outside a grid of 20 rows", function() return map.Grid[1][0] end)
        fails("", function() map.Grid[1][1] = nil end)
        fails("", function() map.Grid = 5 end)
        equal(#Game.Logic.Map().Grid, 0)
    )lua"));
}

// A column assigned at another x took the cells that stood at its own x in the given grid, so that
// map.Grid[5] = other.Grid[11] changed nothing.
TEST_F(MapScripts, AColumnAssignedAtAnotherPlaceTakesTheCellsOfTheColumnGiven) {
    // The cells bring their own X along, so the column put at index 5 still reads X = 10, but
    // queries go by the place in the grid: GetStatus at column 4 finds the wall. Indices 4 and 17
    // are rows 3 and 16, the ends of the wall, and 18 is the first open row after it.
    EXPECT_TRUE(PassesWithWalker(R"lua(

        -- The wall of column 10 (index 11), from another map's grid and then from the map's own.
        for _, case in ipairs{{5, map:CloneMap().Grid}, {16, map.Grid}} do
            local at, from = case[1], case[2]
            map.Grid[at] = from[11]
            local column = map.Grid[at]
            equal({column[4].Status, column[8].Status, column[17].Status, column[18].Status}, {1, 1, 1, 0})
            equal({column[8].X, column[8].Y}, {10, 7})
            equal(map:GetStatus((at - 1) * CELL, 7 * CELL), 1)
        end
    )lua"));
}

// A column could not be assigned, a fractional index read the column below it, and a table with a hole
// emptied the map without a word.
TEST_F(MapScripts, AColumnIsAssignedAsItsCellsAreAndABadIndexOrGridIsRefused) {
    // Reversing a column from its own cells needs the old values read before they are overwritten:
    // copying one by one would put 20 in cell 1 and then copy that 20 back into cell 20, where 1
    // is expected. The refused table {wall[1]} holds a status of 1, so grid[3][1] would show a
    // partial copy. Each broken column is put back before the next case, so that the error names
    // the one under test.
    EXPECT_TRUE(PassesWithWalker(R"lua(

        -- Column 10 (index 11) opened from a column of an open map, then walled again from a table of nodes.
        local grid = map.Grid
        local open = map:CloneMap()
        for y = 1, 20 do open.Grid[11][y].Status = 0 end
        grid[11] = open.Grid[11]
        equal({grid[11][4].Status, grid[11][4].X, grid[11][20].Y}, {0, 10, 19})
        equal(walk(), 2, "straight through the opened column")
        local wall = {}
        for y = 1, 20 do wall[y] = Game.Logic.PathNode() wall[y].X, wall[y].Y, wall[y].Status = 10, y - 1, 1 end
        grid[11] = wall
        equal({grid[11][1].Status, grid[11][20].Y, map:GetStatus(10 * CELL, 19 * CELL)}, {1, 19, 1})
        -- Its own cells in another order: each takes what the other had before.
        local reversed = {}
        for y = 1, 20 do grid[12][y].Status = y reversed[21 - y] = grid[12][y] end
        grid[12] = reversed
        equal({grid[12][1].Status, grid[12][1].Y, grid[12][20].Status}, {20, 19, 1})

        for _, bad in ipairs{{{}, "cannot take 0 nodes"}, {{wall[1]}, "cannot take 1 nodes"},
                             {Game.Logic.Map().Grid, "CellColumn expected"}, {5, "table expected"}} do
            fails(bad[2], function() grid[3] = bad[1] end)
        end
        equal(grid[3][1].Status, 0, "a refused column changes nothing")

        for _, index in ipairs{1.5, -0.5, 0 / 0, math.huge} do
            fails("not a whole number", function() return grid[index] end)
            fails("not a whole number", function() return grid[1][index] end)
            fails("not a whole number", function() grid[index] = wall end)
            fails("not a whole number", function() grid[1][index] = wall[1] end)
        end
        fails("outside a grid of 20 columns", function() grid[0] = wall end)

        -- A whole grid with a hole or an empty column is refused before anything changes.
        local columns = {}
        for x = 1, 20 do columns[x] = {} for y = 1, 20 do columns[x][y] = grid[x][y] end end
        for _, case in ipairs{{7, nil}, {1, {}}, {20, {}}} do
            local keep = columns[case[1]]
            columns[case[1]] = case[2]
            fails("column " .. case[1] .. " of the grid is nil or empty", function() map.Grid = columns end)
            columns[case[1]] = keep
        end
        assert(rawequal(map.Grid, grid), "the map keeps its grid")
        equal({#map.Grid, map:GetStatus(10 * CELL, 5 * CELL)}, {20, 1})

        fails("table expected", ipairs, map.Grid)
        fails("table expected", pairs, map.Grid)
    )lua"));
}

TEST_F(MapScripts, AUnitWalksAroundTheWallAndADestroyedOneGoesNowhere) {
    // The first point is (0, 0), not the unit's place, so the loop starts from (5, 10) and the
    // second point. Where a leg changes sides of column 10, its row there is interpolated: from
    // (8, 1) to (12, 3) it is 1 + 2 * 2 / 4 = 2, which is open. Wall cells reach half a cell
    // beyond their centres, hence 2.5 and 16.5. The ends lie on different sides, so nx - x is not
    // 0.
    EXPECT_TRUE(lua.Passes(R"lua(
        local finder = ctx.SceneManager.PathFinder
        local unit = Engine.GameObject("hero"):AddComponent(Game.Logic.UnitController)
        unit.transform.position = Engine.Vector3(5 * CELL, 10 * CELL, 0)
        local walk = finder:MoveTo(unit, 15 * CELL, 10 * CELL, 0)
        assert(#walk >= 3, "around the wall")
        equal({walk[1].x, walk[1].y}, {0, 0})
        near(walk[#walk].x, 15 * CELL)
        local x, y = 5, 10
        for i = 2, #walk do
            local nx, ny = walk[i].x / CELL, walk[i].y / CELL
            if (x < 10) ~= (nx < 10) then
                local at = y + (ny - y) * (10 - x) / (nx - x)
                assert(at < 2.5 or at > 16.5, "leg " .. i .. " crosses the wall at row " .. at)
            end
            x, y = nx, ny
        end
        equal(#finder:MoveTo(unit, 1, 2, 1), 2)
        assert(#finder:MoveToRoadPoint(unit, 0) >= 2)

        Engine.Object.DestroyImmediate(unit.gameObject)
        equal(#finder:MoveTo(unit, 15 * CELL, 10 * CELL, 0), 0)
        equal(#finder:MoveTo(nil, 15 * CELL, 10 * CELL, 0), 0)
        fails("", finder.LineOfSight, finder, {})
        local other = Game.Logic.PathFinder(ctx.SceneManager)
        equal(#other:MoveTo(Engine.GameObject():AddComponent(Game.Logic.UnitController), 15 * CELL, 5 * CELL, 0), 2)
    )lua"));
}

// A walk is read on the current map, and only its search on the map of Initialization: a script's own map
// gives a walk round its wall once its grid is the current map's.
TEST_F(MapScripts, AScriptsOwnMapIsWalkedOnceItsGridIsTheCurrentMaps) {
    // Each cell of mine is written, so the wall copied from column 10 is gone and row 10 is closed
    // from column 3 to 16 instead. The unit goes along column 5 from row 5 to row 15, which
    // crosses this wall but not the fixture's.
    EXPECT_TRUE(lua.Passes(R"lua(
        local sm = ctx.SceneManager
        local unit = Engine.GameObject("hero"):AddComponent(Game.Logic.UnitController)
        unit.transform.position = Engine.Vector3(5 * CELL, 5 * CELL, 0)
        local mine = sm.Map:CloneMap()
        for x = 1, 20 do
            for y = 1, 20 do mine.Grid[x][y].Status = (y == 11 and x >= 4 and x <= 17) and 1 or 0 end
        end
        local function walk() return #sm.PathFinder:MoveTo(unit, 5 * CELL, 15 * CELL, 0) end

        sm.PathFinder:Initialization(mine)
        equal(walk(), 2, "searched round the wall, straightened where there is none")
        sm.Map.Grid = mine.Grid
        assert(walk() >= 3, "round the wall")
    )lua"));
}

TEST_F(MapScripts, TranslucencyReachesOnlyTheModelsMeshesAndAUnitWithoutAModelKeepsItsAlpha) {
    EXPECT_TRUE(lua.Passes(R"lua(
        unit = Engine.GameObject("hero"):AddComponent(Game.Logic.UnitController)
    )lua"));
    // The step comes between two chunks, which is why unit is a global: a local would end with the
    // first chunk.
    game.Step();
    // Cell (5, 5) is the translucent one and (2, 2) an ordinary one. Without a model, Alpha stays
    // 0 even on the first. With one, the inactive Mesh_Cape takes 0.3 as Mesh_Body does. Back on
    // ordinary ground unit.Alpha returns to 1 while the material's colour stays at 0.3, so neither
    // value can stand for the other.
    EXPECT_TRUE(lua.Passes(R"lua(
        unit:UpdateAlpha(false, 5 * CELL, 5 * CELL)
        equal(unit.Alpha, 0)

        local model = Engine.GameObject("model")
        local function part(name, active)
            local object = Engine.GameObject(name)
            object.transform:SetParent(model.transform)
            object:SetActive(active)
            local renderer = object:AddComponent(Engine.MeshRenderer)
            renderer.sharedMaterial = Engine.Material(nil)
            return renderer
        end
        local body, hidden, other = part("Mesh_Body", true), part("Mesh_Cape", false), part("Body", true)
        unit.tpose = model
        unit:UpdateAlpha(false, 5 * CELL, 5 * CELL)
        near(unit.Alpha, 0.3)
        near(body.material.color.a, 0.3)
        near(hidden.material.color.a, 0.3)
        near(other.sharedMaterial.color.a, 1)
        unit:UpdateAlpha(false, 2 * CELL, 2 * CELL)
        equal(unit.Alpha, 1)
        near(body.material.color.a, 0.3, "only the shader changes back")
    )lua"));
}

}  // namespace
