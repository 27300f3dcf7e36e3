#pragma once

#include "sdk/handlers/base_sdk_handler.h"
#include "sdk/host_messages.h"

namespace Game {

// The publisher's SDK, reached through the host's activity. A failing host call is logged.
class VqSdkHandlerForAndroid : public BaseSdkHandler,
                               public ISdkInitStateInterface,
                               public ISdkHandlerLifeCycle,
                               public ISdkHandlerMessage,
                               public INormalSdkHandler,
                               public IVqSdkHandlerForAndroid {
public:
    void OnStart() override;
    // Asks the host, or replays the result that it gave before. Both arguments are ignored.
    void InitSdk(const Binding::Value& config, StringAction callback) override;
    bool GetIsInit() override { return InitState == SdkInitState::Inited; }
    // Throws when `param` is no JSON object; the next InitSdk then asks the host again.
    void OnInitResult(const std::string& param) override;

    // `callback` replaces a pending one and runs once. Before the SDK is up, the view waits for it. A login
    // that nobody waits for goes to the scripts as the message "Login".
    void ShowLoginView(LoginCallback callback, bool isReLogin) override;
    void Login() override;
    void OnloginOnFinish(const std::string& param) override;
    void OnloginOnFailed(const std::string& param) override;
    void OnRelogin(const std::string& param) override;
    void OnShowLoginView() override;

    // Sends at most one request a second, and none whose table does not convert whole. `callback` never
    // runs: the game server tells of the outcome.
    void Pay(const Binding::Table& data, StringAction callback) override;
    void ShowChargeView(const Binding::Table& data, StringAction callback);

    // These copy the entry "time_reg" of the caller's table to "timeReg".
    void SendExtendDataRoleCreate(const Binding::Table& data) override;
    void SendExtendDataRoleLogin(const Binding::Table& data) override;
    void SendExtendDataRoleLevelUpdate(const Binding::Table& data) override;

    void OnLoadRightAge(const std::string& url) override;
    void ShareImage(const Support::Bytes& picture) override;

    // This SDK has none of these; they throw NotImplementedError.
    void Logout(StringAction callback) override;
    void ChangeAccount(StringAction logoutCallback) override;
    void Enter(const Binding::Table& data, StringAction callback) override;
    void MessageFromSDK(const std::string& result) override;
    void SetSdkCallback(const std::string& funcName, StringAction callback) override;
    void SetMsgHandleFunc(const std::string& msgName, StringAction callback) override;

private:
    void OpenLoginView();
    void CompleteLogin(const std::string& param);

    bool mIsInShowLogin = false;
    PaymentGuard mPaymentGuard;
    std::string mInitResultParam;  // empty until one has parsed
    LoginCallback mLoginCallback;
};

}  // namespace Game
