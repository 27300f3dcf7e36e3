#pragma once

#include "asset/asset_manager.h"
#include "engine/scene/behaviour.h"

namespace Engine {
class AnimationClip;
class Image;
class Sprite;
}  // namespace Engine

namespace Game {

// For a developer's test scene: brings the asset system up and makes each main kind of request, the way
// scripts are meant to. The scene supplies "Canvas", the images "IconDemo" and "IconDemo1", and someone who
// completes requests each frame, as GameStart does.
class LoadTest final : public Engine::Behaviour {
    ENGINE_OBJECT(LoadTest, Behaviour);

private:
    void Awake() override;
    void Update() override;

    // A callback for an asset that calls the member, unless this component or the asset is gone.
    template <class T>
    std::function<void(Engine::Ref<T>)> Calling(void (LoadTest::*member)(T&));

    void OnAssetRecordLoaded();
    void OnGameOjectLoadedUI(Engine::GameObject& go);
    void OnGameOjectLoadedBigBg(Engine::GameObject& go);
    void OnGameOjectLoadedModel(Engine::GameObject& go);
    void OnGameOjectLoadedClip(Engine::AnimationClip& clip);
    void OnIconLoaded0(Engine::Sprite& sprite);
    void OnIconLoaded1(Engine::Sprite& sprite);

    int mIndex = 0;
    Engine::Ref<Engine::Image> mIconImage0;
    Engine::Ref<Engine::Image> mIconImage1;
    Engine::Ref<Engine::GameObject> mMainGo;
    Engine::Ref<Engine::GameObject> mModel;
};

}  // namespace Game
