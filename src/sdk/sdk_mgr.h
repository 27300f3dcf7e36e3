#pragma once

#include <map>
#include <memory>

#include "engine/scene/object.h"
#include "sdk/login_result.h"
#include "sdk/sdk_region_type.h"
#include "support/event.h"

namespace Game {

class AndroidSdk;

// The way to the platform SDK for the launch, the other subsystems and the scripts. It owns the scene
// object "SdkGameObject", to which the host sends the SDK's messages. Main thread only.
//
// Before the first InitSdk there is no bridge: queries answer false or none, and requests do nothing.
class SdkMgr : public std::enable_shared_from_this<SdkMgr> {
public:
    static std::shared_ptr<SdkMgr> CreateInstance();
    // Null before CreateInstance and after Dispose.
    static std::shared_ptr<SdkMgr> GetInstance();
    // China until the build settings have been read.
    static SdkRegionType SdkRegion();
    static void ExtEventFuncByType(const std::string& eventType);
    // This client keeps no analytics of its own.
    static void BALogEvent(const std::string& /*eventName*/, const std::string& /*trigger*/,
                           int /*resultCode*/, const std::map<std::string, std::string>& /*paramDict*/) {}

    // Starts the SDK, again on every call. `callback` replaces a pending one and runs at most once.
    void InitSdk(Support::Action callback);
    bool GetIsInit();
    bool CheckCanInit(bool force);
    void Dispose();
    Engine::Ref<AndroidSdk> AndroidBridge() const { return mAndroidBridge; }

    // Without a callback the login goes to the script method SdkManager.Instance:OnLoginOnFinish.
    void ShowLoginView(Support::Action callback, bool isReLogin);
    // Never null.
    std::shared_ptr<LoginResult> GetLoginResult() const { return mLoginResult; }
    // Null stores an empty result.
    void SetLoginResult(std::shared_ptr<LoginResult> result);

    std::optional<std::string> GetLanguage();
    void SetLanguage(const std::string& lang);
    void LoadLanguageCode(StringAction callback);
    std::optional<std::string> GetDevicesStr();
    std::optional<std::string> GetDeviceId() const { return std::nullopt; }
    bool IsReview() const { return false; }

    // From the context: its launch chain has completed; its scripts are set up.
    void OnContextComplete();
    void OnContextInitSucc() {}

    // From the handler.
    void OnInitComplete(const std::string& jsonStr);
    void OnLoginComplete(std::shared_ptr<LoginResult> result);
    void SendMessageToLua(const std::string& funcName, const std::string& jsonStr);

private:
    Engine::Ref<AndroidSdk> mAndroidBridge;
    Support::Action mInitCallback;
    Support::Action mLoginCallback;
    std::shared_ptr<LoginResult> mLoginResult = std::make_shared<LoginResult>();
};

}  // namespace Game
