#pragma once

#include <memory>
#include <string>
#include <thread>

#include "sdk/handlers/capabilities.h"
#include "sdk/sdk_region_type.h"
#include "support/event.h"

namespace Binding {
class State;
}  // namespace Binding

namespace Game {

struct TimerTask;

// Speaks to one platform SDK for the bridge component; see capabilities.h. Main thread only.
class BaseSdkHandler : public std::enable_shared_from_this<BaseSdkHandler> {
public:
    // In seconds: how long the launch waits for the SDK, and how often it starts it again meanwhile.
    struct InitTime {
        int timeout;
        int releaseTime;
    };
    static constexpr InitTime GetInitTime() { return {99999, 15}; }
    static constexpr int GetInitTimeout() { return GetInitTime().timeout; }

    static std::shared_ptr<BaseSdkHandler> Create(SdkHandlerType type);
    virtual ~BaseSdkHandler() = default;

    // The thread of the first call: the main thread, since the handler starts there.
    virtual std::thread::id GetMainThreadId();
    // Whether the caller runs on the recorded thread; false before one is recorded.
    bool IsMainThread() const;

    // Through the SDK manager to the scripts; nothing without a manager.
    static void SendMessageToLua(const std::string& funcName, const std::string& jsonStr);
    // The scripts' VM; null when none is open.
    static std::shared_ptr<Binding::State> GetLuaState();

    // Whether the handler has an init state, and that is None.
    virtual bool CheckCanInit();

    // Gives up on a start after `releaseTime` seconds, at least 10, or the usual period when it is not
    // positive: the init state returns to None and `callback` runs.
    virtual void StartReleaseInitTask(int releaseTime, Support::Action callback);
    virtual void StopReleaseInitTask();

    // Switches the handler's own log lines.
    bool LogState = true;

protected:
    virtual void OnReleaseInitTaskTimeout();
    void LogMsg(std::string_view msg) const;

private:
    std::thread::id mMainThreadId;  // none until recorded
    std::shared_ptr<TimerTask> mReleaseInitTask;
};

// These three offer no capability, so an SDK start with them never completes.
class VqSdkHandlerForIOS : public BaseSdkHandler {};
class TvRhSdkHandlerForAndroid : public BaseSdkHandler {};
class TvRhSdkHandlerForIOS : public BaseSdkHandler {};

}  // namespace Game
