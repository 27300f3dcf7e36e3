#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "support/event.h"

namespace Engine {
class Texture2D;
class Transform;
}  // namespace Engine

namespace Game {

class GameContext;

// Fills the launch scene's pictures from the package's streaming folder, one after another: loading
// background, login background, logo, models. A picture that fails is logged and ends the chain; a target
// that the scene lacks is passed over. Owned by a shared_ptr. Main thread only.
class LanuchImageLoader : public std::enable_shared_from_this<LanuchImageLoader> {
public:
    // The size of the last loading background.
    static inline int loadingBgTextureWidth = 1660;
    static inline int loadingBgTextureHeight = 720;

    explicit LanuchImageLoader(GameContext& ctx);

    // Runs one timer tick after the chain has ended, however it did.
    void SetCallback(Support::Action completed) { mCompletedEvent = std::move(completed); }
    void DealLoad(bool withLoadingBg) { withLoadingBg ? LoadLoadingBg() : LoadLoginPageBg(); }
    void LoadLoadingBg();
    void LoadLoginPageBg();

    bool IsLoadLoadingBg() const { return mIsLoadLoadingBg; }
    bool IsLoadLogo() const { return mIsLoadLogo; }

    static std::string ModelName(int number) { return "LodingModel" + std::to_string(number); }
    static std::string GetBgPath(const std::string& name, const std::string& extension) {
        return "LoginImage/" + name + extension;
    }
    // Puts a picture, or none, into the image on a node. With `native` the image takes the picture's size.
    static void SetSprite(const Engine::Transform* target, Engine::Texture2D* picture, bool native);
    // A side that is 0 keeps its last value.
    static void calculateLoadingBg(Engine::Transform& background, int width, int height);

private:
    using PictureCallback = std::function<void(Engine::Texture2D& picture)>;

    // `fileInError` is what the failure's log line calls the file.
    void LoadPicture(const std::string& name, const std::string& extension, const std::string& fileInError,
                     PictureCallback onLoaded);
    void LoadLogo();
    void LoadModel(int number);
    Engine::Transform* FindTarget(const std::string& name) const;
    Engine::Transform* CopyFirstModel(const std::string& name) const;
    void Complete();

    std::weak_ptr<GameContext> mContext;
    Support::Action mCompletedEvent;
    bool mIsLoadLoadingBg = false;
    bool mIsLoadLogo = false;
};

}  // namespace Game
