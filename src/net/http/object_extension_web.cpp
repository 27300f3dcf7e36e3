#include "net/http/object_extension_web.h"

#include "core/context/game_context.h"

namespace Game::ObjectExtension {

void SendWebRequestAsync(const WebRequestPtr& webRequest, WebCallback callback) {
    if (!webRequest)
        return;
    const auto operation = webRequest->Send();
    if (!callback)
        return;
    operation->OnCompleted([sender = GameContext::GetInstance().weak_from_this(),
                            finished = std::weak_ptr(operation), callback = std::move(callback)] {
        if (const auto ctx = sender.lock(); ctx && !ctx->IsDisposed())
            callback(finished.lock());
    });
}

bool CheckError(const WebRequestPtr& webRequest) {
    return !webRequest || (webRequest->IsDone() && webRequest->Result() != Engine::WebResult::Success);
}

void DisposeAll(const WebRequestPtr& webRequest) {
    if (!webRequest)
        return;
    if (webRequest->Download)
        webRequest->Download->Dispose();
    webRequest->Dispose();
}

}  // namespace Game::ObjectExtension
