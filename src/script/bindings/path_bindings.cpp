// The path service and its points as scripts see them.

#include "binding/registry.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"
#include "script/path/point.h"
#include "script/units/unit_controller.h"

namespace Game {

// Scripts find the type by the string given here, not by its C++ name, so changing a string breaks
// scripts, while renaming a member in C++ only needs the pointer beside the string updated. A Doc
// describes the entry registered just before it, so a new entry goes after that entry's Doc, not
// between the two.
void BindPoint(Binding::Registry& registry) {
    // A script either makes an empty point and fills in its fields or passes two floats at once;
    // no constructor takes a single coordinate. X and Y are bound by member pointer, so a script
    // works on the fields of the native point itself.
    registry.Class<Point>("Game.Logic.Point")
        .Doc("A point of the line geometry that straightens paths.")
        .Constructor<>()
        .Constructor<float, float>()
        .Field("X", &Point::X)
        .Field("Y", &Point::Y);
}

// Methods whose C++ signature suits scripts are bound by member pointer, the others through a
// lambda. MoveTo and MoveToRoadPoint need one because the finder is handed a plain unit pointer,
// which uc.Get() takes out of the script's reference. MoveToPointByScreenClick is overloaded, so a
// bare member pointer would be ambiguous; Select names the parameter types, and both forms are
// registered under one script name. AllowNil belongs to Initialization alone, where nil is a
// meaningful argument that takes the search off its map.
void BindPathFinder(Binding::Registry& registry) {
    using Engine::Ref;
    // Two rules are easiest to see in numbers. A search at game time 10.0 sets cd to 10.0; with
    // sceneClickCD at 0.2, a world map tap at 10.1 keeps the current click object and one at 10.5
    // clears it. For the Parent test, a target for which GetMapGridByX gives 6 and GetMapGridByY
    // gives 9 has its cell at map.Grid[7][10]. Forgetting the added one inspects a neighbouring
    // cell, and a fallback line may then pass for a true walk.
    registry.Class<PathFinder>("Game.Logic.PathFinder")
        .Doc(
            "The path service of the scene manager: walks for units over a grid map, and taps on the map "
            "turned into script calls. A walk is read on the scene manager's current map (SceneMgr.Map), "
            "which turns its points into cells, checks them and straightens it; only the search itself runs "
            "on the map of Initialization, which the scene manager's own service follows. So a map that a "
            "script builds gives a walk only as the current map's cells: once EnterScene or LoadMapData has "
            "made a map current, set sm.Map.Grid = mine.Grid (and GridWidth and GridHeight where they "
            "differ) and ask sm.PathFinder; the grid then stays with that map number for the rest of the "
            "run. No search enters the outer band of 2 cells. Main thread.")
        .Constructor([](const std::shared_ptr<SceneMgr>& sm) { return std::make_shared<PathFinder>(sm); })
        .Doc(
            "Another path service on the scene manager, which it keeps. It searches the map that is current "
            "when it is made, and cells put in that map's place, until its own Initialization; unlike the "
            "manager's own it does not follow a new current map.")
        .Field("cd", &PathFinder::cd)
        .Doc(
            "Game time in seconds of the last MoveTo that searched, whether it found a way or not; a "
            "MoveTo that gives an empty walk, flies or stays on the unit's own cell leaves it.")
        .Field("sceneClickCD", &PathFinder::sceneClickCD)
        .Doc(
            "In seconds: a tap on the world map within this time after a search keeps the current click "
            "object. 0.2 by default.")
        .Method("Initialization", [](PathFinder& finder, const MapPtr& map) { finder.Initialization(map); })
        .AllowNil()
        .Doc(
            "Puts the search on a map, or on none with nil, until the next call. Only the search: MoveTo "
            "still turns points into cells, checks them and straightens on the scene manager's current map, "
            "so on any other map the walk disagrees with the search. With nil, or a map without cells, "
            "MoveTo gives nothing unless flyTo is 1.")
        .Method("MoveTo", [](PathFinder& finder, const Ref<UnitController>& uc, float tx, float ty,
                             int flyTo) { return finder.MoveTo(uc.Get(), tx, ty, flyTo); })
        .Doc(
            "World points of a walk from the unit to the target (x, y), on the scene manager's current map. "
            "Point 1 is (0, 0) and stands for the unit; the last is the target, or the nearest walkable cell "
            "within 5 of a target of status 1. The walk is straightened on the grid alone, cutting corners "
            "where the line between cell centres crosses no cell of status 1; it needs no colliders. flyTo "
            "1, a target on the unit's own cell, and a target that the search cannot reach give just those "
            "two points: a straight line, which may cross walls. Empty when there is no unit or current map, "
            "or the target is on water (3), in the outer band of 2 cells, or of status 1 with no walkable "
            "cell within 5. A script tells that fallback from a true walk of two points by the Parent of "
            "the target's cell, map.Grid[i][j] with i and j one more than GetMapGridByX and GetMapGridByY "
            "give: set it to nil before the call, and a search that reaches the cell sets it, while the "
            "fallback leaves it nil. For a target of status 1 that cell is the one under the walk's last "
            "point, so clear the cells within 5 of the target.")
        .Method("MoveToRoadPoint", [](PathFinder& finder, const Ref<UnitController>& uc,
                                      int flyTo) { return finder.MoveToRoadPoint(uc.Get(), flyTo); })
        .Doc(
            "A walk, as MoveTo makes it, to the last walkable cell within 5 of the unit's (by dx, then dy), "
            "under the walk rule of the last MoveTo; empty when there is none.")
        .Method("MoveToPointByScreenClick",
                Binding::Select<Engine::Vector2>(&PathFinder::MoveToPointByScreenClick))
        .Doc(
            "A tap on the screen, in pixels: casts a ray from the main camera and, when it hits a collider, "
            "clears the current click object and, unless the collider is on the interface layer, calls "
            "\"MapClick\" on \"SceneManager\" with the world x and y of the hit. A ray that hits nothing, "
            "or no main camera, does nothing.")
        .Method("MoveToPointByScreenClick",
                Binding::Select<float, float>(&PathFinder::MoveToPointByScreenClick))
        .Method("MoveToPointByWorldMapClick", &PathFinder::MoveToPointByWorldMapClick)
        .Doc("Clears the current click object, unless cd lies within the last sceneClickCD seconds.")
        .Method("LineOfSight", &PathFinder::LineOfSight)
        .Doc(
            "The nodes thinned by the engine's physics line test between their world positions. The first "
            "node is kept and is where the lines start; where the line to a node is blocked, the node "
            "before it is kept and the blocked node is where the next lines start. The last node ends the "
            "list. It needs colliders along the way and reads no grid, while MoveTo reads only the grid. "
            "An empty list, or one with nil, raises an error.");
}

}  // namespace Game
