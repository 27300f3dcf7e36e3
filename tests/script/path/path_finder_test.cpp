#include "script/path/path_finder.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>

#include <gmock/gmock.h>

#include "engine/scene/transform.h"
#include "script/map/scene_mgr.h"
#include "script/units/unit_controller.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using Game::PathNode;
using Testing::kCell;
using Testing::MakeMap;

struct CellPoint {
    float x;
    float y;
};

// A blocked rectangle of cells, inclusive.
struct Wall {
    int x0, y0, x1, y1;
};

// Whether the segment (in cell units, centres at whole numbers) passes across the wall from one long side
// to the other. Going around one of its ends is no crossing.
bool Crosses(CellPoint a, CellPoint b, const Wall& wall) {
    constexpr float kMargin = 0.01f;
    const bool horizontal = wall.x1 - wall.x0 >= wall.y1 - wall.y0;
    // Along the wall is u, across it v.
    const auto u = [&](CellPoint p) { return horizontal ? p.x : p.y; };
    const auto v = [&](CellPoint p) { return horizontal ? p.y : p.x; };
    const float low = (horizontal ? wall.y0 : wall.x0) - 0.5f;
    const float high = (horizontal ? wall.y1 : wall.x1) + 0.5f;
    const float from = (horizontal ? wall.x0 : wall.y0) - 0.5f + kMargin;
    const float to = (horizontal ? wall.x1 : wall.y1) + 0.5f - kMargin;
    const float va = v(a);
    const float vb = v(b);
    if (!((va < low && vb > high) || (vb < low && va > high)))
        return false;
    const auto uAt = [&](float at) { return u(a) + (u(b) - u(a)) * (at - va) / (vb - va); };
    const float ul = uAt(low);
    const float uh = uAt(high);
    return ul > from && ul < to && uh > from && uh < to;
}

class PathFinding : public testing::Test {
protected:
    void Use(const Game::MapPtr& map) { sm->UseMap(map); }

    // The walk of a unit on cell (sx, sy) to cell (tx, ty), in cell units, from the unit's own point.
    std::vector<CellPoint> Walk(int sx, int sy, int tx, int ty) {
        unit.Node().SetPosition({sx * kCell, sy * kCell, 0});
        const auto points = sm->GetPathFinder()->MoveTo(&unit, tx * kCell, ty * kCell, 0);
        std::vector<CellPoint> walk;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0)
                walk.push_back({static_cast<float>(sx), static_cast<float>(sy)});
            else
                walk.push_back({points[i].x / kCell, points[i].y / kCell});
        }
        return walk;
    }

    Testing::TestEngine engine;
    std::shared_ptr<Game::SceneMgr> sm = std::make_shared<Game::SceneMgr>();
    Game::UnitController& unit = Engine::GameObject::Create("unit")->AddComponent<Game::UnitController>();
};

TEST_F(PathFinding, AStraightRunOverOpenGroundIsOneLeg) {
    Use(MakeMap(20, 8));
    const auto walk = Walk(3, 4, 13, 4);
    ASSERT_EQ(walk.size(), 2u);
    EXPECT_NEAR(walk[1].x, 13, 1e-4);
    EXPECT_NEAR(walk[1].y, 4, 1e-4);
}

TEST_F(PathFinding, AWalkPastARowWallDoesNotCutThroughIt) {
    // A line from (9, 9) to (12, 18) reaches the wall's row at y 14.999 in single precision.
    const Wall wall{2, 15, 32, 15};
    Use(MakeMap(40, 40, [&](int x, int y) { return y == 15 && x >= wall.x0 && x <= wall.x1 ? 1 : 0; }));
    const auto walk = Walk(9, 9, 12, 18);
    ASSERT_GE(walk.size(), 3u);
    for (std::size_t i = 1; i < walk.size(); ++i)
        EXPECT_FALSE(Crosses(walk[i - 1], walk[i], wall)) << "leg " << i;
}

