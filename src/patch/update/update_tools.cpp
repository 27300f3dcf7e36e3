#include "patch/update/update_tools.h"

#include "core/base/timer_manager.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "net/http/web_request.h"
#include "support/text.h"

namespace Game {
namespace {

constexpr int kTimeoutSeconds = 60;
constexpr size_t kQuotedCharacters = 45;
constexpr float kQuestionDelayMs = 200;

}  // namespace

void FetchPatchFile(const PatchFileRequest& request, BodyCallback onLoaded, MessageCallback onFailed) {
    WebRequest({
                   .path = request.url,
                   .webSucceCallback = [onLoaded = std::move(onLoaded)](
                                           const auto& body, const auto&) { onLoaded(body->Data()); },
                   .webFailCallback = [onFailed = std::move(onFailed)](
                                          const auto&, const auto& error) { onFailed(error); },
                   .alertTxt = request.alertTxt,
                   .tryCount = request.tryCount,
                   .timeout = kTimeoutSeconds,
                   .args = request.url,
                   .isSkipCert = request.isSkipCert,
               })
        .Download();
}

void LoadPackagedFile(GameContext& context, const std::string& name, BodyCallback onLoaded,
                      MessageCallback onFailed) {
    auto completed = [onLoaded = std::move(onLoaded)](const LoadTaskPtr& task) {
        onLoaded(task->webRequest->Download->Data());
    };
    context.LoaderManager->LoadFromStreaming(
        std::make_shared<LoadTask>(name, std::move(completed), std::move(onFailed)));
}

std::string ShortMessage(const std::string& message) {
    return std::string(Support::FirstCharacters(message, kQuotedCharacters));
}

void AskRetryAfterFetch(GameContext& context, Support::Action retry) {
    context.ShowRemoteFail(std::move(retry), GameContext::Quit);
    context.GetLoadingPage().Show(CnRes::ERROR_1);
}

void AskRetryAfterFailure(GameContext& context, Support::Action retry) {
    TimerManager::GetInstance()->AddTimerTask(
        kQuestionDelayMs, [asking = context.shared_from_this(), retry = std::move(retry)] {
            if (!asking->IsDisposed())
                asking->ShowAlertWindow(CnRes::ERROR_3, "", retry, GameContext::Quit);
        });
}

}  // namespace Game
