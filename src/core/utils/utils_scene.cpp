/*
 * Copies scene objects, moves them between layers, finds what lies under a point and photographs
 * the screen. The functions keep no state between calls and work directly on the live scene. Layer
 * names are resolved through LayerOf, which knows two names itself and reads others from the
 * package settings. CaptureCamera redirects the cameras for the length of the call and gives the
 * finished JPEG to the host.
 */
#include "core/utils/utils_scene.h"

#include "core/utils/utils_host.h"
#include "engine/assets/texture.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/camera.h"
#include "engine/runtime/package_settings.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/event_system.h"
#include "support/error.h"
#include "support/json.h"

namespace Game::Utils {
namespace {

using Engine::GameObject;
using Engine::Ref;

int LayerOf(const std::string& name) {
    // The two built-in names are tested before the settings, so an entry of the same name there
    // has no effect.
    if (name == "Default")
        return Engine::kDefaultLayer;
    if (name == "UI")
        return Engine::kInterfaceLayer;
    // An unknown name becomes -1 and fails the same range check as a bad number: 0 to 31 pass, 32
    // throws.
    const int layer = Support::MemberOr(Engine::PackageSettings::Get("layers"), name, -1);
    if (layer < 0 || layer > 31)
        throw Support::ArgumentError("there is no layer \"{}\"", name);
    return layer;
}

void SetLayer(Engine::Transform& node, int layer) {
    node.Owner().Layer = layer;
    for (Engine::Transform* child : node.Children())
        SetLayer(*child, layer);
}

}  // namespace

Ref<GameObject> Instantiate(const std::string& name, const GameObject& sourceObject, GameObject* parent,
                            bool worldPositionStays) {
    Engine::Transform* parentNode = parent ? &parent->Node() : nullptr;
    // To keep its place in the world, the copy is made at the root and attached afterwards.
    // Otherwise it is created under the parent and keeps its local position: with a root source at
    // x = 5 and an unscaled parent at x = 10, the copy ends at 5 in the first case and at 15 in
    // the second.
    const Ref<GameObject> copy = Engine::Instantiate(sourceObject, worldPositionStays ? nullptr : parentNode);
    copy->SetName(name);
    if (worldPositionStays)
        copy->Node().SetParent(parentNode, true);
    // Comes last, so a copy of an inactive source is switched on with its name and parent already
    // in place.
    copy->SetActive(true);
    return copy;
}

void ChangeLayersRecursively(Engine::Transform& transform, const std::string& name) {
    // The name is resolved once before the walk, so an unknown one throws while every node still
    // has its old layer.
    SetLayer(transform, LayerOf(name));
}

Ref<GameObject> CheckClickOnUI(Engine::Vector3 pos) {
    std::vector<Engine::RaycastResult> hits;
    // Without an event system the list stays empty and the result is null.
    if (const auto* events = Engine::EventSystem::Current())
        events->RaycastAll({.position = Engine::Vector2(pos)}, hits);
    // Hits on other layers are passed over, so an object in front of the interface does not hide
    // it from this search.
    for (const Engine::RaycastResult& hit : hits) {
        if (hit.gameObject->Layer == Engine::kInterfaceLayer)
            return hit.gameObject;
    }
    return nullptr;
}

std::vector<Ref<GameObject>> RaycastHitToGameObject(const std::vector<Engine::RaycastHit>& raycastHits) {
    std::vector<Ref<GameObject>> objects;
    objects.reserve(raycastHits.size());
    // A hit without a collider still takes a place, so index i of the result belongs to hit i.
    for (const Engine::RaycastHit& hit : raycastHits)
        objects.emplace_back(hit.collider ? &hit.collider->Owner() : nullptr);
    return objects;
}

void CaptureCamera() {
    const Engine::ScreenSettings& screen = Engine::Runtime::Get().Screen;
    const auto target = Engine::Create<Engine::RenderTexture>(screen.Width, screen.Height, 24);
    // A camera that is missing is left out of the picture.
    std::vector<Engine::Camera*> cameras{Engine::Camera::Main()};
    if (GameObject* ui = GameObject::Find("UICamera"))
        cameras.push_back(ui->GetComponent<Engine::Camera>());
    std::erase(cameras, nullptr);
    // Both cameras render into the same target, the main one first and the interface after it.
    for (Engine::Camera* camera : cameras) {
        camera->TargetTexture = target;
        camera->Render();
    }

    const auto picture =
        Engine::Create<Engine::Texture2D>(screen.Width, screen.Height, Engine::TextureFormat::RGB24);
    picture->ReadPixels(*target, {0, 0, static_cast<float>(screen.Width), static_cast<float>(screen.Height)},
                        0, 0);
    const Support::Bytes jpeg = picture->EncodeToJPG();
    // The cameras must let go of the target before it is destroyed below.
    for (Engine::Camera* camera : cameras)
        camera->TargetTexture = nullptr;
    Engine::DestroyNow(picture);
    Engine::DestroyNow(target);
    // The JPEG is already complete, so the textures can go first, and a host call that throws
    // leaves neither them nor redirected cameras behind.
    Engine::HostObject::Activity().Call("CaptureCameraResult", {jpeg});
}

}  // namespace Game::Utils
