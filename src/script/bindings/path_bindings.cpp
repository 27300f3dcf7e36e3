// The path service and its points as scripts see them.

#include "binding/registry.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"
#include "script/path/point.h"
#include "script/units/unit_controller.h"

namespace Game {

void BindPoint(Binding::Registry& registry) {
    registry.Class<Point>("Game.Logic.Point")
        .Doc("A point of the line geometry that straightens paths.")
        .Constructor<>()
        .Constructor<float, float>()
        .Field("X", &Point::X)
        .Field("Y", &Point::Y);
}

void BindPathFinder(Binding::Registry& registry) {
    using Engine::Ref;
    registry.Class<PathFinder>("Game.Logic.PathFinder")
        .Doc(
            "The path service of the scene manager: walks for units over the current grid map, and taps on "
            "the map turned into script calls. Main thread.")
        .Constructor([](const std::shared_ptr<SceneMgr>& sm) { return std::make_shared<PathFinder>(sm); })
        .Doc("Another path service on the scene manager, which it keeps, on that manager's current map.")
        .Field("cd", &PathFinder::cd)
        .Doc("Game time in seconds when the last path was made.")
        .Field("sceneClickCD", &PathFinder::sceneClickCD)
        .Doc(
            "In seconds: a tap on the world map within this time after a path keeps the current click "
            "object. 0.2 by default.")
        .Method("Initialization", [](PathFinder& finder, const MapPtr& map) { finder.Initialization(map); })
        .AllowNil()
        .Doc("Puts the service on a map, or on none with nil.")
        .Method("MoveTo", [](PathFinder& finder, const Ref<UnitController>& uc, float tx, float ty,
                             int flyTo) { return finder.MoveTo(uc.Get(), tx, ty, flyTo); })
        .Doc(
            "World points of a walk from the unit to the target (x, y). Point 1 is (0, 0) and stands for "
            "the unit; the last is the target, or the nearest walkable cell within 5 of an unwalkable one. "
            "flyTo 1 gives those two points without a search. Empty when there is no unit or map, or the "
            "target cannot be walked to.")
        .Method("MoveToRoadPoint", [](PathFinder& finder, const Ref<UnitController>& uc,
                                      int flyTo) { return finder.MoveToRoadPoint(uc.Get(), flyTo); })
        .Doc("A walk to the last walkable cell within 5 cells of the unit, as MoveTo makes it.")
        .Method("MoveToPointByScreenClick",
                Binding::Select<Engine::Vector2>(&PathFinder::MoveToPointByScreenClick))
        .Doc(
            "A tap on the screen, in pixels: casts a ray from the main camera, clears the current click "
            "object, and unless the ray hit the interface calls \"MapClick\" on \"SceneManager\" with the "
            "world x and y of the hit.")
        .Method("MoveToPointByScreenClick",
                Binding::Select<float, float>(&PathFinder::MoveToPointByScreenClick))
        .Method("MoveToPointByWorldMapClick", &PathFinder::MoveToPointByWorldMapClick)
        .Doc("Clears the current click object, unless a path was made within the last sceneClickCD seconds.")
        .Method("LineOfSight", &PathFinder::LineOfSight)
        .Doc(
            "The nodes thinned by the engine's line test between their world positions: where the line from "
            "the last kept node is blocked at a node, the node before it is kept. An empty list raises an "
            "error.");
}

}  // namespace Game
