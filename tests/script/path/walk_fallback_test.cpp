// How a script tells the straight line that MoveTo gives for a target it cannot reach from a true walk of
// two points: by the Parent of the target's cell, which only a search that reaches the cell sets.

#include <algorithm>
#include <cstdlib>

#include "script/map/scene_mgr.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

TEST(WalkFallback, OnlyASearchThatReachesTheTargetSetsTheParentOfItsCell) {
    Testing::TestContext game;
    Testing::TestScripts lua;
    Testing::DefineSceneManagerClass(game, lua, "");
    game->SceneManager = std::make_shared<Game::SceneMgr>();
    // A ring of wall round (10, 10), so that its middle cannot be reached from outside, and a wall at
    // (20, 20).
    game->SceneManager->UseMap(Testing::MakeMap(30, 30, [](int x, int y) {
        return std::max(std::abs(x - 10), std::abs(y - 10)) == 2 || (x == 20 && y == 20) ? 1 : 0;
    }));
    lua.State->SetGlobal("ctx", game.Context);
    lua.State->SetGlobal("CELL", Testing::kCell);
    EXPECT_TRUE(lua.Passes(R"lua(
        local sm = ctx.SceneManager
        local map = sm.Map
        local unit = Engine.GameObject("hero"):AddComponent(Game.Logic.UnitController)
        local function cellAt(x, y) return map.Grid[map:GetMapGridByX(x) + 1][map:GetMapGridByY(y) + 1] end
        -- The number of points, and whether the search reached the cell under the last one.
        local function walk(sx, sy, tx, ty)
            unit.transform.position = Engine.Vector3(sx * CELL, sy * CELL, 0)
            for dx = -5, 5 do
                for dy = -5, 5 do cellAt((tx + dx) * CELL, (ty + dy) * CELL).Parent = nil end
            end
            local points = sm.PathFinder:MoveTo(unit, tx * CELL, ty * CELL, 0)
            local last = points[#points]
            return #points, cellAt(last.x, last.y).Parent ~= nil
        end
        equal({walk(5, 5, 10, 10)}, {2, false}, "unreachable: the straight fallback")
        equal({walk(5, 5, 15, 5)}, {2, true}, "a true walk of two points")
        equal({walk(5, 5, 10, 10)}, {2, false}, "the fallback again, after a true walk")
        equal(select(2, walk(25, 25, 20, 20)), true, "a wall for a target: the walkable cell near it")
    )lua"));
}

}  // namespace
