#include "core/launch/steps/check_remote_php_processor.h"

#include "core/context/game_context.h"
#include "net/funnel/web_logger.h"

namespace Game {

void CheckRemotePhpProcessor::DealImpl() {
    if (!ctx().CheckGame || (ctx().PhpJsonData && !ctx().NeedGetPhpAgain)) {
        Fire();
    } else if (!ctx().CheckNetworkRechable(true) || (IsSdkPending() && GetNeedWaitEnd())) {
        LeaveFailCopy();
    } else {
        // The request names the channel, which the SDK may yet change.
        ctx().NeedGetPhpAgain |= IsSdkPending();
        Fetch(2000);
    }
}

void CheckRemotePhpProcessor::OnAnswer() {
    ctx().NeedGetPhpAgain = true;
}

void CheckRemotePhpProcessor::OnDocument(const Support::Json& /*document*/) {
    ctx().RemoveWebProcessor(*this);
    Fire();
}

void CheckRemotePhpProcessor::FireImpl() {
    WebLogger::Instance().CheckSendLog(WebLogger::LogType::new_device);
    WebLogger::Instance().CheckSendLog(WebLogger::LogType::new_sdk_init);
}

}  // namespace Game
