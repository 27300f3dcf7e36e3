/*
 * Turns a walk request into world points over the grid map, and a screen tap into a script call.
 * MoveTo maps both ends to cells, sets the finder's walk rule, searches, and has FloydAdvance cut
 * needless cells; that relies on HasObstacle, which tests the cells VisitLineCrossCells hands it.
 * MoveToRoadPoint only picks a target and ends in MoveTo. Both share mFinder and sync it before
 * querying it, and its Model stays set between calls. MoveTo stamps cd after a search, which holds
 * back MoveToPointByWorldMapClick for a moment.
 */
#include "script/path/path_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/context/game_context.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/clock.h"
#include "engine/scene/transform.h"
#include "script/host/script_hooks.h"
#include "script/map/scene_mgr.h"
#include "script/units/unit_controller.h"
#include "support/error.h"

namespace Game {
namespace {

// The level passed to the neighbour query, both to replace a blocked target and to find a road
// point.
constexpr int kRoadLevel = 5;

float GameSeconds() {
    return static_cast<float>(Engine::Time().Now());
}

// The point of a cell as a walk's target: whole grid units, converted. A script may have placed the cell
// anywhere, hence the wide products.
Engine::Vector2 CellPoint(const Map& map, const PathNode& cell) {
    const float convert = SceneMgr::MapSizeConvertValue;
    return {convert * static_cast<float>(std::int64_t{cell.X} * map.GridWidth),
            convert * static_cast<float>(std::int64_t{cell.Y} * map.GridHeight)};
}

// |a - b| + |c - d|, wide, for cells that a script may have placed anywhere.
std::int64_t Manhattan(int a, int b, int c, int d) {
    return std::abs(std::int64_t{a} - b) + std::abs(std::int64_t{c} - d);
}

// The cell index of a crossing point, which may lie anywhere, as the int that truncation toward zero gives,
// or the nearest end of the range.
int CellIndex(float coordinate) {
    // 2^31 is exact as a float while the greatest int is not, so the bounds are tested against the
    // power of two.
    constexpr float kLimit = 2147483648.0f;  // 2^31
    // Written as a negation so that NaN, which fails every ordering test, also ends here and does
    // not reach the cast.
    if (!(coordinate > -kLimit))
        return std::numeric_limits<int>::min();
    // Casting a float outside the int range is undefined, hence the test first. Truncation puts
    // -0.5 in cell 0, not -1.
    return coordinate < kLimit ? static_cast<int>(coordinate) : std::numeric_limits<int>::max();
}

// Calls visit with each boundary that steps from `from` toward `to` cross, as the line crossing numbers
// them: from + 1 ... to going up, from ... to + 1 going down. Only those in [0, count) are visited, since
// no other is the index of a cell of the grid.
template <class Visit>
bool VisitBoundaries(int from, int to, int count, const Visit& visit) {
    // Both directions give the same boundaries: 2 to 5 visits 3, 4, 5, and 5 to 2 visits 5, 4, 3.
    // Equal ends take the lower branch and visit nothing.
    if (to > from) {
        // The counters are 64 bits wide because from + 1 would overflow at the greatest int.
        const std::int64_t last = std::min<std::int64_t>(to, count - 1);
        for (std::int64_t boundary = std::max<std::int64_t>(std::int64_t{from} + 1, 0); boundary <= last;
             ++boundary) {
            if (visit(static_cast<int>(boundary)))
                return true;
        }
        return false;
    }
    const std::int64_t last = std::max<std::int64_t>(std::int64_t{to} + 1, 0);
    for (std::int64_t boundary = std::min<std::int64_t>(from, count - 1); boundary >= last; --boundary) {
        if (visit(static_cast<int>(boundary)))
            return true;
    }
    return false;
}

}  // namespace

PathFinder::PathFinder(SceneMgr* sceneMgr) : mSceneMgr(sceneMgr) {}

// mSceneMgr is declared before mKeptSceneMgr and so is set first, while the parameter still holds
// the pointer that the move then takes away.
PathFinder::PathFinder(std::shared_ptr<SceneMgr> sceneMgr)
    : mSceneMgr(sceneMgr.get()), mKeptSceneMgr(std::move(sceneMgr)) {
    if (mSceneMgr)
        mFinder.Initialization(mSceneMgr->GetMap());
}

// Steps along the axis with the greater distance, rows on a tie, and works out the other index
// where the line meets each boundary. From (0, 0) to (4, 2) the slope is 0.5, the crossings are at
// y 0.75, 1.25, 1.75 and 2.25, and the cells are (1, 0), (2, 1), (3, 1), (4, 2).
bool PathFinder::VisitLineCrossCells(int beginX, int beginY, int endX, int endY, int columns, int rows,
                                     const std::function<bool(int x, int y)>& visit) {
    const float p1x = static_cast<float>(beginX) + 0.5f;
    const float p1y = static_cast<float>(beginY) + 0.5f;
    const float p2x = static_cast<float>(endX) + 0.5f;
    const float p2y = static_cast<float>(endY) + 0.5f;
    const std::int64_t dx = std::abs(std::int64_t{endX} - beginX);
    const std::int64_t dy = std::abs(std::int64_t{endY} - beginY);
    if (dx > dy) {
        const float slope = (p1y - p2y) / (p1x - p2x);
        return VisitBoundaries(beginX, endX, columns, [&](int boundary) {
            const float x = static_cast<float>(boundary);
            return visit(boundary, CellIndex(p2y + slope * (x - p2x)));
        });
    }
    if (beginX == endX && beginY == endY)
        return false;
    // A vertical line has no finite slope; its x is p1x at every boundary.
    const bool vertical = p1x == p2x;
    const float slope = vertical ? 0 : (p1y - p2y) / (p1x - p2x);
    // The row is the boundary itself: recomputed from x it can fall just short of it and skip the row.
    return VisitBoundaries(beginY, endY, rows, [&](int boundary) {
        // The line equation solved for x. From (0, 0) to (1, 2) the slope is 2; boundary 1 gives x
        // 0.75 and cell (0, 1), boundary 2 gives x 1.25 and cell (1, 2).
        const float x = vertical ? p1x : (slope * p1x - p1y + static_cast<float>(boundary)) / slope;
        return visit(CellIndex(x), boundary);
    });
}

// Without a scene manager or a map the line counts as clear.
bool PathFinder::HasObstacle(const PathNode& begin, const PathNode& end) const {
    const MapPtr map = mSceneMgr ? mSceneMgr->GetMap() : nullptr;
    if (!map)
        return false;
    return VisitLineCrossCells(
        begin.X, begin.Y, end.X, end.Y, map->Columns(), map->Rows(), [&](int x, int y) {
            // Cells that the map does not have are passed over. Only UnWalkPoint blocks; the other
            // statuses let the line through.
            const PathNode* cell = map->Cell(x, y);
            return cell && static_cast<PathNodeType>(cell->Status) == PathNodeType::UnWalkPoint;
        });
}

// Clones first, then drops the inner nodes of straight runs, then cuts corners. Lists of up to two
// nodes come back as plain clones.
std::vector<PathNodePtr> PathFinder::FloydAdvance(std::vector<PathNode*>& path) const {
    std::vector<PathNodePtr> nodes;
    nodes.reserve(path.size());
    for (const PathNode* node : path)
        nodes.push_back(node->Clone());
    path.clear();

    if (nodes.size() > 2) {
        // Inner nodes of a straight run, judged by the steps of the sequence as it came.
        const auto step = [](const PathNode& from, const PathNode& to) {
            return std::pair{std::int64_t{to.X} - from.X, std::int64_t{to.Y} - from.Y};
        };
        std::vector<PathNodePtr> kept{nodes.front()};
        // Neighbours come from the full list, not from `kept`: after dropping (1, 0) from (0, 0),
        // (1, 0), (2, 0), (3, 0), the step from the last kept node would be (2, 0) and no longer
        // equal the next step (1, 0).
        for (std::size_t k = 1; k + 1 < nodes.size(); ++k) {
            const PathNode& before = *nodes[k - 1];
            const PathNode& node = *nodes[k];
            const PathNode& after = *nodes[k + 1];
            if (step(before, node) != step(node, after))
                kept.push_back(nodes[k]);
        }
        kept.push_back(nodes.back());
        nodes = std::move(kept);
    }

    // For each end node, taken from the back, the earliest node with a clear line to it wins and
    // everything between goes. With six nodes and a clear line from 2 to 5 but none from 0 or 1,
    // nodes 3 and 4 are erased, a becomes 2, and the loop's own step to 1 ends it.
    for (int a = static_cast<int>(nodes.size()) - 1; a >= 2; --a) {
        for (int i = 0; i <= a - 2; ++i) {
            if (!HasObstacle(*nodes[i], *nodes[a])) {
                nodes.erase(nodes.begin() + i + 1, nodes.begin() + a);
                a = i;
                break;
            }
        }
    }
    return nodes;
}

PathFinder::Points PathFinder::MoveTo(UnitController* uc, float tx, float ty, int flyTo) {
    if (!uc)
        return {};
    // A flight ignores the grid: it needs no map and leaves cd alone.
    if (flyTo == 1)
        return {{0, 0}, {tx, ty}};
    const MapPtr map = mSceneMgr ? mSceneMgr->GetMap() : nullptr;
    if (!map || !map->HasCells())
        return {};
    mFinder.Sync();

    int a = map->GetMapGridByX(tx);
    int b = map->GetMapGridByY(ty);
    const Engine::Vector3 unitPosition = uc->Node().Position();
    const int sourceX = map->GetMapGridByX(unitPosition.x);
    const int sourceY = map->GetMapGridByY(unitPosition.y);
    // Both cells are dereferenced below without another test, so this check has to stay ahead of
    // them.
    if (!mFinder.InWindow(a, b) || !map->Cell(a, b) || !map->Cell(sourceX, sourceY))
        return {};
    // Comes before the status checks, so a move within one cell is answered whatever that cell's
    // status.
    if (a == sourceX && b == sourceY)
        return {{0, 0}, {tx, ty}};
    const auto target = static_cast<PathNodeType>(map->Cell(a, b)->Status);
    const auto source = static_cast<PathNodeType>(map->Cell(sourceX, sourceY)->Status);
    if (target == PathNodeType::WATERPoint)
        return {};

    const auto stuck = [](PathNodeType s) {
        return s == PathNodeType::DontWalkPoint || s == PathNodeType::DontWalkALPHAPoint;
    };
    // Has to be set before the neighbour query below, which works under this rule. An UnWalkPoint
    // matters here only as the target, a DontWalk status at either end.
    mFinder.Model = target == PathNodeType::UnWalkPoint || stuck(target) || stuck(source)
                        ? FinderModel::UnWalkPointModel
                        : FinderModel::LoadPointModel;

    Engine::Vector2 targetPoint{tx, ty};
    if (target == PathNodeType::UnWalkPoint) {
        const auto around = mFinder.GetNeighboursByXYAndLevel(a, b, kRoadLevel);
        if (around.empty())
            return {};
        const PathNode* nearest = around.front();
        for (const PathNode* cell : around) {
            // The strict comparison keeps the first of equally near cells, so the finder's order
            // breaks ties.
            if (Manhattan(cell->X, a, cell->Y, b) < Manhattan(nearest->X, a, nearest->Y, b))
                nearest = cell;
        }
        a = nearest->X;
        b = nearest->Y;
        targetPoint = CellPoint(*map, *nearest);
    }

    // GetPath returns its list by reference, and FloydAdvance empties that list.
    const std::vector<PathNodePtr> nodes = FloydAdvance(mFinder.GetPath(sourceX, sourceY, a, b));
    cd = GameSeconds();
    Points points{{0, 0}};
    if (nodes.size() >= 2) {
        // Point 0 stands for the unit, so the first node is dropped; it stays when the unit could not
        // walk straight to the node after it.
        const PathNode* sourceCell = map->Cell(sourceX, sourceY);
        if (HasObstacle(*sourceCell, *nodes[1]))
            points.emplace_back(nodes[0]->WorldPosition.x, nodes[0]->WorldPosition.y);
        // The last node is left out as well: targetPoint takes its place, so the walk ends at the
        // exact point asked for and not at the cell's own position.
        for (std::size_t k = 1; k + 1 < nodes.size(); ++k)
            points.emplace_back(nodes[k]->WorldPosition.x, nodes[k]->WorldPosition.y);
    }
    points.push_back(targetPoint);
    return points;
}

// The last cell of the query is the one taken. Its point goes through MoveTo, so with flyTo 1 the
// answer is a straight line to it; a map is still needed to find the cell.
PathFinder::Points PathFinder::MoveToRoadPoint(UnitController* uc, int flyTo) {
    const MapPtr map = mSceneMgr ? mSceneMgr->GetMap() : nullptr;
    if (!uc || !map || !map->HasCells())
        return {};
    mFinder.Sync();
    const Engine::Vector3 unitPosition = uc->Node().Position();
    const auto around = mFinder.GetNeighboursByXYAndLevel(map->GetMapGridByX(unitPosition.x),
                                                          map->GetMapGridByY(unitPosition.y), kRoadLevel);
    if (around.empty())
        return {};
    const Engine::Vector2 point = CellPoint(*map, *around.back());
    return MoveTo(uc, point.x, point.y, flyTo);
}

void PathFinder::MoveToPointByScreenClick(Engine::Vector2 screenPoint) {
    const Engine::Ref<Engine::Camera> camera = GameContext::GetInstance().MainCamera;
    if (!camera || !mSceneMgr)
        return;
    const auto hit = Engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint));
    if (!hit)
        return;
    // Done before the layer test, so a tap that lands on the interface also clears the click
    // object, though scripts hear nothing of it. A ray that hits nothing leaves it as it was.
    mSceneMgr->SetCurrentClickObject(nullptr);
    if (hit->collider->Owner().Layer == Engine::kInterfaceLayer)
        return;
    mSceneMgr->CallLua(Hook("SceneManager", "MapClick").method, hit->point.x, hit->point.y);
}

