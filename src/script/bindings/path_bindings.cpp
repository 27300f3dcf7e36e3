// The path service and its points as scripts see them.

#include "binding/registry.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"
#include "script/path/point.h"
#include "script/units/unit_controller.h"

namespace Game {

void BindPoint(Binding::Registry& registry) {
    registry.Class<Point>("Game.Logic.Point")
        .Constructor<>()
        .Constructor<float, float>()
        .Field("X", &Point::X)
        .Field("Y", &Point::Y);
}

void BindPathFinder(Binding::Registry& registry) {
    using Engine::Ref;
    registry.Class<PathFinder>("Game.Logic.PathFinder")
        .Constructor([](const std::shared_ptr<SceneMgr>& sm) { return std::make_shared<PathFinder>(sm); })
        .Field("cd", &PathFinder::cd)
        .Field("sceneClickCD", &PathFinder::sceneClickCD)
        .Method("Initialization", [](PathFinder& finder, const MapPtr& map) { finder.Initialization(map); })
        .AllowNil()
        .Method("MoveTo", [](PathFinder& finder, const Ref<UnitController>& uc, float tx, float ty,
                             int flyTo) { return finder.MoveTo(uc.Get(), tx, ty, flyTo); })
        .Method("MoveToRoadPoint", [](PathFinder& finder, const Ref<UnitController>& uc,
                                      int flyTo) { return finder.MoveToRoadPoint(uc.Get(), flyTo); })
        .Method("MoveToPointByScreenClick",
                Binding::Select<Engine::Vector2>(&PathFinder::MoveToPointByScreenClick))
        .Method("MoveToPointByScreenClick",
                Binding::Select<float, float>(&PathFinder::MoveToPointByScreenClick))
        .Method("MoveToPointByWorldMapClick", &PathFinder::MoveToPointByWorldMapClick)
        .Method("LineOfSight", &PathFinder::LineOfSight);
}

}  // namespace Game
