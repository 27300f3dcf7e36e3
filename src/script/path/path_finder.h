#pragma once

// The path service of the scene manager: walks for units over the current grid map, and taps on the map
// turned into script calls. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/geometry.h"
#include "engine/scene/object.h"
#include "script/path/finder.h"

namespace Game {

class SceneMgr;
class UnitController;

class PathFinder : public std::enable_shared_from_this<PathFinder> {
public:
    using Points = std::vector<Engine::Vector2>;

    // The scene manager's own: it forgets the finder when it goes, so the pointer it keeps never dangles.
    explicit PathFinder(SceneMgr* sm);
    // Another on the same scene manager, which it keeps.
    explicit PathFinder(std::shared_ptr<SceneMgr> sm);

    void Initialization(const MapPtr& map) { mFinder.Initialization(map); }

    // World points of a walk from the unit to the target. Point 0 is (0, 0) and stands for the unit; the
    // last is the target point. Empty when there is no unit or map, or the target cannot be walked to.
    Points MoveTo(UnitController* uc, float tx, float ty, int flyTo);
    // A walk to the last walkable cell within 5 of the unit, under the walk rule of the last MoveTo.
    Points MoveToRoadPoint(UnitController* uc, int flyTo);

    // A tap on the screen, in pixels: the point of the map under it goes to the scripts as "MapClick".
    void MoveToPointByScreenClick(Engine::Vector2 screenPoint);
    void MoveToPointByScreenClick(float x, float y) { MoveToPointByScreenClick({x, y}); }

    // The nodes thinned by the engine's line test between their world positions: where the line from the
    // last kept anchor is blocked at a node, the node before it is kept. Throws for an empty list.
    std::vector<PathNodePtr> LineOfSight(const std::vector<PathNodePtr>& nodes) const;

    // Forgets the current click object, unless a path was made in the last sceneClickCD seconds.
    void MoveToPointByWorldMapClick(Engine::Vector2 point);

    // The search's cells, straightened: collinear runs and corners with a clear line are cut. `path` is
    // emptied; the result holds clones, so the grid is never changed.
    std::vector<PathNodePtr> FloydAdvance(std::vector<PathNode*>& path) const;
    // Whether the line between the two cells' centres crosses an UnWalkPoint of the current map.
    bool HasObstacle(const PathNode& begin, const PathNode& end) const;
    // The cells of a grid of that size where the line between two cell centres crosses the cell boundaries,
    // in stepping order; they may repeat, and may lie outside the grid along the other axis. A visitor that
    // answers true ends the walk, and then so does this with true. Only boundaries within the grid are
    // stepped through, so a cell that a script placed far off costs no more than one on the grid.
    static bool VisitLineCrossCells(int beginX, int beginY, int endX, int endY, int columns, int rows,
                                    const std::function<bool(int x, int y)>& visit);

    // For tests.
    Finder& GetFinder() { return mFinder; }

    float cd = 0;  // game time of the last path made
    float sceneClickCD = 0.2f;

private:
    friend class SceneMgr;

    SceneMgr* mSceneMgr;
    std::shared_ptr<SceneMgr> mKeptSceneMgr;
    Finder mFinder;
};

}  // namespace Game
