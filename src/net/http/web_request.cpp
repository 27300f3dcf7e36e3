#include "net/http/web_request.h"

#include "core/base/timer_manager.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "net/http/base_web_handler.h"
#include "net/http/object_extension_web.h"
#include "net/http/request_tools.h"
#include "support/error.h"

namespace Game {
namespace {

constexpr float kOfflineWaitSeconds = 1;

// Goes from try to try through completion events and timer tasks.
class WebHandlerForEvent final : public BaseWebHandler {
public:
    using BaseWebHandler::BaseWebHandler;

    void Download() override {
        DoDownload();
        Continue();
    }

private:
    void Continue() {
        if (!NextTry())
            return EndRun();
        auto afterTry = [this, self = shared_from_this()](const auto&...) {
            if (Context().IsDisposed())
                return;
            EndTry();
            Continue();
        };
        if (const auto request = DoDownloadImpl())
            ObjectExtension::SendWebRequestAsync(request, afterTry);
        else
            TimerManager::GetInstance()->AddTimerTask(kOfflineWaitSeconds * 1000, afterTry);
    }
};

// Takes the same steps as a routine of the context's file loader.
class WebHandlerForRoutine final : public BaseWebHandler {
public:
    using BaseWebHandler::BaseWebHandler;

    void Download() override {
        mRoutine.Stop();
        mRoutine = Context().LoaderManager->StartRoutine(Run(shared_from_this()));
    }

private:
    Engine::Routine Run(std::shared_ptr<BaseWebHandler> /*keptAlive*/) {
        DoDownload();
        while (NextTry()) {
            if (const auto request = DoDownloadImpl())
                co_await request->Send();
            else
                co_await RequestTools::GetWaitSecond(kOfflineWaitSeconds);
            if (Context().IsDisposed())
                co_return;
            EndTry();
        }
        EndRun();
    }

    Engine::RoutineHandle mRoutine;
};

}  // namespace

WebRequest::WebRequest(std::shared_ptr<WebRequestInfo> requestInfo, VersionAssetPtr asset)
    : mRequestInfo(std::move(requestInfo)), mAsset(std::move(asset)) {
    if (!mRequestInfo)
        throw Support::NullError("A WebRequest needs its WebRequestInfo");
}

WebRequest::WebRequest(WebRequestInfo requestInfo)
    : mRequestInfo(std::make_shared<WebRequestInfo>(std::move(requestInfo))),
      mAsset(std::make_shared<VersionAsset>(mRequestInfo->path, "", "", "")) {}

void WebRequest::Download() const {
    // Before activation there is no loader to run a routine on.
    if (RequestTools::UseEventMode || !GameContext::GetInstance().LoaderManager)
        std::make_shared<WebHandlerForEvent>(mRequestInfo, mAsset)->Download();
    else
        std::make_shared<WebHandlerForRoutine>(mRequestInfo, mAsset)->Download();
}

}  // namespace Game
