// The grid map, the path service and the unit components, as scripts use them.

#include <gmock/gmock.h>

#include "script/map/scene_mgr.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

class MapScripts : public testing::Test {
protected:
    MapScripts() {
        Testing::DefineSceneManagerClass(game, lua, R"lua(
            calls = {}
            setmetatable(SceneManager, {__index = function(_, name)
                return function(_, ...) calls[#calls + 1] = {name, ...} end
            end})
        )lua");
        game->SceneManager = std::make_shared<Game::SceneMgr>();
        // A wall along column 10 from row 3 to row 16, and a translucent cell at (5, 5).
        game->SceneManager->UseMap(Testing::MakeMap(20, 20, [](int x, int y) {
            if (x == 10 && y >= 3 && y <= 16)
                return 1;
            return x == 5 && y == 5 ? 2 : 0;
        }));
        lua.State->SetGlobal("ctx", game.Context);
        lua.State->SetGlobal("CELL", Testing::kCell);
    }

    Testing::TestContext game;
    Testing::TestScripts lua;
};

TEST_F(MapScripts, QueriesEditsAndCellsReadAsThePartsSay) {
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
    EXPECT_TRUE(lua.Passes(R"lua(
        local sm = ctx.SceneManager
        local map = sm.Map
        local unit = Engine.GameObject("hero"):AddComponent(Game.Logic.UnitController)
        unit.transform.position = Engine.Vector3(5 * CELL, 10 * CELL, 0)
        local function walk() return #sm.PathFinder:MoveTo(unit, 15 * CELL, 10 * CELL, 0) end
        assert(walk() >= 3, "around the wall")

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

TEST_F(MapScripts, AUnitWalksAroundTheWallAndADestroyedOneGoesNowhere) {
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
    game.Step();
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
