#pragma once

#include <optional>

#include "engine/assets/texture.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace Game {

class GameContext;

// The scripts' way to the cloud object storage, whose client lives in the host and answers to
// "COSClientProxy". Set the fields and call InitClientConfig before anything else.
class COSClientUtil : public Engine::Behaviour {
    ENGINE_OBJECT(COSClientUtil, Engine::Behaviour);

    using Text = std::optional<std::string>;
    using Callback = std::function<void(bool success, const std::string& path, const std::string& result)>;

    // The account comes from the package settings under "storage".
    COSClientUtil();
    // Each call adds one more component to the proxy.
    static Engine::Ref<COSClientUtil> Init(const Engine::Ref<Engine::GameObject>& parent);

    std::string appid;
    std::string region = "ap-guangzhou";
    std::string pic_region;
    std::string bucket = "test";
    std::string SecretId;
    std::string SecretKey;
    std::string url;  // of a credential service; when set, it takes the place of the key pair

    void InitClientConfig();
    void SetCallBack(Callback downCallBack, Callback upCallBack);

    // These two block, and give the host's text or that of their failure.
    Text UploadFile(const std::string& key, const std::string& srcPath);
    Text DownloadFile(const std::string& key, const std::string& localDir, const std::string& localFileName);
    // Despite their names these two return at once: the outcome goes to the callbacks.
    void UploadFileSync(const std::string& key, const std::string& srcPath);
    void DownloadFileSync(const std::string& key, const std::string& localDir,
                          const std::string& localFileName);
    // These two throw when the host fails. An empty listing is one empty text.
    std::vector<std::string> GetFileList(const std::string& prefix);
    Text DeleteFile(const std::string& key);

    // Loads the picture from `srcPath` when that file exists, else from the picture service.
    void DownloadImageView(const std::string& srcPath, const std::string& key, const std::string& sign,
                           std::function<void(Engine::Ref<Engine::Texture2D>)> callback);
    std::string GetImageRemotePath(const std::string& key, const std::string& sign = "") const;

    // Any thread when `isFromMainThread` is false: the callback then runs in the next frame.
    void ExecuteUploadCallback(bool isSuc, const std::string& srcPath, const std::string& result,
                               bool isFromMainThread);
    void ExecuteDownCallback(bool isSuc, const std::string& localFileName, const std::string& result,
                             bool isFromMainThread);

    // The host's message: kind, outcome, path and result, joined by "$".
    void SyncOperaResult(const std::string& message);
    bool OnMessage(std::string_view method, const std::string& text) override;

private:
    struct Callbacks {
        Callback down;
        Callback up;
    };

    const Engine::HostObject& Service() const;
    void Execute(Callback Callbacks::*which, std::string_view actionName, bool isSuc, const std::string& path,
                 const std::string& result, bool isFromMainThread);

    // Shared, so that a queued result can tell whether this component is still there.
    const std::shared_ptr<Callbacks> mCallbacks = std::make_shared<Callbacks>();
    const std::weak_ptr<GameContext> mContext;
    std::optional<Engine::HostObject> mCosService;
};

}  // namespace Game
