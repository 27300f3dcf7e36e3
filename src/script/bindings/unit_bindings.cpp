// The unit components and the ground's tap component as scripts see them.

#include "binding/registry.h"
#include "engine/scene/transform.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"
#include "script/units/unit_controller.h"

namespace Game {

// The flags and settings are written by scripts, while sm is read-only because the component
// fetches it itself when it starts. Some script names differ from the C++ ones only in their first
// letter, DontSelect for dontSelect and Alpha for alpha, so both spellings must be kept.
void BindUnitController(Binding::Registry& registry) {
    // SetAlphaChlid is static in C++, but scripts call it on a unit, so its lambda accepts the
    // unit and ignores it. Unlike SetAlpha it takes the node to work on from the caller instead of
    // using tpose.
    registry.Class<UnitController>("Game.Logic.UnitController")
        .Doc(
            "A unit of a map scene that the player can tap: a tap sets the scene manager's current click "
            "object and calls \"ClickUnitObject\" on the script instance \"SceneManager\" with the object's "
            "name. UpdateAlpha, which scripts call as the unit moves, draws it translucent on a translucent "
            "cell. Main thread.")
        .Base<Engine::Behaviour>()
        .Property("DontSelect", &UnitController::dontSelect)
        .Doc(
            "True makes a tap on the unit count as a tap on the ground of mapClicker; without one the tap "
            "is ignored.")
        .Property("Alpha", &UnitController::alpha)
        .Doc("The alpha applied last.")
        .Field("tpose", &UnitController::tpose)
        .Doc("The unit's model, whose renderers named \"Mesh_...\" change with the alpha; set by scripts.")
        .Field("mapClicker", &UnitController::mapClicker)
        .Doc("The ground that takes the unit's taps while DontSelect is on; set by scripts.")
        .Field("size", &UnitController::size)
        .ReadOnly("sm", &UnitController::sm)
        .Doc("The context's scene manager, from the component's start on.")
        .Method("UpdateAlpha", &UnitController::UpdateAlpha)
        .Doc(
            "Takes (hard, x, y): 0.3 when the cell under the world point is translucent, else 1, and then "
            "SetAlpha.")
        .Method("SetAlpha", &UnitController::SetAlpha)
        .Doc(
            "Changes the model's materials when hard, or when the alpha differs from the one applied last; "
            "without a model nothing changes.")
        .Method("SetAlphaChlid", [](UnitController&, const Engine::Ref<Engine::Transform>& node,
                                    float alpha) { UnitController::SetAlphaChlid(node.Get(), alpha); })
        .Doc("Sets the alpha on the renderers named \"Mesh_...\" at and below the node, inactive ones too.")
        .Method("Destroy", &UnitController::Destroy)
        .Doc("Does nothing.");
}

// Only TriggerUnit is added; the rest, including DontSelect and mapClicker, comes from the unit
// through Base.
void BindRoleController(Binding::Registry& registry) {
    // Scripts need a handler for each of the two tap names: one that listens only to
    // "ClickUnitObject" hears nothing of taps on characters. The handlers also receive different
    // arguments, a name there and event data with an object here.
    registry.Class<RoleController>("Game.Logic.RoleController")
        .Doc(
            "A character of a map scene: a tap calls \"ClickRoleObject\" on \"SceneManager\" with the "
            "pointer event data and the tapped object, in place of the unit's \"ClickUnitObject\", and "
            "leaves the scene manager's current click object alone. With DontSelect the tap goes to the "
            "ground, as for any unit.")
        .Base<UnitController>()
        .Property("TriggerUnit", &RoleController::triggerUnit)
        .Doc("The unit whose contact the scripts are handling; set by scripts.");
}

// Registers no members of its own: what scripts read and write, TriggerUnit above all, is
// inherited from RoleController.
void BindSelfController(Binding::Registry& registry) {
    // While TriggerUnit is nil, a lasting contact repeats "TouchSceneUnit" each fixed step, so a
    // handler that accepts the unit should set TriggerUnit to end the repeats. When that unit
    // leaves, TriggerUnit is cleared before "TouchSceneUnitExit" is called, so a handler that
    // needs to know which unit left must have remembered it.
    registry.Class<SelfController>("Game.Logic.SelfController")
        .Doc(
            "The character that the player controls. It also tells \"SceneManager\" of its contacts with "
            "units, which need a trigger collider on one side (see Engine.Collider): \"TouchSceneUnit\" with "
            "the name of a unit that comes into contact, again each fixed step while TriggerUnit is nil, and "
            "\"TouchSceneUnitExit\" when the TriggerUnit leaves, with TriggerUnit already set to nil. A "
            "contact with an object that has no unit controller is not told.")
        .Base<RoleController>();
}

void BindMapClicker(Binding::Registry& registry) {
    // A tap travels from here to the path service, which casts a ray and calls "MapClick" with the
    // world point; no walk starts until a script asks for one. With islock set the chain stops at
    // its first step, so the current click object isn't cleared either.
    registry.Class<MapClicker>("Game.Logic.MapClicker")
        .Doc("The ground of a map scene: a tap on it goes to the path service as a screen tap.")
        .Base<Engine::Behaviour>()
        .Field("pathFinder", &MapClicker::pathFinder)
        .Doc("The scene manager's path service, from the component's start on.")
        .Field("islock", &MapClicker::islock)
        .Doc("True ignores taps.")
        .Method("Click", &MapClicker::Click)
        .Doc("Hands a screen position in pixels to the path service, unless islock.");
}

}  // namespace Game