std::vector<PathNodePtr> PathFinder::LineOfSight(const std::vector<PathNodePtr>& nodes) const {
    if (nodes.empty() || std::ranges::any_of(nodes, [](const PathNodePtr& node) { return !node; }))
        throw Support::ArgumentError("LineOfSight needs a list of nodes");
    std::vector<PathNodePtr> kept{nodes.front()};
    const PathNode* anchor = nodes.front().get();
    for (std::size_t j = 1; j < nodes.size(); ++j) {
        // With nodes A, B, C, D and only the line from A to C blocked, B is kept and C becomes the
        // anchor; the result is A, B, D.
        if (Engine::Physics::Linecast(anchor->WorldPosition, nodes[j]->WorldPosition)) {
            kept.push_back(nodes[j - 1]);
            anchor = nodes[j].get();
        }
    }
    // A single node is already in the list as the front and must not be added twice.
    if (nodes.size() > 1)
        kept.push_back(nodes.back());
    return kept;
}

void PathFinder::MoveToPointByWorldMapClick(Engine::Vector2 /*point*/) {
    // With the default of 0.2, a path made at second 10 shields the click object from a tap at
    // 10.1 but not from one at 10.3.
    if (mSceneMgr && GameSeconds() - cd > sceneClickCD)
        mSceneMgr->SetCurrentClickObject(nullptr);
}

}  // namespace Game
