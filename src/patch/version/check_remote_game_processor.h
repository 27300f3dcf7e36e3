#pragma once

#include "core/launch/steps/remote_settings_processor.h"

namespace Game {

// Looks for a newer application in the remote settings document, which it fetches again if it may be stale.
class CheckRemoteGameProcessor : public Clonable<CheckRemoteGameProcessor, RemoteSettingsProcessor> {
public:
    explicit CheckRemoteGameProcessor(GameContext& context) : Clonable(context) {}

protected:
    void DealImpl() override;
    void OnAnswer() override;
    void OnDocument(const Support::Json& document) override;

private:
    void CheckDownloadGame(const Support::Json& document);
};

}  // namespace Game
