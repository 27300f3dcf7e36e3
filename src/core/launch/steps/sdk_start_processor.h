#pragma once

#include "core/launch/base_processor.h"

namespace Game {

// Starts the publisher's SDK. In quick mode it gives the SDK 100 ms and then lets the launch go on, leaving
// a deferred copy that the SDK's late answer removes. In wait mode it starts the SDK again at a fixed period
// until it is up, and leaves a fail copy when the network is gone or its long time-out runs out.
class SdkStartProcessor : public Clonable<SdkStartProcessor> {
public:
    using Clonable::Clonable;

    // Stops starting the SDK again.
    void StopInitSdkTask();

protected:
    void DealImpl() override;
    void FireImpl() override;
    void ResetImpl() override { StopInitSdkTask(); }

private:
    // Ends the step when the network is gone or the SDK is up, and tells whether it did.
    bool EndUnlessStartIsDue();
    void StartSdk();
    void ScheduleRestart();
    void ResetToInitSdk();
    void OnSdkInitTimeout();
    void OnSdkTimeoutForWeb();

    int mTempTimeout = 0;  // seconds; in a fail copy, in place of the SDK's own
    std::weak_ptr<TimerTask> mInitSdkTask;
};

}  // namespace Game
