#pragma once

// The components that connect the units and the ground of a map scene to the script instance
// "SceneManager": taps on units and on the ground, the own character's contacts with other units, and a
// unit drawn translucent while it stands on a translucent cell. Main thread only.

#include <functional>
#include <memory>

#include "engine/physics/physics.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/events/pointer_event.h"

namespace Game {

class MapClicker;
class PathFinder;
class SceneMgr;

// Lets scenes and templates name the four components.
void RegisterUnitTypes();

// A unit that the player can tap.
class UnitController : public Engine::Behaviour, public Engine::IPointerClickHandler {
    ENGINE_OBJECT(UnitController, Engine::Behaviour);

    // 0.3 on a translucent cell of the current map, 1 elsewhere and without a map; then SetAlpha.
    virtual void UpdateAlpha(bool hard, float x, float y);
    // Changes the model's materials when `hard` or when the alpha differs from the one applied last.
    void SetAlpha(float alpha, bool hard);
    // The renderers at and below the node whose objects are named "Mesh_...", inactive ones included.
    static void SetAlphaChlid(Engine::Transform* node, float alpha);
    // A routine that calls `callback` once, `delay` seconds of game time after it starts. For native code:
    // scripts have no routine runner to hand it to.
    static Engine::Routine InvokeDelay(std::function<void()> callback, float delay);
    void Destroy() {}

    void OnPointerClick(const Engine::PointerEventData& event) override;

    bool dontSelect = false;                // a tap then counts as a tap on the ground
    Engine::Ref<Engine::GameObject> tpose;  // the model; set by scripts
    std::shared_ptr<SceneMgr> sm;           // the context's, from the start on
    float alpha = 0;
    float size = 0;
    Engine::Ref<MapClicker> mapClicker;  // the ground; set by scripts

protected:
    void Start() override;
    // What a tap does once DontSelect is off.
    virtual void OnSelected(const Engine::PointerEventData& event);
};

// A character: taps go to the scripts' character handler.
class RoleController : public UnitController {
    ENGINE_OBJECT(RoleController, UnitController);

    Engine::Ref<Engine::GameObject> triggerUnit;  // the unit whose contact the scripts handle

protected:
    void OnSelected(const Engine::PointerEventData& event) override;
};

// The character that the player controls; also reports its contacts with other units.
class SelfController : public RoleController, public Engine::ITriggerHandler {
    ENGINE_OBJECT(SelfController, RoleController);

    // "TouchSceneUnit" for a unit that comes into contact, and again each fixed step while TriggerUnit is
    // empty; "TouchSceneUnitExit" when the TriggerUnit leaves.
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

// The ground of a map.
class MapClicker : public Engine::Behaviour, public Engine::IPointerClickHandler {
    ENGINE_OBJECT(MapClicker, Engine::Behaviour);

    // Unless locked: the path service's screen tap.
    void Click(Engine::Vector3 screenPosition);
    void OnPointerClick(const Engine::PointerEventData& event) override;

    std::shared_ptr<PathFinder> pathFinder;  // the scene manager's, from the start on
    bool islock = false;

protected:
    void Start() override;
};

}  // namespace Game
