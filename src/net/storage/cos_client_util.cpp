/*
 * Passes storage requests from scripts to a client object in the Android host and brings the
 * outcomes back. InitClientConfig creates that client, and the transfers, listings and deletions
 * reach it through Service. Some transfers answer with a text directly; for the others the host
 * sends a message that OnMessage hands to SyncOperaResult, which picks the upload or download
 * callback. Pictures take another way: they go through the game's own loader and need no host
 * client.
 */
#include "net/storage/cos_client_util.h"

#include "asset/loader/asset_url.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "engine/runtime/package_settings.h"
#include "engine/web/asset_download.h"
#include "sdk/host_messages.h"
#include "support/error.h"
#include "support/files.h"
#include "support/text.h"

namespace Game {

using Engine::HostObject;
using Engine::PackageSettings;

COSClientUtil::COSClientUtil()
    : appid(PackageSettings::Text("storage/app_id")),
      pic_region(PackageSettings::Text("storage/picture_region")),
      SecretId(PackageSettings::Text("storage/secret_id")),
      SecretKey(PackageSettings::Text("storage/secret_key")),
      mContext(GameContext::GetInstance().weak_from_this()) {}

Engine::Ref<COSClientUtil> COSClientUtil::Init(const Engine::Ref<Engine::GameObject>& parent) {
    return &FindOrCreateProxy("COSClientProxy", parent).AddComponent<COSClientUtil>();
}

// The fields are read at this moment, so a later change of region, account or url needs another
// call. The bucket is different: it goes along with each request.
void COSClientUtil::InitClientConfig() {
    mCosService = HostObject{"com.tavorogame.morvane.TXCos"}.CallObject("getInstance");
    if (url.empty())
        mCosService->Call("InitConfig", {HostObject::Activity(), appid, region, SecretId, SecretKey});
    else
        mCosService->Call("InitConfigUrl", {HostObject::Activity(), appid, region, url});
}

// The upload and download methods catch this error and report it as their own failure; GetFileList
// and DeleteFile let it through.
const HostObject& COSClientUtil::Service() const {
    if (!mCosService)
        throw Support::NullError("InitClientConfig has not been called");
    return *mCosService;
}

// Replaces the contents of the shared pair and not the pair itself, so a result already queued
// goes to the callbacks set last.
void COSClientUtil::SetCallBack(Callback downCallBack, Callback upCallBack) {
    *mCallbacks = {std::move(downCallBack), std::move(upCallBack)};
}

// No exception leaves the call: a failure, a missing InitClientConfig included, comes back as
// text, so the caller has to tell it from the host's answer by its wording.
COSClientUtil::Text COSClientUtil::UploadFile(const std::string& key, const std::string& srcPath) {
    try {
        return Service().CallText("UploadFile", {bucket, key, srcPath});
    } catch (const std::exception& error) {
        return fmt::format("UploadFile failed, Exception: {}", error.what());
    }
}

COSClientUtil::Text COSClientUtil::DownloadFile(const std::string& key, const std::string& localDir,
                                                const std::string& localFileName) {
    try {
        return Service().CallText("DownloadFile", {bucket, key, localDir, localFileName});
    } catch (const std::exception& error) {
        return fmt::format("DownloadFile failed, Exception: {}", error.what());
    }
}

// If the request cannot be handed over, the upload callback runs before this call returns, on the
// caller's thread. A caller must therefore be ready for its callback at once.
void COSClientUtil::UploadFileSync(const std::string& key, const std::string& srcPath) {
    try {
        Service().Call("UploadFileSync", {bucket, key, srcPath});
    } catch (const std::exception& error) {
        ExecuteUploadCallback(false, srcPath, fmt::format("Exception, Message: {}", error.what()), true);
    }
}

// As in UploadFileSync, a failed start calls back before the return. The path given to the
// callback is then the file name alone, without `localDir`.
void COSClientUtil::DownloadFileSync(const std::string& key, const std::string& localDir,
                                     const std::string& localFileName) {
    try {
        Service().Call("DownloadFileSync", {bucket, key, localDir, localFileName});
    } catch (const std::exception& error) {
        ExecuteDownCallback(false, localFileName,
                            fmt::format("DownloadFileSync failed, Exception: {}", error.what()), true);
    }
}

std::vector<std::string> COSClientUtil::GetFileList(const std::string& prefix) {
    // The host joins the names with "$": "a$b" gives "a" and "b". No answer is treated like an
    // empty one.
    return Support::Split(Service().CallText("GetFileList", {bucket, prefix}).value_or(""), "$");
}

COSClientUtil::Text COSClientUtil::DeleteFile(const std::string& key) {
    return Service().CallText("DeleteFile", {bucket, key});
}

// The callback runs only when the load succeeds; a failure is just logged, so a caller waiting for
// the picture hears nothing of it.
void COSClientUtil::DownloadImageView(const std::string& srcPath, const std::string& key,
                                      const std::string& sign,
                                      std::function<void(Engine::Ref<Engine::Texture2D>)> callback) {
    const auto task = std::make_shared<LoadTask>(
        Support::FileExists(srcPath) ? AssetUrl::ParseAssetUrl(srcPath) : GetImageRemotePath(key, sign), "",
        [callback = std::move(callback)](const LoadTaskPtr& done) {
            if (callback)
                callback(Engine::TextureDownload::Of(*done->webRequest));
        },
        [](const std::string& message) { Log::Error(message); });
    // These fields must be set before LoadFile gets the task. The local file goes through the
    // loader as a URL as well, so both sources share one path.
    task->fromUrl = true;
    task->type = LoadAssetType::Texture;
    task->secret = sign;
    GameContext::GetInstance().LoaderManager->LoadFile(task);
}

// The host name is the bucket and the account joined by "-", then the picture region and the
// domain from the settings. The key follows a slash added here, so it should not begin with one.
// Key and sign are inserted unescaped, and an empty sign leaves out the "?" too.
std::string COSClientUtil::GetImageRemotePath(const std::string& key, const std::string& sign) const {
    return fmt::format("http://{}-{}.{}.{}/{}{}{}", bucket, appid, pic_region,
                       PackageSettings::Text("storage/picture_domain"), key, sign.empty() ? "" : "?", sign);
}

void COSClientUtil::ExecuteUploadCallback(bool isSuc, const std::string& srcPath, const std::string& result,
                                          bool isFromMainThread) {
    Execute(&Callbacks::up, "CosExecuteUploadCallback", isSuc, srcPath, result, isFromMainThread);
}

void COSClientUtil::ExecuteDownCallback(bool isSuc, const std::string& localFileName,
                                        const std::string& result, bool isFromMainThread) {
    Execute(&Callbacks::down, "CosExecuteDownCallback", isSuc, localFileName, result, isFromMainThread);
}

// `which` selects the member of the pair, so uploads and downloads share the rules for threads and
// lifetime. If the context is gone, a result from another thread is dropped.
void COSClientUtil::Execute(Callback Callbacks::*which, std::string_view actionName, bool isSuc,
                            const std::string& path, const std::string& result, bool isFromMainThread) {
    // Holds copies of the texts and a weak pointer, but not the component itself, so it may run
    // after the component is destroyed and then does nothing.
    const auto run = [=, weak = std::weak_ptr(mCallbacks)] {
        const auto callbacks = weak.lock();
        // The callback is copied before the call, so it may call SetCallBack without destroying
        // the function that is running.
        if (const Callback callback = callbacks ? *callbacks.*which : nullptr)
            callback(isSuc, path, result);
    };
    // The context drops an action whose name is pending, so each result has a name of its own.
    if (isFromMainThread)
        run();
    else if (const auto context = mContext.lock())
        context->AddNumberedDoAction(actionName, run);
}

// "download$true$a.png$ok" calls the download callback with true, "a.png" and "ok". Fewer than
// four pieces are ignored, and so is an unknown kind. Any outcome other than exactly "true" counts
// as a failure.
void COSClientUtil::SyncOperaResult(const std::string& message) {
    const std::vector<std::string> pieces = Support::Split(message, "$");
    if (pieces.size() < 4)
        return;
    if (pieces[0] == "download")
        ExecuteDownCallback(pieces[1] == "true", pieces[2], pieces[3], true);
    else if (pieces[0] == "upload")
        ExecuteUploadCallback(pieces[1] == "true", pieces[2], pieces[3], true);
}

// The result tells whether the method name is known here. "MessageFromCOS" is accepted without any
// action, and "SyncOperaResult" gives true even when its text is ignored.
bool COSClientUtil::OnMessage(std::string_view method, const std::string& text) {
    if (method != "SyncOperaResult")
        return method == "MessageFromCOS";
    SyncOperaResult(text);
    return true;
}

}  // namespace Game
