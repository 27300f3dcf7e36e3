#pragma once

#include <memory>
#include <thread>

#include "core/launch/steps/remote_settings_processor.h"

namespace Game {

class IHttpRangeRequest;

// Looks for a newer application in the remote settings document, which it fetches again if it may be stale.
// When there is one it asks the player to update: on Android by downloading the installer and handing it to
// the host, on iOS by opening the store. The launch waits behind the question.
class CheckRemoteGameProcessor : public Clonable<CheckRemoteGameProcessor, RemoteSettingsProcessor> {
public:
    explicit CheckRemoteGameProcessor(GameContext& context) : Clonable(context) {}
    ~CheckRemoteGameProcessor() override;

    // An empty text is 0; otherwise the digits of a dotted version run together, 0 when they are no int32.
    static int GetVersionNum(const std::string& version);

protected:
    void DealImpl() override;
    void OnAnswer() override;
    void OnDocument(const Support::Json& document) override;

private:
    void CheckDownloadGame(const Support::Json& document);
    void AskToUpdate(const std::string& appUrl, const std::string& gameName, const std::string& size,
                     const std::string& gameVersion);
    void DownloadGame(const std::string& url, const std::string& gameVersion);
    void OnGameDownloaded(bool succeeded, const std::string& message);
    void AnimateDownload();

    std::string mGamePath;  // where the installer goes
    bool mTimerStart = false;
    int mPointTxtCount = 0;
    std::shared_ptr<IHttpRangeRequest> mGameRequest;
    std::jthread mGameThread;
};

}  // namespace Game
