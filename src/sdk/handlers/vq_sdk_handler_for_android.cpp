#include "sdk/handlers/vq_sdk_handler_for_android.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "script/host/script_hooks.h"
#include "sdk/sdk_constants.h"
#include "sdk/sdk_mgr.h"
#include "sdk/sdk_tools.h"
#include "support/json.h"
#include "support/text.h"

namespace Game {
namespace {

using Text = std::optional<std::string>;

// The SDK says "0" or nothing where it has no channel of its own.
void TakeChannelIds(const Text& gid, const Text& pid) {
    const auto isSet = [](const Text& id) { return id && !id->empty() && *id != "0"; };
    if (!isSet(gid) || !isSet(pid))
        return;
    GameContext::GetInstance().PlatformChannleId = *gid;
    GameContext::GetInstance().ChannelGroupId = *pid;
}

std::string ConvertExtendData(const Binding::Table& data) {
    data.Set("timeReg", SdkTools::GetTableValue(data, "time_reg"));
    const std::string report = SdkTools::GetJsonText(data);
    return report.empty() ? "{}" : report;
}

[[noreturn]] void ThrowNotImplemented(std::string_view operation) {
    throw Support::NotImplementedError("{} is not implemented", operation);
}

}  // namespace

void VqSdkHandlerForAndroid::OnStart() {
    GetMainThreadId();
    InitSdk({}, nullptr);
}

void VqSdkHandlerForAndroid::InitSdk(const Binding::Value&, StringAction) {
    try {
        if (!mInitResultParam.empty()) {
            OnInitResult(std::string(mInitResultParam));
        } else if (Engine::HostBridge::IsAvailable()) {
            LogMsg("initSdk");
            TryCallActivity("initSdk", {""});
        }
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void VqSdkHandlerForAndroid::OnInitResult(const std::string& param) {
    LogMsg(fmt::format("OnInitResult, param: {} ", param));
    const Support::Json json = ParseMessage(param);
    mInitResultParam = param;

    const Text code = SdkTools::GetJsonValue(json, "code");
    const Text gid = SdkTools::GetJsonValue(json, "gid");
    const Text pid = SdkTools::GetJsonValue(json, "pid");
    TakeChannelIds(gid, pid);
    const GameContext& context = GameContext::GetInstance();
    LogMsg(fmt::format("code:{}, gid:{}, pid:{}, PlatformChannleId:{}, ChannelGroupId:{}", code.value_or(""),
                       gid.value_or(""), pid.value_or(""), context.PlatformChannleId,
                       context.ChannelGroupId));

    InitState = SdkInitState::Inited;
    if (mLoginCallback)
        ShowLoginView(mLoginCallback, false);
    if (const auto manager = SdkMgr::GetInstance())
        manager->OnInitComplete(param);
}

void VqSdkHandlerForAndroid::ShowLoginView(LoginCallback callback, bool isReLogin) {
    mLoginCallback = std::move(callback);
    LogMsg(fmt::format("showLoginView IsInit:{} IsInShowLogin：{} isReLogin:{}",
                       Support::TrueOrFalse(GetIsInit()), Support::TrueOrFalse(mIsInShowLogin),
                       Support::TrueOrFalse(isReLogin)));
    if (GetIsInit() && (isReLogin || !mIsInShowLogin))
        OpenLoginView();
}

void VqSdkHandlerForAndroid::Login() {
    if (GetIsInit() && !mIsInShowLogin)
        OpenLoginView();
}

void VqSdkHandlerForAndroid::OpenLoginView() {
    mIsInShowLogin = true;
    LogMsg("showLoginView");
    TryCallActivity("showLoginView");
}

void VqSdkHandlerForAndroid::OnloginOnFinish(const std::string& param) {
    // Before anything can fail, and before the callback, which may open the view again.
    mIsInShowLogin = false;
    LogMsg("=======登陆成功=======");
    try {
        CompleteLogin(param);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void VqSdkHandlerForAndroid::CompleteLogin(const std::string& param) {
    const Support::Json json = ParseMessage(param);
    const auto result =
        std::make_shared<LoginResult>(LoginResult{.userid = SdkTools::GetJsonValue(json, "userid"),
                                                  .token = SdkTools::GetJsonValue(json, "token"),
                                                  .gid = SdkTools::GetJsonValue(json, "gid"),
                                                  .pid = SdkTools::GetJsonValue(json, "pid"),
                                                  .timestamp = SdkTools::GetJsonValue(json, "time"),
                                                  .loginResultText = param});
    TakeChannelIds(result->gid, result->pid);
    LogMsg(fmt::format("=======token: {}, gid: {}, pid: {}, userid: {}, time: {}", result->token ? "***" : "",
                       result->gid.value_or(""), result->pid.value_or(""), result->userid.value_or(""),
                       result->timestamp.value_or("")));

    if (const auto manager = SdkMgr::GetInstance())
        manager->SetLoginResult(result);
    if (mLoginCallback)
        Support::RunOnce(mLoginCallback, result);
    else
        SendMessageToLua(SdkMessageName::LOGIN, result->ToJson());
}

void VqSdkHandlerForAndroid::OnloginOnFailed(const std::string& param) {
    LogMsg("登陆失败  param: " + param);
    mIsInShowLogin = false;
}

void VqSdkHandlerForAndroid::OnRelogin(const std::string& param) {
    LogMsg("C# OnRelogin=======<<<<<param:" + param);
    if (param == "Show")
        CallHook(Hook("SdkManager.Instance", "OnChangeAccount"));
    else
        CallHook(Hook("LoginManager.Instance", "returnto_login"), Binding::Value(), true);
}

void VqSdkHandlerForAndroid::OnShowLoginView() {
    TryCallActivity("OnShowLoginView");
}

void VqSdkHandlerForAndroid::Pay(const Binding::Table& data, StringAction) {
    if (!mPaymentGuard.Admit("Pay"))
        return;
    try {
        const Support::Json request = SdkTools::ToWholeJsonData(data);
        TryCallActivity("ShowChargeView", {request.empty() ? "" : SdkTools::WriteJson(request)});
    } catch (const SdkTools::ConversionError& error) {
        // The script's own mistake: where it lies helps, the native stack does not.
        Log::Error("{}, in the field \"{}\" of the table given to Pay: nothing was sent", error.what(),
                   error.field);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void VqSdkHandlerForAndroid::ShowChargeView(const Binding::Table& data, StringAction callback) {
    Pay(data, std::move(callback));
}

void VqSdkHandlerForAndroid::SendExtendDataRoleCreate(const Binding::Table& data) {
    TryCallActivity("SendExtendDataRoleCreate", {ConvertExtendData(data)});
}

void VqSdkHandlerForAndroid::SendExtendDataRoleLogin(const Binding::Table& data) {
    TryCallActivity("SendExtendDataRoleLogin", {ConvertExtendData(data)});
}

void VqSdkHandlerForAndroid::SendExtendDataRoleLevelUpdate(const Binding::Table& data) {
    TryCallActivity("SendExtendDataRoleLevelUpdate", {ConvertExtendData(data)});
}

void VqSdkHandlerForAndroid::OnLoadRightAge(const std::string& url) {
    LogMsg("OnLoadRightAge=======<<<<<");
    if (GameContext::GetInstance().InitLuaComplete)
        CallHook(Hook("SdkManager.Instance", "OnLoadRightAge"), url);
}

void VqSdkHandlerForAndroid::ShareImage(const Support::Bytes& picture) {
    TryCallActivity("shareImage", {picture});
}

void VqSdkHandlerForAndroid::Logout(StringAction) {
    ThrowNotImplemented("Logout");
}

void VqSdkHandlerForAndroid::ChangeAccount(StringAction) {
    ThrowNotImplemented("ChangeAccount");
}

void VqSdkHandlerForAndroid::Enter(const Binding::Table&, StringAction) {
    ThrowNotImplemented("Enter");
}

void VqSdkHandlerForAndroid::MessageFromSDK(const std::string&) {
    ThrowNotImplemented("MessageFromSDK");
}

void VqSdkHandlerForAndroid::SetSdkCallback(const std::string&, StringAction) {
    ThrowNotImplemented("SetSdkCallback");
}

void VqSdkHandlerForAndroid::SetMsgHandleFunc(const std::string&, StringAction) {
    ThrowNotImplemented("SetMsgHandleFunc");
}

}  // namespace Game
