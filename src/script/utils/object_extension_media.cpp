#include "script/utils/object_extension_media.h"

#include "core/base/log.h"
#include "engine/web/asset_download.h"
#include "net/http/request_tools.h"

namespace Game::ObjectExtension {
namespace {

using Engine::Ref;
using Engine::Vector3;

WebRequestPtr MakeRequest(const std::string& url, int aType) {
    switch (static_cast<RequestKind>(aType)) {
    case RequestKind::Texture:
        return Engine::TextureDownload::Get(url);
    case RequestKind::Archive:
        return Engine::ArchiveDownload::Get(url);
    case RequestKind::Audio:
        return Engine::AudioDownload::Get(url);
    default:
        return Engine::WebRequest::Get(url);
    }
}

Ref<Engine::Object> DecodedObject(const Engine::WebRequest& request) {
    if (Ref<Engine::Object> texture = Engine::TextureDownload::Of(request))
        return texture;
    if (Ref<Engine::Object> bundle = Engine::ArchiveDownload::Of(request))
        return bundle;
    return Engine::AudioDownload::Of(request);
}

void Finish(const WebRequestPtr& request, const RequestSuccessHandler& sucCallback,
            const RequestFailHandler& failCallback) {
    if (CheckError(request)) {
        if (failCallback)
            failCallback(request, request->Error());
    } else if (sucCallback) {
        const auto& download = request->Download;
        sucCallback(request, download ? download->Data() : Support::Bytes(), download ? download->Text() : "",
                    download ? DecodedObject(*request) : nullptr);
    }
}

}  // namespace

void RequestUrl(const std::string& url, RequestSuccessHandler sucCallback, RequestFailHandler failCallback,
                int timeout, int aType) {
    if (url.empty())
        return;
    const WebRequestPtr request = MakeRequest(url, aType);
    RequestTools::ApplyCertificateRule(*request);
    request->Timeout = timeout;
    SendWebRequestAsync(request,
                        [sucCallback = std::move(sucCallback), failCallback = std::move(failCallback)](
                            const std::shared_ptr<Engine::WebOperation>& operation) {
                            const WebRequestPtr finished = operation ? operation->Request : nullptr;
                            if (!finished)
                                return;
                            // Released whichever way it ended, also when a callback fails.
                            const Support::ScopeExit release([&] { DisposeAll(finished); });
                            Finish(finished, sucCallback, failCallback);
                        });
}

Ref<Engine::Texture2D> CreateTexture2D(const std::optional<Support::Bytes>& byteArr, bool markNonReadable) {
    if (!byteArr)
        return nullptr;
    try {
        Ref<Engine::Texture2D> texture = Engine::Create<Engine::Texture2D>(1, 1);
        if (!texture->LoadImage(*byteArr, markNonReadable))
            Log::Info("CreateTexture2D, LoadImage false");
        return texture;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return nullptr;
    }
}

Ref<Engine::Sprite> CreateSprite(const std::optional<Support::Bytes>& byteArr, Engine::Vector2 pivot,
                                 float pixelsPerUnit, bool markNonReadable) {
    const Ref<Engine::Texture2D> texture = CreateTexture2D(byteArr, markNonReadable);
    if (!texture)
        return nullptr;
    try {
        const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()),
                                 static_cast<float>(texture->Height())};
        return Engine::Sprite::Create(*texture, whole, pivot, pixelsPerUnit);
    } catch (const std::exception& error) {
        Log::Exception(error);
        return nullptr;
    }
}

std::optional<Vector3> WorldPosToWorldPos(const Ref<Engine::Camera>& sceneCam, Vector3 worldPos,
                                          const Ref<Engine::Camera>& uiCam) {
    if (!sceneCam || !uiCam)
        return std::nullopt;
    return uiCam->ViewportToWorldPoint(sceneCam->WorldToViewportPoint(worldPos));
}

std::optional<Vector3> WorldPosToWorldPos(const Ref<Engine::Camera>& sceneCam,
                                          const Ref<Engine::Transform>& target,
                                          const Ref<Engine::Camera>& uiCam) {
    if (!target)
        return std::nullopt;
    return WorldPosToWorldPos(sceneCam, target->Position(), uiCam);
}

std::optional<Vector3> WorldPosToRectTransform(const Ref<Engine::Camera>& sceneCam, Vector3 worldPos,
                                               const Ref<Engine::Camera>& uiCam,
                                               const Ref<Engine::RectTransform>& transform) {
    const auto world = WorldPosToWorldPos(sceneCam, worldPos, uiCam);
    if (!world || !transform)
        return std::nullopt;
    return transform->InverseTransformPoint(*world);
}

std::optional<Vector3> WorldPosToRectTransform(const Ref<Engine::Camera>& sceneCam,
                                               const Ref<Engine::Transform>& target,
                                               const Ref<Engine::Camera>& uiCam,
                                               const Ref<Engine::RectTransform>& transform) {
    if (!target)
        return std::nullopt;
    return WorldPosToRectTransform(sceneCam, target->Position(), uiCam, transform);
}

}  // namespace Game::ObjectExtension
