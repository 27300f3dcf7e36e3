#pragma once

#include "core/launch/steps/remote_settings_processor.h"

namespace Game {

// Fetches and applies the remote settings document, unless the base setting switches that off.
class CheckRemotePhpProcessor : public Clonable<CheckRemotePhpProcessor, RemoteSettingsProcessor> {
public:
    explicit CheckRemotePhpProcessor(GameContext& context) : Clonable(context) {}

protected:
    void DealImpl() override;
    void FireImpl() override;
    void OnAnswer() override;
    void OnDocument(const Support::Json& document) override;
};

}  // namespace Game
