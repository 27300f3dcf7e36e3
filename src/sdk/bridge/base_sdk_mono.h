#pragma once

#include "engine/scene/behaviour.h"
#include "sdk/handlers/base_sdk_handler.h"

namespace Game {

// A bridge component: it owns the SDK handler, receives the host's messages, and is the scripts' SDK
// object. Its forwarding operations are tables in bindings/bind_bridges.cpp, all built on Forward.
class BaseSdkMono : public Engine::Behaviour {
    ENGINE_OBJECT(BaseSdkMono, Engine::Behaviour);

    // Whether an operation that the handler does not offer is logged.
    bool IsShowLog = false;

    // Made on first use; null when the bridge has none.
    std::shared_ptr<BaseSdkHandler> GetSdkHandler();
    std::string_view GetSdkName() const { return Type().Name; }

    void StartSdk();
    void Dispose();

    // These three do not make the handler: without one they answer false and do nothing.
    bool CheckCanInit() const { return mSdkHandler && mSdkHandler->CheckCanInit(); }
    bool LogState() const { return mSdkHandler && mSdkHandler->LogState; }
    void SetLogState(bool state);

    // Passes a call on to the handler if it offers the capability; else gives the default of the result.
    template <class Capability, class Result, class Declarer, class... Params, class... Args>
    Result Forward(Result (Declarer::*operation)(Params...), Args&&... args) {
        if (const auto handler = Offering<Capability>())
            return (*handler.*operation)(std::forward<Args>(args)...);
        LogMiss(Capability::kFullName);
        return Result();
    }

    void MessageFromSDK(const std::string& result);
    // The table holds the handler's text at index 1.
    void SetSdkCallback(const std::string& funcName, std::function<void(const Binding::Table&)> callback);
    void SetMsgHandleFunc(const std::string& msgName, StringAction callback);

protected:
    virtual std::shared_ptr<BaseSdkHandler> CreateSdkHandler() = 0;
    // The handler as the taker of the three operations above; null when it is none.
    virtual std::shared_ptr<ISdkHandlerMessage> MessageHandler() { return Offering<ISdkHandlerMessage>(); }

    template <class Capability>
    std::shared_ptr<Capability> Offering() {
        return std::dynamic_pointer_cast<Capability>(GetSdkHandler());
    }
    void LogMiss(std::string_view capability) const;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    std::shared_ptr<BaseSdkHandler> mSdkHandler;
};

}  // namespace Game