// The line test bounded its steps by the rows where it stepped along columns, and the other way round: on
// a map that is not square, a wall beyond the shorter side was no obstacle and the walk went through it.
TEST_F(PathFinding, OnAMapThatIsNotSquareAWalkRoundAWallDoesNotCutThroughIt) {
    struct Case {
        const char* name;
        int columns, rows;
        Wall wall;
        int sx, sy, tx, ty;
    };
    // The wall leaves open only the last row (or column) of the search window, 9.
    for (const Case& c : {Case{"wide", 40, 12, {30, 0, 30, 8}, 25, 4, 35, 4},
                          Case{"tall", 12, 40, {0, 30, 8, 30}, 4, 25, 4, 35}}) {
        const Wall& w = c.wall;
        Use(MakeMap(c.columns, c.rows,
                    [&](int x, int y) { return x >= w.x0 && x <= w.x1 && y >= w.y0 && y <= w.y1 ? 1 : 0; }));
        const auto walk = Walk(c.sx, c.sy, c.tx, c.ty);
        EXPECT_GE(walk.size(), 3u) << c.name;
        for (std::size_t i = 1; i < walk.size(); ++i)
            EXPECT_FALSE(Crosses(walk[i - 1], walk[i], w)) << c.name << ", leg " << i;
    }
}

TEST_F(PathFinding, TheFirstNodeStaysWhenTheUnitCannotWalkStraightPastIt) {
    Use(MakeMap(12, 12, [](int x, int y) { return x == 5 && y == 5 ? 1 : 0; }));
    const auto blocked = Walk(4, 5, 8, 5);
    ASSERT_EQ(blocked.size(), 3u) << "unit, the corner, target";
    EXPECT_NEAR(blocked[1].x, 5, 1e-4);
    EXPECT_NEAR(std::abs(blocked[1].y - 5), 1, 1e-4);

    // With nothing in the way the first node gives way to the unit's own point, as before.
    const auto open = Walk(4, 4, 8, 5);
    EXPECT_EQ(open.size(), 2u);
}

TEST_F(PathFinding, StartCostsDoNotGrowFromSearchToSearch) {
    const auto map = MakeMap(30, 30);
    Use(map);
    for (int round = 0; round < 50; ++round) {
        Walk(3, 3, 25, 20);
        Walk(25, 20, 3, 3);
    }
    // One walk costs about 31000; carried over from walk to walk, the costs would add up.
    EXPECT_LT(map->Cell(3, 3)->G, 40000);
    EXPECT_LT(map->Cell(25, 20)->G, 40000);
}

TEST_F(PathFinding, TargetsThatCannotBeWalkedToGiveNothingOrAStraightLine) {
    // A ring of wall around (10, 10), water at (3, 3), and a solid block around (20, 20).
    Use(MakeMap(30, 30, [](int x, int y) {
        if (std::max(std::abs(x - 10), std::abs(y - 10)) == 2)
            return 1;
        if (x == 3 && y == 3)
            return 3;
        return std::max(std::abs(x - 20), std::abs(y - 20)) <= 6 ? 1 : 0;
    }));
    EXPECT_TRUE(Walk(5, 5, 3, 3).empty()) << "water";
    EXPECT_TRUE(Walk(5, 5, 1, 5).empty()) << "the border band";
    EXPECT_TRUE(Walk(5, 5, 20, 20).empty()) << "no walkable cell within 5";
    EXPECT_EQ(Walk(5, 5, 10, 10).size(), 2u) << "unreachable: straight to the target";
    EXPECT_EQ(sm->GetPathFinder()->MoveTo(nullptr, 1, 1, 0).size(), 0u);
    const auto flown = sm->GetPathFinder()->MoveTo(&unit, 1, 2, 1);
    ASSERT_EQ(flown.size(), 2u);
    EXPECT_EQ(flown[1], Engine::Vector2(1, 2));
}

TEST_F(PathFinding, ABlockedTargetMovesToTheNearestWalkableCellListedFirst) {
    // (10, 10) and its ring are blocked; the cells at distance 2 straight left and below are open, and the
    // one with the smaller dx is listed first.
    Use(MakeMap(30, 30, [](int x, int y) {
        const int d = std::max(std::abs(x - 10), std::abs(y - 10));
        if (d <= 1)
            return 1;
        if (d == 2 && !((x == 8 && y == 10) || (x == 10 && y == 8)))
            return 1;
        return 0;
    }));
    const auto walk = Walk(4, 10, 10, 10);
    ASSERT_FALSE(walk.empty());
    EXPECT_NEAR(walk.back().x, 8, 1e-4);
    EXPECT_NEAR(walk.back().y, 10, 1e-4);
}

TEST_F(PathFinding, TheRelaxedRuleAppliesOnlyWhenTheTargetOrSourceAsksForIt) {
    // A column of 4 cuts the map; only a walk that starts or ends on a 4 may cross it.
    Use(MakeMap(30, 12, [](int x, int) { return x == 15 ? 4 : 0; }));
    Game::Finder& finder = sm->GetPathFinder()->GetFinder();
    EXPECT_EQ(Walk(5, 5, 25, 5).size(), 2u);
    EXPECT_EQ(finder.Model, Game::FinderModel::LoadPointModel);
    EXPECT_TRUE(finder.GetPath(5, 5, 25, 5).empty());
    EXPECT_EQ(Walk(15, 5, 25, 5).size(), 2u);
    EXPECT_EQ(finder.Model, Game::FinderModel::UnWalkPointModel);
    EXPECT_FALSE(finder.GetPath(5, 5, 25, 5).empty());
}

