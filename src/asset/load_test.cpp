/*
 * Exercises the asset system in a scene: Awake sets up the manager and finds the two icons, Update
 * waits and then requests the asset record, and the record's arrival starts all other requests.
 * Those form chains, window then background and model then clip, in which each step stores the
 * object that the next one needs. Callbacks are wrapped by Calling, so a late answer to a
 * destroyed component does nothing.
 */
#include "asset/load_test.h"

#include "engine/assets/animation.h"
#include "engine/assets/sprite.h"
#include "engine/runtime/engine_log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Game {

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;

namespace {

constexpr int kHoldTime = 30;
constexpr int kStartFrame = 100;

Ref<GameObject> Find(std::string_view name) {
    return GameObject::Find(name);
}

Transform& ChildOf(const Ref<GameObject>& parent, std::string_view path) {
    return *Ref<Transform>(parent->Node().Find(path));
}

// The local values are set after the parent, so they are relative to it: the object ends at the
// parent's origin with scale 1 and no rotation, whatever it had when loaded.
void PlaceUnder(GameObject& go, std::string name, Transform& parent) {
    go.SetName(std::move(name));
    go.Node().SetParent(&parent);
    go.Node().LocalScale = Engine::Vector3(1);
    go.Node().SetLocalPosition(Engine::Vector3(0));
    go.Node().LocalRotation = Engine::kNoRotation;
}

// Loads an asset that holds several objects, and hands over each T of that name.
template <class T>
void GetNamed(const std::string& path, const std::string& name, const std::function<void(Ref<T>)>& onLoaded) {
    AssetManager::GetAsset(path, kHoldTime, [name, onLoaded](const std::string& loaded) {
        // Only the first archive is searched. An asset without archives makes at(0) throw, and
        // onLoaded does not run.
        const std::string archive = AssetManager::GetDependentPhysicalPaths(loaded).at(0);
        for (const ObjectRef& object : AssetManager::GetObjectListByPhysicalPath(archive)) {
            if (const auto match = Engine::Cast<T>(object); match && match->Name() == name)
                onLoaded(match);
        }
    });
}

}  // namespace

template <class T>
std::function<void(Ref<T>)> LoadTest::Calling(void (LoadTest::*member)(T&)) {
    // Captures a reference to the component in place of a bare this, because the asset may arrive
    // after the component is destroyed. The reference then tests false and the member is not
    // called.
    return [self = Ref<LoadTest>(this), member](const Ref<T>& asset) {
        if (self && asset)
            (self.Get()->*member)(*asset);
    };
}

void LoadTest::Awake() {
    Engine::LogError("=================LoadTest Awake=================");
    AssetManager::InstallLookups();
    AssetManager::ASSET_ROOT_PATH = "http://127.0.0.1/framework/pc/";
    AssetManager::GetInstance();
    mIconImage0 = Find("IconDemo")->GetComponent<Engine::Image>();
    mIconImage1 = Find("IconDemo1")->GetComponent<Engine::Image>();
}

void LoadTest::Update() {
    // Lets the code below run once. The first call raises mIndex from 0 to 1 and returns; the
    // hundredth raises it to 100 and goes on; from then on the first test returns and mIndex stays
    // at 100.
    if (mIndex == kStartFrame || ++mIndex < kStartFrame)
        return;
    Engine::LogInfo("Load Record");
    AssetManager::GetAssetRecord([self = Ref<LoadTest>(this)] {
        if (self)
            self->OnAssetRecordLoaded();
    });
}

// The four requests are independent and may complete in any order, so no handler may count on
// another chain's result.
void LoadTest::OnAssetRecordLoaded() {
    AssetManager::GetGameObject("Prefabs/UI/Alchemy/AlchemyWindow.prefab", kHoldTime,
                                Calling(&LoadTest::OnGameOjectLoadedUI));
    AssetManager::GetGameObject("Unit/Npc/Prefab/71006.prefab", kHoldTime,
                                Calling(&LoadTest::OnGameOjectLoadedModel));
    GetNamed("Icon/Mutliple_out/Drop.png", "1", Calling(&LoadTest::OnIconLoaded0));
    GetNamed("Icon/Single_out/3.png", "3", Calling(&LoadTest::OnIconLoaded1));
}

void LoadTest::OnGameOjectLoadedUI(GameObject& go) {
    PlaceUnder(go, "test", Find("Canvas")->Node());
    Engine::RectTransform& rect = go.EnsureRectNode();
    // Anchors at 0 and 1 with both offsets at 0 stretch the window over its whole parent.
    rect.AnchorMin = Engine::Vector2(0);
    rect.AnchorMax = Engine::Vector2(1);
    rect.SetOffsetMin(Engine::Vector2(0));
    rect.SetOffsetMax(Engine::Vector2(0));
    // Must be set before the request below, whose handler looks for "MainCon/bigbg" under this
    // object.
    mMainGo = &go;
    AssetManager::GetGameObject("Textures/BigBgPref/SummerHappyBg.prefab", kHoldTime,
                                Calling(&LoadTest::OnGameOjectLoadedBigBg));
}

void LoadTest::OnGameOjectLoadedBigBg(GameObject& go) {
    PlaceUnder(go, "bigbg", ChildOf(mMainGo, "MainCon/bigbg"));
}

void LoadTest::OnGameOjectLoadedModel(GameObject& go) {
    // The clip's handler looks for "tpose" under the model, so the clip is requested only once the
    // model is here.
    mModel = &go;
    GetNamed("Unit/Npc/Animation/71006/move1.anim", "move1", Calling(&LoadTest::OnGameOjectLoadedClip));
}

void LoadTest::OnGameOjectLoadedClip(Engine::AnimationClip& clip) {
    Engine::LogInfo("======================" + clip.Name());
    const Ref<Engine::Animation> animation =
        ChildOf(mModel, "tpose").Owner().GetComponent<Engine::Animation>();
    // Play finds a clip by name, so the clip has to be added under that name first.
    animation->AddClip(clip, clip.Name());
    animation->Play(clip.Name());
}

void LoadTest::OnIconLoaded0(Engine::Sprite& sprite) {
    mIconImage0->SetSprite(&sprite);
    // Makes the first icon a button, adding the component if the image has none, so that a click
    // unloads unused assets while the scene runs.
    mIconImage0->Owner().GetOrAddComponent<Engine::Button>().OnClick->Add([] {
        AssetManager::UnloadUnusedAssets(true);
        Engine::LogError("===============================UnloadUnusedAssets");
    });
}

void LoadTest::OnIconLoaded1(Engine::Sprite& sprite) {
    mIconImage1->SetSprite(&sprite);
}

}  // namespace Game
