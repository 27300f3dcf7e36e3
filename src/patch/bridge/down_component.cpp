#include "patch/bridge/down_component.h"

#include "patch/bridge/patch_down_manager.h"
#include "patch/bridge/subpackage_down_manager.h"

namespace Game {

bool DownComponent::OnMessage(std::string_view method, const std::string& text) {
    using Notice = BaseDownManager::Notice;
    struct Message {
        std::string_view method;
        BaseDownManager& receiver;
        Notice notice;
    };
    static const Message kMessages[] = {
        {"DownloadPatchSucc", BasePatchDownManager::GetInstance(), Notice::Success},
        {"DownloadPatchFail", BasePatchDownManager::GetInstance(), Notice::Failure},
        {"DownloadPatchEnd", BasePatchDownManager::GetInstance(), Notice::End},
        {"DownloadSubpackageSucc", BaseSubpackageDownManager::GetInstance(), Notice::Success},
        {"DownloadSubpackageFail", BaseSubpackageDownManager::GetInstance(), Notice::Failure},
        {"DownloadSubpackageEnd", BaseSubpackageDownManager::GetInstance(), Notice::End},
    };
    for (const Message& message : kMessages) {
        if (message.method == method) {
            message.receiver.DownloadNotice(text, message.notice);
            return true;
        }
    }
    return false;
}

}  // namespace Game