TEST_F(PathFinding, WaterIsCrossedButNeverAPointOfTheWalk) {
    Use(MakeMap(20, 9, [](int x, int y) { return x >= 8 && x <= 10 ? (y == 4 ? 3 : 1) : 0; }));
    Game::Finder& finder = sm->GetPathFinder()->GetFinder();
    finder.Model = Game::FinderModel::LoadPointModel;
    const auto path = finder.GetPath(4, 4, 14, 4);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::ranges::none_of(path, [](const PathNode* cell) { return cell->Status == 3; }));
    EXPECT_EQ(path.back()->X, 14);
}

// Scripts may write any X and Y into a map's cells, and the search, the smoothing and the choice of a cell
// near a blocked target all read them: their arithmetic must stay defined, which the sanitized build checks,
// and a line to a cell that claims to lie far off the grid must not step through all the numbers between.
TEST_F(PathFinding, CellsThatScriptsPlaceFarOffTheGridNeitherOverflowNorStall) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    for (const auto& [farX, farY] : {std::pair{kMax, kMax}, {kMin, kMin}, {kMax, kMin}, {kMin, 0}}) {
        SCOPED_TRACE(testing::Message() << "far off at " << farX << ", " << farY);
        // A wall across column 12 and a blocked target at (18, 10). Every third cell claims to lie far off,
        // among them (17, 10) and (18, 9) beside the target.
        const auto map = MakeMap(24, 24, [](int x, int y) {
            return (x == 12 && y >= 4 && y <= 19) || (x == 18 && y == 10) ? 1 : 0;
        });
        for (int x = 0; x < 24; ++x) {
            for (int y = 0; y < 24; ++y) {
                if ((x + y) % 3 == 0)
                    map->Cell(x, y)->X = farX, map->Cell(x, y)->Y = farY;
            }
        }
        Use(map);
        // Of the cells at distance 1 from the target, (18, 11) is the first listed that lies where it says.
        const auto walk = Walk(6, 10, 18, 10);
        ASSERT_FALSE(walk.empty());
        EXPECT_NEAR(walk.back().x, 18, 1e-4);
        EXPECT_NEAR(walk.back().y, 11, 1e-4);
        EXPECT_FALSE(Walk(6, 10, 17, 10).empty()) << "to a cell that is far off itself";
        // The road point, the last cell listed around the unit, is (9, 15), which claims to lie far off:
        // its point clamps to the grid's edge, outside the search window.
        unit.Node().SetPosition({4 * kCell, 10 * kCell, 0});
        EXPECT_TRUE(sm->GetPathFinder()->MoveToRoadPoint(&unit, 0).empty());
    }
    // A line from the grid to far off crosses only the grid's own boundaries: 3 to 23 along x, or rows 2
    // to 0 going down, or all 24 columns or rows, the last two along lines whose other coordinate lies
    // just past the largest int.
    struct Line {
        int beginX, beginY, endX, endY, crossings;
    };
    for (const Line& line : {Line{2, 2, kMax, 3, 21},
                             {2, 2, 3, kMin, 3},
                             {kMin, 5, kMax, 6, 24},
                             {kMin, kMax, kMax, kMax, 24},
                             {kMax, kMin, kMax, kMax, 24}}) {
        int visited = 0;
        Game::PathFinder::VisitLineCrossCells(line.beginX, line.beginY, line.endX, line.endY, 24, 24,
                                              [&](int, int) { return ++visited > 100; });
        EXPECT_EQ(visited, line.crossings) << line.beginX << ", " << line.beginY << " to " << line.endX;
    }
    EXPECT_EQ(Game::Finder::GetDistance(PathNode(kMin, kMin, 0, {}), PathNode(kMax, 0, 0, {})), kMax);
    PathNode costly(0, 0, 0, {});
    costly.G = kMax, costly.H = kMax;
    EXPECT_EQ(costly.F(), kMax);
}

