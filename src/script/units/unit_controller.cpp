/*
 * Passes taps and contacts of a map scene to the script instance of the scene manager, and swaps
 * model materials for translucency. Start takes the scene manager from the context, and without
 * one the script calls are dropped. A tap on a unit goes either to OnSelected, which character
 * classes replace, or to the ground's MapClicker, which hands the screen position to the path
 * finder. The own character adds contact reports, steered by the triggerUnit it shares with the
 * scripts.
 */
#include "script/units/unit_controller.h"

#include "asset/graphics/cs_shader_manager.h"
#include "core/context/game_context.h"
#include "engine/assets/renderers.h"
#include "engine/scene/transform.h"
#include "script/host/lua_table_proxy.h"
#include "script/host/script_hooks.h"
#include "script/map/scene_mgr.h"
#include "script/path/path_finder.h"

namespace Game {
namespace {

constexpr float kTranslucent = 0.3f;

template <class R>
void ApplyAlpha(Engine::GameObject& root, float alpha) {
    // The query is for type R, which is what makes the static_cast below valid.
    for (Engine::Component* component : root.GetComponentsInChildren(R::StaticType(), true)) {
        auto& renderer = static_cast<R&>(*component);
        if (!renderer.Owner().Name().starts_with("Mesh_"))
            continue;
        const Engine::Ref<Engine::Material> material = renderer.OwnMaterial();
        if (!material)
            continue;
        // Exactly 1 selects the plain shader and leaves the main colour as it is; any other value
        // is written into the colour's alpha.
        if (alpha != 1.0f) {
            material->UsedShader = CSShaderManager::GetInstance().GetShader(CSShaderManager::SceneUnitAlpaha);
            Engine::Color color = material->MainColor();
            color.a = alpha;
            material->SetMainColor(color);
        } else {
            material->UsedShader = CSShaderManager::GetInstance().GetShader(CSShaderManager::UnlitTexture);
        }
    }
}

// The scene manager's script instance, when there is a scene manager.
template <class... Args>
void CallSceneManager(const std::shared_ptr<SceneMgr>& sm, std::string_view method, const Args&... args) {
    if (sm)
        sm->CallLua(method, args...);
}

}  // namespace

void RegisterUnitTypes() {
    Engine::RegisterComponentTypes<UnitController, RoleController, SelfController, MapClicker>();
}

void UnitController::Start() {
    sm = GameContext::GetInstance().SceneManager;
}

// The position comes from the caller; the unit's own node is not asked.
void UnitController::UpdateAlpha(bool hard, float x, float y) {
    const MapPtr map = sm ? sm->GetMap() : nullptr;
    const PathNode* cell = map ? map->CellAt(x, y) : nullptr;
    const bool translucent = cell && IsTranslucent(static_cast<PathNodeType>(cell->Status));
    SetAlpha(translucent ? kTranslucent : 1.0f, hard);
}

// alpha starts at 0, so a first call with 1 is applied even when not hard. A model set later needs
// a hard call if the alpha has not changed.
void UnitController::SetAlpha(float newAlpha, bool hard) {
    if (!hard && newAlpha == alpha)
        return;
    // Without its model a unit has nothing to draw differently, and keeps its last alpha.
    if (!tpose)
        return;
    SetAlphaChlid(&tpose->Node(), newAlpha);
    // Recorded only once applied, so a call made without a model does not make a later one look
    // redundant.
    alpha = newAlpha;
}

// Static, so it leaves a unit's `alpha` field untouched; a later SetAlpha still compares with the
// old value.
void UnitController::SetAlphaChlid(Engine::Transform* node, float newAlpha) {
    if (!node)
        return;
    ApplyAlpha<Engine::MeshRenderer>(node->Owner(), newAlpha);
    ApplyAlpha<Engine::SkinnedMeshRenderer>(node->Owner(), newAlpha);
}

// The callback is taken by value because the routine outlives the call that made it; whatever it
// captures must last until the delay is over.
Engine::Routine UnitController::InvokeDelay(std::function<void()> callback, float delay) {
    co_await Engine::Seconds{delay};
    if (callback)
        callback();
}

void UnitController::OnPointerClick(const Engine::PointerEventData& event) {
    if (dontSelect) {
        // A unit that was given no ground leaves the tap alone.
        if (mapClicker)
            mapClicker->Click({event.position, 0});
        return;
    }
    OnSelected(event);
}

void UnitController::OnSelected(const Engine::PointerEventData& event) {
    if (!sm)
        return;
    sm->SetCurrentClickObject(event.pointerEnter);
    // The name sent is that of the object the scene manager now holds, or an empty string if it
    // holds none.
    const auto& clicked = sm->CurrentClickObject();
    CallSceneManager(sm, Hook("SceneManager", "ClickUnitObject").method,
                     clicked ? clicked->Name() : std::string());
}

// Hands the event and the object straight to the scripts and does not set the current click
// object.
void RoleController::OnSelected(const Engine::PointerEventData& event) {
    CallSceneManager(sm, Hook("SceneManager", "ClickRoleObject").method, event, event.pointerEnter);
}

void SelfController::OnTriggerEnter(Engine::Collider& other) {
    if (sm && other.Owner().GetComponent<UnitController>())
        CallSceneManager(sm, Hook("SceneManager", "TouchSceneUnit").method, other.Owner().Name());
}

void SelfController::OnTriggerStay(Engine::Collider& other) {
    // A unit still touching when triggerUnit becomes empty is thus reported without having to
    // leave and come back.
    if (!triggerUnit)
        OnTriggerEnter(other);
}

void SelfController::OnTriggerExit(Engine::Collider& other) {
    if (triggerUnit.Get() != &other.Owner())
        return;
    const std::string name = other.Owner().Name();
    // Cleared before the call, so that a new triggerUnit set by the script handler is not wiped
    // afterwards.
    triggerUnit = nullptr;
    CallSceneManager(sm, Hook("SceneManager", "TouchSceneUnitExit").method, name);
}

void MapClicker::Start() {
    // Without a scene manager pathFinder stays empty and Click does nothing.
    if (const auto& sceneManager = GameContext::GetInstance().SceneManager)
        pathFinder = sceneManager->GetPathFinder();
}

void MapClicker::Click(Engine::Vector3 screenPosition) {
    if (!islock && pathFinder)
        pathFinder->MoveToPointByScreenClick({screenPosition.x, screenPosition.y});
}

void MapClicker::OnPointerClick(const Engine::PointerEventData& event) {
    Click({event.position, 0});
}

}  // namespace Game
