// The unit components and the ground's tap component as scripts see them.

#include "binding/registry.h"
#include "engine/scene/transform.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"
#include "script/units/unit_controller.h"

namespace Game {

void BindUnitController(Binding::Registry& registry) {
    registry.Class<UnitController>("Game.Logic.UnitController")
        .Base<Engine::Behaviour>()
        .Property("DontSelect", &UnitController::dontSelect)
        .Property("Alpha", &UnitController::alpha)
        .Field("tpose", &UnitController::tpose)
        .Field("mapClicker", &UnitController::mapClicker)
        .Field("size", &UnitController::size)
        .ReadOnly("sm", &UnitController::sm)
        .Method("UpdateAlpha", &UnitController::UpdateAlpha)
        .Method("SetAlpha", &UnitController::SetAlpha)
        .Method("SetAlphaChlid", [](UnitController&, const Engine::Ref<Engine::Transform>& node,
                                    float alpha) { UnitController::SetAlphaChlid(node.Get(), alpha); })
        .Method("Destroy", &UnitController::Destroy);
}

void BindRoleController(Binding::Registry& registry) {
    registry.Class<RoleController>("Game.Logic.RoleController")
        .Base<UnitController>()
        .Property("TriggerUnit", &RoleController::triggerUnit);
}

void BindSelfController(Binding::Registry& registry) {
    registry.Class<SelfController>("Game.Logic.SelfController").Base<RoleController>();
}

void BindMapClicker(Binding::Registry& registry) {
    registry.Class<MapClicker>("Game.Logic.MapClicker")
        .Base<Engine::Behaviour>()
        .Field("pathFinder", &MapClicker::pathFinder)
        .Field("islock", &MapClicker::islock)
        .Method("Click", &MapClicker::Click);
}

}  // namespace Game
