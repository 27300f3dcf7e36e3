/*
 * Connects asset paths with downloads, the asset store and the loader manager. DownloadOne sends a
 * request for a file, and DownloadCompleted stores the body and registers it as a local asset.
 * GetRoot decides between the local and the packaged copy of an archive, and LoadFile uses that
 * choice. LoadFile and LoadFromStreaming wrap the caller's typed callback in one that takes a
 * LoadTask, then leave the work to the LoaderManager of the GameContext.
 */
#include "core/utils/utils_loading.h"

#include "asset/naming/asset_paths.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/web/asset_download.h"
#include "net/http/web_request.h"
#include "patch/store/asset_store.h"
#include "support/files.h"

namespace Game::Utils {
namespace {

// Both a failed request and an exception while storing the file end here.
void DownloadFailed(const std::string& reason) {
    Log::Error("下载指定文件失败:{}", reason);
}

// A request of a disposed context ends without its callbacks, so this is the context that asked.
void DownloadCompleted(const std::shared_ptr<Engine::DownloadHandler>& body,
                       const std::string& physicalPath) {
    const GameContext& ctx = GameContext::GetInstance();
    // The request carries only the path, so the entry is looked up again and the file is installed
    // by the manifest as it stands on completion.
    const VersionAssetPtr entry = ctx.GetVersionAsset(physicalPath);
    if (!entry) {
        Log::Error("DownloadCompleted, version文件内不存在资源的版本信息: {}", physicalPath);
        return;
    }
    try {
        AssetStore::StoreBytes(*entry, body->Data(), AssetStore::LocalPath(ctx.LocalResPath, *entry));
        // Must follow the store: if that throws, the file is not registered as a local asset.
        AssetPaths::AddLocalAsset(physicalPath, entry->md5);
    } catch (const std::exception& error) {
        DownloadFailed(error.what());
    }
}

// Calling an empty std::function throws, so optional callbacks go through this check.
template <class Callback, class... Args>
void CallIfSet(const Callback& callback, Args&&... args) {
    if (callback)
        callback(std::forward<Args>(args)...);
}

}  // namespace

void DownloadOne(const std::string& physicalPath, const std::string& url) {
    std::string address = url;
    // A given address is used unchanged, and the manifest is then first consulted on completion.
    // Without one, a path missing from the manifest ends here with a log line and no request.
    if (address.empty()) {
        const GameContext& ctx = GameContext::GetInstance();
        const VersionAssetPtr entry = ctx.GetVersionAsset(physicalPath);
        if (!entry) {
            Log::Error("DownloadOne, version文件内不存在资源的版本信息: {}", physicalPath);
            return;
        }
        // The second value is used twice: for version 12 and MD5 "ab" the address is the patch
        // path followed by "/12/ab?version=12".
        address = fmt::format("{0}/{1}/{2}?version={1}", ctx.PatchPath, entry->patchVersion, entry->md5);
    }
    // `args` is what DownloadCompleted receives as its `physicalPath`.
    WebRequest(
        {.path = address,
         .webSucceCallback = DownloadCompleted,
         .webFailCallback = [](const auto& /*asset*/, const std::string& error) { DownloadFailed(error); },
         .args = physicalPath})
        .Download();
}

std::string GetRoot(const std::string& path, AssetBundleLocationType* locationType,
                    std::optional<AssetBundleAssetType> abAssetType) {
    // Set first, so that both the editor's return and the local one report Local; only the
    // fall-through to the package changes it.
    if (locationType)
        *locationType = AssetBundleLocationType::Local;
    if (AssetPaths::Editor)
        return AssetPaths::EditorResPath;
    // The file is looked for under its real name, which depends on MD5 and asset type. A caller's
    // `abAssetType` takes precedence over the type derived from the path.
    const std::string localFile = AssetPaths::GetAssetRealPath(
        path, AssetPaths::GetAssetMd5(path),
        abAssetType.value_or(AssetBundleEnumHelper::GetAbAssetType(path)), AssetBundleLocationType::Local);
    if (Support::FileExists(AssetPaths::LocalResPath + "/" + localFile))
        return AssetPaths::LocalResPath;
    if (locationType)
        *locationType = AssetBundleLocationType::Streaming;
    // Returned without checking that the package holds the file, so a missing archive shows up
    // only when it is opened.
    return Engine::Runtime::Get().Options.StreamingFolder();
}

void LoadFile(const std::string& path, std::function<void(Engine::Ref<Engine::GameObject>)> callback,
              FailureCallback failCallback, Support::Action emptyCallback) {
    // Keeps its own copy of `failCallback`, because the original is moved into the task below. The
    // task's copy serves failures that the loader reports; this one serves an archive that
    // completes without having opened.
    const auto onOpened = [callback = std::move(callback), failCallback,
                           emptyCallback = std::move(emptyCallback)](const LoadTaskPtr& task) {
        if (!task->assetBundle) {
            CallIfSet(failCallback, "The AssetBundle is null");
            return;
        }
        const auto objects = task->assetBundle->LoadAllAssets();
        // Only the first object is handed over, however many the archive holds.
        if (objects.empty())
            CallIfSet(emptyCallback);
        else
            CallIfSet(callback, Engine::Cast<Engine::GameObject>(objects.front()));
    };
    GameContext::GetInstance().LoaderManager->LoadFromFile(
        std::make_shared<LoadTask>(GetRoot(path), path, onOpened, std::move(failCallback)));
}

void LoadFromStreaming(const std::string& path, std::function<void(Engine::Ref<Engine::Texture>)> callback,
                       FailureCallback failCallback) {
    const auto onLoaded = [callback = std::move(callback)](const LoadTaskPtr& task) {
        // The request is still attached to the task while this callback runs, and the loader
        // releases it afterwards, so the texture has to be fetched here.
        CallIfSet(callback, Engine::Cast<Engine::Texture>(Engine::TextureDownload::Of(*task->webRequest)));
    };
    const auto task = std::make_shared<LoadTask>(path, onLoaded, std::move(failCallback));
    // Must be set before the task is handed over: the loader picks a texture request by this type,
    // and the callback above reads the response as a texture.
    task->type = LoadAssetType::Texture;
    GameContext::GetInstance().LoaderManager->LoadFromStreaming(task);
}

Support::Bytes ImageConversionFunc(const std::optional<std::string>& funcName,
                                   const Engine::Texture& texture2D) {
    // A missing name equals no text and so selects JPEG.
    return funcName == "EncodeToPNG" ? Engine::EncodePng(texture2D.Pixels())
                                     : Engine::EncodeJpeg(texture2D.Pixels());
}

}  // namespace Game::Utils
