// Setting the context up in the launch scene, and starting the launch.

#include "asset/asset_manager.h"
#include "core/behaviours/game_enter.h"
#include "core/context/context_internals.h"
#include "core/launch/launch_chain.h"
#include "core/loader/loader_manager.h"
#include "core/utils/utils_host.h"
#include "engine/assets/resources.h"
#include "engine/assets/sprite.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "launcher_ui/widgets/fix_screen_manager.h"
#include "patch/bridge/down_component.h"
#include "script/utils/object_extension.h"
#include "support/error.h"

namespace Game {
namespace {

using Engine::GameObject;

constexpr float kSplashHeight = 1280;  // of the canvas that the picture was drawn for

GameObject& KeepSceneObject(const char* name) {
    GameObject* found = GameObject::Find(name);
    if (!found)
        throw Support::NullError("the launch scene has no object \"{}\"", name);
    found->KeepAcrossScenes();
    return *found;
}

// The host addresses its messages to these objects by name.
template <class Receiver>
void MakeReceiver(const char* name) {
    const auto object = GameObject::Create(name);
    object->AddComponent<Receiver>();
    object->KeepAcrossScenes();
}

void LoadSceneSplash(const GameContext& ctx) {
    Engine::Transform* node = ctx.BaseCanvas->Node().Find("LoadingBg");
    if (!node)
        return;
    auto* image = node->Owner().GetComponent<Engine::Image>();
    const auto picture = Engine::Resources::Load<Engine::Sprite>("splash");
    if (const auto* canvas = ctx.CanvasContainer->RectNode(); canvas && image && picture) {
        image->SetSprite(picture);
        const float scale = canvas->LocalRect().height / kSplashHeight;
        node->LocalScale = {scale, scale, 1};
    }
    ObjectExtension::SetVisible(&node->Owner(), false);
}

Engine::Camera* CameraInit(GameObject& root) {
    auto* camera = root.GetComponent<Engine::Camera>();
    if (!camera) {
        Engine::LogError("Can not found camera");
        return nullptr;
    }
    camera->Orthographic = true;
    camera->OrthographicSize = 2;
    camera->BackgroundColor = {0, 0, 0, 1};
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->Depth = 1;
    camera->NearClipPlane = -20;
    camera->FarClipPlane = 1000;
    root.Tag = "MainCamera";
    root.SetName("MainCamera");
    return camera;
}

}  // namespace

void GameContext::Activate(GameEnter& gameEnter) {
    GameObject& root = gameEnter.Owner();
    mInternals->deviceWidth = gameEnter.deviceWidth;
    mInternals->deviceHeight = gameEnter.deviceHeight;
    RegistLogHandler();
    GetShareMd5(false);
    InitPaths();
    LoadFromPhp = false;

    CanvasContainer = &KeepSceneObject("CanvasContainer");
    BaseCanvas = &KeepSceneObject("CanvasContainer/BaseCanvas");
    UICamera = KeepSceneObject("UICamera").GetComponent<Engine::Camera>();
    KeepSceneObject("EventSystem");
    LoaderManager = &root.AddComponent<Game::LoaderManager>();
    LoadingBgName = Engine::Runtime::Get().Prefs().GetString(kLoadingBgKey);
    LoadSceneSplash(*this);
    if (!GameObject::Find("FixScreenMgrObj"))
        MakeReceiver<FixScreenManager>("FixScreenMgrObj");
    MakeReceiver<DownComponent>("DownComponent");
    AssetManager::UseLocalRes = UseLocalRes;
    MainCamera = CameraInit(root);

    const ProcessorList chain = MakeLaunchChain(*this);
    mInternals->isActivated = true;
    mInternals->processorStartTime = SecondsSinceStartUp();
    LogInfo("AllProcessor", "Start", mInternals->processorStartTime);
    SequenceRunProcessors(chain);
}

bool GameContext::IsActivated() const {
    return mInternals->isActivated;
}

void GameContext::OnHideSplash() {
    Utils::SdkCallFunc("onHideSplash", "");
}

}  // namespace Game
