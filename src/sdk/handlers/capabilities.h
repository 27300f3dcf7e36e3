// What an SDK handler can do is told by the interfaces that it derives from. The bridge component forwards
// an operation only to a handler that offers it; kFullName is how its log names one that is missing.
#pragma once

#include "binding/fwd.h"
#include "sdk/login_result.h"
#include "support/bytes.h"

namespace Game {

enum class SdkInitState : int32_t { None = 0, Initing = 1, Inited = 2 };

class ISdkInitStateInterface {
public:
    virtual ~ISdkInitStateInterface() = default;

    SdkInitState InitState = SdkInitState::None;
};

class ISdkHandlerLifeCycle {
public:
    virtual ~ISdkHandlerLifeCycle() = default;

    // On every start of the SDK, also a repeated one.
    virtual void OnStart() = 0;
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnDispose() {}
};

class ISdkHandlerMessage {
public:
    static constexpr std::string_view kFullName = "Game.Logic.Sdk.ISdkHandlerMessage";

    virtual ~ISdkHandlerMessage() = default;

    virtual void MessageFromSDK(const std::string& result) = 0;
    virtual void SetSdkCallback(const std::string& funcName, StringAction callback) = 0;
    virtual void SetMsgHandleFunc(const std::string& msgName, StringAction callback) = 0;
};

// What every login and payment SDK has.
class INormalSdkHandler {
public:
    static constexpr std::string_view kFullName = "Game.Logic.Sdk.INormalSdkHandler";

    virtual ~INormalSdkHandler() = default;

    virtual void InitSdk(const Binding::Value& config, StringAction callback) = 0;
    virtual bool GetIsInit() = 0;
    virtual void ShowLoginView(LoginCallback callback, bool isReLogin) = 0;
    virtual void Login() = 0;
    virtual void Logout(StringAction callback) = 0;
    virtual void ChangeAccount(StringAction logoutCallback) = 0;
    virtual void Pay(const Binding::Table& data, StringAction callback) = 0;
    virtual void Enter(const Binding::Table& data, StringAction callback) = 0;
};

// The publisher's SDK on Android.
class IVqSdkHandlerForAndroid {
public:
    static constexpr std::string_view kFullName = "Game.Logic.Sdk.IVqSdkHandlerForAndroid";

    virtual ~IVqSdkHandlerForAndroid() = default;

    // The host's messages.
    virtual void OnInitResult(const std::string& param) = 0;
    virtual void OnloginOnFinish(const std::string& param) = 0;
    virtual void OnloginOnFailed(const std::string& param) = 0;
    virtual void OnRelogin(const std::string& param) = 0;
    virtual void OnLoadRightAge(const std::string& url) = 0;

    // The scripts' requests.
    virtual void SendExtendDataRoleCreate(const Binding::Table& data) = 0;
    virtual void SendExtendDataRoleLogin(const Binding::Table& data) = 0;
    virtual void SendExtendDataRoleLevelUpdate(const Binding::Table& data) = 0;
    virtual void OnShowLoginView() = 0;
    virtual void ShareImage(const Support::Bytes& picture) = 0;
};

}  // namespace Game