TEST(PathHeap, TheBestComesFirstAndTiesGoToTheSmallerEstimate) {
    std::vector<PathNode> nodes(5);
    const int costs[][2] = {{5000, 1000}, {3000, 3000}, {4000, 500}, {2000, 4000}, {6000, 100}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].G = costs[i][0];
        nodes[i].H = costs[i][1];
    }
    Game::Heap<PathNode> heap;
    for (PathNode& node : nodes)
        heap.Add(&node);
    // F: 6000, 6000, 4500, 6000, 6100.
    EXPECT_EQ(heap.RemoveFirst(), &nodes[2]);
    EXPECT_EQ(heap.RemoveFirst(), &nodes[0]) << "F 6000 with the smallest H";
    EXPECT_EQ(heap.RemoveFirst(), &nodes[1]);
    EXPECT_EQ(heap.RemoveFirst(), &nodes[3]);
    EXPECT_TRUE(heap.Contains(&nodes[4]));
    EXPECT_FALSE(heap.Contains(&nodes[3]));
    EXPECT_EQ(heap.RemoveFirst(), &nodes[4]);
    EXPECT_EQ(heap.Count(), 0);

    // Three nodes: after the first, the better of a lone left child and the moved last one comes next.
    Game::Heap<PathNode> three;
    nodes[0].G = 1000, nodes[0].H = 0;
    nodes[1].G = 3000, nodes[1].H = 0;
    nodes[2].G = 2000, nodes[2].H = 0;
    for (int i : {0, 1, 2})
        three.Add(&nodes[i]);
    EXPECT_EQ(three.RemoveFirst(), &nodes[0]);
    EXPECT_EQ(three.RemoveFirst(), &nodes[2]);
}

TEST(PathCosts, StepsTurnsAndDistances) {
    PathNode a(0, 0, 0, {}), b(3, 1, 0, {});
    EXPECT_EQ(Game::Finder::GetDistance(a, b), 1414 + 2000);
    EXPECT_EQ(Game::Finder::GetDistance(b, a), 1414 + 2000);
}

// Which path a search finds, and what it leaves in the cells, on seeded maps of every status: a digest of
// each search's expansions, cells and cost, then of every cell's search fields. The searches run one after
// another on one grid, under both walk rules, so that what one leaves for the next counts too.
TEST(PathSearch, SeededMapsGiveTheSamePathsAndLeaveTheSameFields) {
    struct Case {
        unsigned seed;
        std::uint64_t searches;
        std::uint64_t cells;
    };
    const Case cases[] = {
        {1, 2670573907769501520u, 5111114130689021403u},   {2, 14311279164080092694u, 6355532495630551113u},
        {3, 17554611508976712512u, 12732395983189646833u}, {4, 9380793341515078716u, 11703659235688587371u},
        {5, 9779768432548033894u, 10643836836999077216u},
    };
    for (const Case& want : cases) {
        constexpr int kColumns = 40, kRows = 56;
        std::mt19937 random(want.seed);
        const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<std::uint8_t> statuses(kColumns * kRows, 0);
        for (int wall = 0; wall < 12; ++wall) {
            const int x = below(kColumns), y = below(kRows), length = 4 + below(24);
            const bool across = below(2) == 1;
            for (int i = 0; i <= length; ++i) {
                const int wx = across ? std::min(x + i, kColumns - 1) : x;
                const int wy = across ? y : std::min(y + i, kRows - 1);
                statuses[wx * kRows + wy] = 1;
            }
        }
        for (int spot = 0; spot < 160; ++spot) {
            const int x = below(kColumns), y = below(kRows), status = 2 + below(4);
            statuses[x * kRows + y] = static_cast<std::uint8_t>(status);
        }
        const auto map = MakeMap(kColumns, kRows, [&](int x, int y) { return statuses[x * kRows + y]; });
        // A grid that a script set may hold cells whose X and Y are not where they lie, even off the grid.
        for (int moved = 0; moved < 20; ++moved) {
            const int x = below(kColumns), y = below(kRows), toX = below(kColumns + 8) - 4,
                      toY = below(kRows + 8) - 4;
            map->Cell(x, y)->X = toX;
            map->Cell(x, y)->Y = toY;
        }

        std::uint64_t digest = 14695981039346656037ull;
        const auto mix = [&](std::int64_t value) {
            for (int byte = 0; byte < 8; ++byte, value >>= 8)
                digest = (digest ^ static_cast<std::uint8_t>(value)) * 1099511628211ull;
        };
        Game::Finder finder;
        finder.Initialization(map);
        for (int search = 0; search < 60; ++search) {
            finder.Model = below(2) ? Game::FinderModel::UnWalkPointModel : Game::FinderModel::LoadPointModel;
            const int sx = below(kColumns), sy = below(kRows), tx = below(kColumns), ty = below(kRows);
            std::vector<PathNode*>& path = finder.GetPath(sx, sy, tx, ty);
            mix(finder.Expanded);
            mix(static_cast<std::int64_t>(path.size()));
            for (const PathNode* cell : path)
                mix(cell->X * 1000 + cell->Y);
            if (!path.empty())
                mix(path.back()->G);
            path.clear();  // as the smoothing does
        }
        const std::uint64_t searches = digest;
        const PathNode* base = map->Cell(0, 0);
        for (int x = 0; x < kColumns; ++x) {
            for (int y = 0; y < kRows; ++y) {
                const PathNode& cell = *map->Cell(x, y);
                mix(cell.G);
                mix(cell.H);
                mix(cell.dir);
                mix(cell.heapIndex);
                mix(cell.Parent ? cell.Parent - base : -1);
            }
        }
        EXPECT_EQ(searches, want.searches) << "seed " << want.seed;
        EXPECT_EQ(digest, want.cells) << "seed " << want.seed;
    }
}

