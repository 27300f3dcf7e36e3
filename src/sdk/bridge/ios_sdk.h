#pragma once

#include "sdk/bridge/base_sdk_mono.h"

namespace Game {

// The iOS twin of AndroidSdk. Nothing in this client makes it, and it has no handler: every operation
// misses. An iOS port supplies one in CreateSdkHandler.
class IosSdk : public BaseSdkMono {
    ENGINE_OBJECT(IosSdk, BaseSdkMono);

    // The publisher's, else the fusion SDK's.
    void ShowAccountCenter();
    void StatisticsInfo(const Binding::Table& info);

protected:
    std::shared_ptr<BaseSdkHandler> CreateSdkHandler() override { return nullptr; }
    std::shared_ptr<ISdkHandlerMessage> MessageHandler() override;

private:
    void LogMissOfBothSdks() const;
};

}  // namespace Game
