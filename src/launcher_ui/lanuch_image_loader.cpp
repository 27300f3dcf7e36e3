/*
 * Runs a chain of picture loads in which each success handler fills its target and starts the next
 * step. LoadPicture does the shared work of building the task, naming the texture and routing
 * errors to Complete. The chain can be entered at LoadLoadingBg or LoadLoginPageBg, and the
 * numbered models come last. Handlers own the loader through a shared_ptr, so it lives until its
 * pending task lets go of them.
 */
#include "launcher_ui/lanuch_image_loader.h"

#include "core/base/log.h"
#include "core/base/timer_manager.h"
#include "core/config/cs_version.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "core/utils/utils_scene.h"
#include "engine/assets/sprite.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/web/asset_download.h"
#include "launcher_ui/loading_background.h"

namespace Game {

using Engine::Texture2D;
using Engine::Transform;

namespace {

// Models up to this number are looked up in the scene; later ones are copies of the first.
constexpr int kModelsInScene = 3;

}  // namespace

LanuchImageLoader::LanuchImageLoader(GameContext& ctx) : mContext(ctx.weak_from_this()) {}

void LanuchImageLoader::LoadLoadingBg() {
    // The handlers of these steps capture a bare `this`, which stays valid because LoadPicture
    // stores them next to an owning `self`.
    LoadPicture("LoadingBg", ".jpg", "LoadingBg.jpg", [this](Texture2D& picture) {
        if (Transform* target = FindTarget("LoadingBg")) {
            SetSprite(target, &picture, false);
            calculateLoadingBg(*target, picture.Width(), picture.Height());
        }
        // Set once the picture has loaded, even if the scene has no target for it.
        mIsLoadLoadingBg = true;
        LoadLoginPageBg();
    });
}

void LanuchImageLoader::LoadLoginPageBg() {
    LoadPicture("LoginPageBg", ".jpg", "LoginPageBg.jpg", [this](Texture2D& picture) {
        SetSprite(FindTarget("LoginBg"), &picture, false);
        LoadLogo();
    });
}

void LanuchImageLoader::LoadLogo() {
    LoadPicture("I18NLogo", ".png", "I18NLogo.png", [this](Texture2D& picture) {
        SetSprite(FindTarget("Logo"), &picture, false);
        mIsLoadLogo = true;
        LoadModel(1);
    });
}

void LanuchImageLoader::LoadModel(int number) {
    // Ends the chain in the normal case. With a count of 5, models 1 to 3 are found, 4 and 5 are
    // copied, and number 6 leads to Complete.
    if (!CSVersion::loadAllRes || number > CSVersion::loadingModelCount)
        return Complete();
    const std::string name = ModelName(number);
    LoadPicture(name, ".png", "LodingModel.png", [this, name, number](Texture2D& picture) {
        SetSprite(number <= kModelsInScene ? FindTarget(name) : CopyFirstModel(name), &picture, true);
        LoadModel(number + 1);
    });
}

void LanuchImageLoader::LoadPicture(const std::string& name, const std::string& extension,
                                    const std::string& fileInError, PictureCallback onLoaded) {
    // With the context gone or disposed, no task is started and Complete is not called.
    const auto ctx = mContext.lock();
    if (!ctx || ctx->IsDisposed())
        return;
    const auto self = shared_from_this();
    const auto task = std::make_shared<LoadTask>(
        GetBgPath(name, extension),
        [self, name, onLoaded = std::move(onLoaded)](const LoadTaskPtr& done) {
            const Engine::Ref<Texture2D> picture = Engine::TextureDownload::Of(*done->webRequest);
            picture->SetName(name);
            onLoaded(*picture);
        },
        [self, fileInError](const std::string& message) {
            Log::Error("解包{}文件失败，可能是安装包中不包含资源文件: {}", fileInError, message);
            // Going straight to Complete skips the remaining pictures but still hands over the
            // completion callback.
            self->Complete();
        });
    task->customStr = name;
    task->type = LoadAssetType::Texture;
    ctx->LoaderManager->LoadFromStreaming(task);
}

Transform* LanuchImageLoader::FindTarget(const std::string& name) const {
    // Null when the context, its canvas or the node is missing. SetSprite accepts that and does
    // nothing.
    const auto ctx = mContext.lock();
    return ctx && ctx->BaseCanvas ? ctx->BaseCanvas->Node().Find(name) : nullptr;
}

Transform* LanuchImageLoader::CopyFirstModel(const std::string& name) const {
    // Every copy depends on the first model being in the scene. It joins the same parent and takes
    // over the first one's active state and position, while its scale is reset to 1.
    const Transform* first = FindTarget(ModelName(1));
    if (!first)
        return nullptr;
    const auto copy = Utils::Instantiate(name, first->Owner(), &first->Parent()->Owner(), false);
    copy->SetActive(first->Owner().ActiveSelf());
    copy->Node().LocalScale = Engine::Vector3(1);
    copy->Node().SetPosition(first->Position());
    return &copy->Node();
}

void LanuchImageLoader::Complete() {
    // The exchange clears the member, so the callback is handed to the timer only once. Going
    // through the timer also keeps it from running inside a load handler.
    TimerManager::GetInstance()->AddTimerTask(TimerManager::kTickMs, std::exchange(mCompletedEvent, nullptr));
}

void LanuchImageLoader::SetSprite(const Transform* target, Texture2D* picture, bool native) {
    auto* image = target ? target->Owner().GetComponent<Engine::Image>() : nullptr;
    if (!image)
        return;
    // No picture clears the image, whereas a node without an image component is left alone above.
    if (!picture)
        return image->SetSprite(nullptr);
    image->SetSprite(Engine::Sprite::Create(*picture, Engine::Rect(0, 0, picture->Width(), picture->Height()),
                                            Engine::Vector2(0.5f), 1));
    // Has to follow SetSprite, because both calls work on the sprite now in the image.
    if (native) {
        image->CurrentSprite()->SetName(picture->Name());
        image->SetNativeSize();
    }
}

void LanuchImageLoader::calculateLoadingBg(Transform& background, int width, int height) {
    // The sizes are static and outlast the loader. From the initial 1660 by 720, a call with 0 and
    // 800 gives 1660 by 800.
    if (width != 0)
        loadingBgTextureWidth = width;
    if (height != 0)
        loadingBgTextureHeight = height;
    Engine::RectTransform& node = background.Owner().EnsureRectNode();
    node.SizeDelta = Engine::Vector2(loadingBgTextureWidth, loadingBgTextureHeight);
    // The scale is computed from the size assigned just above, so the two lines cannot be swapped.
    node.LocalScale = Engine::Vector3(BackgroundScale(node.SizeDelta));
}

}  // namespace Game
