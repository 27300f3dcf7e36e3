/*
 * Holds the part of a bridge that does not depend on the platform: it makes the SDK handler on
 * demand and passes life cycle events and messages on to it. Each such call asks through Offering
 * whether the handler has the matching capability and does nothing if not.
 */
#include "sdk/bridge/base_sdk_mono.h"

#include "binding/value.h"
#include "core/base/log.h"
#include "core/utils/utils_host.h"
#include "engine/platform/host_bridge.h"
#include "sdk/sdk_tools.h"
#include "support/json.h"

namespace Game {

std::shared_ptr<BaseSdkHandler> BaseSdkMono::GetSdkHandler() {
    // A null from CreateSdkHandler is not remembered, so a bridge without a handler asks again on
    // each call.
    if (!mSdkHandler)
        mSdkHandler = CreateSdkHandler();
    return mSdkHandler;
}

void BaseSdkMono::Awake() {
    Log::Info("{} >>> Start", GetSdkName());
}

void BaseSdkMono::StartSdk() {
    Log::Info("{} >>> StartSdk", GetSdkName());
    // A failing host call is only logged, so the handler's OnStart below runs all the same.
    try {
        if (Engine::HostBridge::IsAvailable())
            Utils::SdkCallFunc("UnityStart", "");
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    if (const auto handler = Offering<ISdkHandlerLifeCycle>())
        handler->OnStart();
}

void BaseSdkMono::Dispose() {
    if (const auto handler = Offering<ISdkHandlerLifeCycle>())
        handler->OnDispose();
}

void BaseSdkMono::OnApplicationPause(bool paused) {
    if (const auto handler = Offering<ISdkHandlerLifeCycle>())
        paused ? handler->OnPause() : handler->OnResume();
}

void BaseSdkMono::SetLogState(bool state) {
    if (mSdkHandler)
        mSdkHandler->LogState = state;
}

void BaseSdkMono::MessageFromSDK(const std::string& result) {
    if (const auto handler = MessageHandler())
        handler->MessageFromSDK(result);
}

void BaseSdkMono::SetSdkCallback(const std::string& funcName,
                                 std::function<void(const Binding::Table&)> callback) {
    const auto handler = MessageHandler();
    if (!handler)
        return;
    // The text "ok" becomes the array ["ok"] and then a table with "ok" at index 1. An empty
    // callback is skipped, since calling an empty std::function throws.
    handler->SetSdkCallback(funcName, [callback = std::move(callback)](const std::string& text) {
        if (callback)
            callback(SdkTools::ToLuaTable(Support::Json::array({text})));
    });
}

void BaseSdkMono::SetMsgHandleFunc(const std::string& msgName, StringAction callback) {
    if (const auto handler = MessageHandler())
        handler->SetMsgHandleFunc(msgName, std::move(callback));
}

void BaseSdkMono::LogMiss(std::string_view capability) const {
    if (IsShowLog)
        Log::Info("{}, The sdkHandler is not sub of type: {}", GetSdkName(), capability);
}

}  // namespace Game