// Seeded maps of straight walls, each checked against a flood fill of the same walk rule.
TEST_F(PathFinding, OnRandomMapsEveryReachableTargetHasAWalkOfAdjacentCellsThatCrossesNoWall) {
    constexpr int kSize = 48;
    constexpr int kBand = Game::Finder::kPathOffsetGrid;
    int reachable = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<Wall> walls;
        for (int i = 0; i < 14; ++i) {
            const int x = below(kSize), y = below(kSize), length = 3 + below(20);
            walls.push_back(below(2) ? Wall{x, y, std::min(x + length, kSize - 1), y}
                                     : Wall{x, y, x, std::min(y + length, kSize - 1)});
        }
        const auto blocked = [&](int x, int y) {
            return std::ranges::any_of(
                walls, [&](const Wall& w) { return x >= w.x0 && x <= w.x1 && y >= w.y0 && y <= w.y1; });
        };
        Use(MakeMap(kSize, kSize, [&](int x, int y) { return blocked(x, y) ? 1 : 0; }));
        const auto inside = [](int x, int y) {
            return x >= kBand && y >= kBand && x < kSize - kBand && y < kSize - kBand;
        };

        int sx, sy;
        do {
            sx = below(kSize), sy = below(kSize);
        } while (!inside(sx, sy) || blocked(sx, sy));
        std::vector<int> seen(kSize * kSize, 0);
        std::deque<std::pair<int, int>> open{{sx, sy}};
        seen[sx * kSize + sy] = 1;
        while (!open.empty()) {
            const auto [x, y] = open.front();
            open.pop_front();
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int nx = x + dx, ny = y + dy;
                    if (inside(nx, ny) && !blocked(nx, ny) && !seen[nx * kSize + ny]) {
                        seen[nx * kSize + ny] = 1;
                        open.emplace_back(nx, ny);
                    }
                }
            }
        }

        for (int target = 0; target < 25; ++target) {
            const int tx = kBand + below(kSize - 2 * kBand), ty = kBand + below(kSize - 2 * kBand);
            if (blocked(tx, ty) || (tx == sx && ty == sy))
                continue;
            const auto walk = Walk(sx, sy, tx, ty);
            Game::Finder& finder = sm->GetPathFinder()->GetFinder();
            const std::vector<PathNode*> path = finder.GetPath(sx, sy, tx, ty);
            const std::string where = fmt::format("seed {}, ({}, {}) to ({}, {})", seed, sx, sy, tx, ty);
            ASSERT_EQ(!path.empty(), seen[tx * kSize + ty] == 1) << where;
            if (path.empty())
                continue;
            ++reachable;
            int px = sx, py = sy;
            for (const PathNode* cell : path) {
                ASSERT_LE(std::max(std::abs(cell->X - px), std::abs(cell->Y - py)), 1) << where;
                ASSERT_FALSE(blocked(cell->X, cell->Y)) << where;
                px = cell->X, py = cell->Y;
            }
            ASSERT_EQ(px * kSize + py, tx * kSize + ty) << where;
            for (std::size_t i = 1; i < walk.size(); ++i) {
                for (const Wall& wall : walls)
                    ASSERT_FALSE(Crosses(walk[i - 1], walk[i], wall))
                        << where << ", leg " << i << " of " << walk.size() << " crosses the wall (" << wall.x0
                        << ", " << wall.y0 << ")-(" << wall.x1 << ", " << wall.y1 << ")";
            }
        }
    }
    EXPECT_GT(reachable, 300);
}

}  // namespace
