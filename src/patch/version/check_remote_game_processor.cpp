#include "patch/version/check_remote_game_processor.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "support/json.h"

namespace Game {

void CheckRemoteGameProcessor::DealImpl() {
    if (!ctx().CheckGame)
        Fire();
    else if (const auto document = ctx().PhpJsonData; document && !ctx().NeedGetPhpAgain)
        CheckDownloadGame(*document);
    else if (!ctx().CheckNetworkRechable(true) || (IsSdkPending() && GetNeedWaitEnd()))
        LeaveFailCopy();
    else if (IsSdkPending())
        LeaveDeferredCopy();
    else
        Fetch(100);
}

void CheckRemoteGameProcessor::OnAnswer() {
    ctx().NeedGetPhpAgain = false;
}

void CheckRemoteGameProcessor::OnDocument(const Support::Json& document) {
    ctx().RemoveWebProcessor(*this);
    CheckDownloadGame(document);
}

void CheckRemoteGameProcessor::CheckDownloadGame(const Support::Json& document) {
    Log::Info("CheckDownloadGame, json: {}", Support::ToJsonText(document));
    Fire();
}

}  // namespace Game
