// The bridge components. Most of their operations only forward to a capability of the handler, and are
// listed here as tables.

#include "binding/registry.h"
#include "engine/scene/game_object.h"
#include "sdk/bridge/android_sdk.h"
#include "sdk/bridge/ios_sdk.h"
#include "sdk/handlers/other_capabilities.h"

namespace Game {
namespace {

using Binding::Select;
using Binding::Table;

// Adds operations of one capability to a bridge's class.
template <class Capability, class Bridge>
struct Forwarder {
    template <class Result, class Declarer, class... Params>
    void operator()(std::string_view name, Result (Declarer::*operation)(Params...)) const {
        bridge.Method(name, [operation](Bridge& self, Params... args) {
            return self.template Forward<Capability>(operation, std::move(args)...);
        });
    }

    Binding::ClassBuilder<Bridge>& bridge;
};

template <class Bridge>
void AddNormalOperations(Binding::ClassBuilder<Bridge>& bridge) {
    using I = INormalSdkHandler;
    const Forwarder<I, Bridge> add{bridge};
    add("InitSdk", &I::InitSdk);
    add("GetIsInit", &I::GetIsInit);
    add("ShowLoginView", &I::ShowLoginView);
    add("Login", &I::Login);
    add("Logout", &I::Logout);
    add("ChangeAccount", &I::ChangeAccount);
    add("Pay", &I::Pay);
    add("Enter", &I::Enter);
}

// All but ShowAccountCenter, in which the two bridges differ.
template <class I, class Bridge>
void AddFusionOperations(Binding::ClassBuilder<Bridge>& bridge) {
    using Text = const std::string&;
    const Forwarder<I, Bridge> add{bridge};
    add("ShowCommunityCenter", &I::ShowCommunityCenter);
    add("ShowHelpServiceCenter", &I::ShowHelpServiceCenter);
    add("OpenPush", &I::OpenPush);
    add("ShowQuickScore", &I::ShowQuickScore);
    add("ShowEmbedAppStorePage", &I::ShowEmbedAppStorePage);
    add("AllowScanQRCode", &I::AllowScanQRCode);
    add("AgainLoginReturnBlock", &I::AgainLoginReturnBlock);
    add("GetLanguage", &I::GetLanguage);
    add("GetDeviceName", &I::GetDeviceName);
    add("GetDeviceStr", &I::GetDeviceStr);
    add("GetOaid", &I::GetOaid);
    add("GetImei", &I::GetImei);
    add("GetAndroidId", &I::GetAndroidId);
    add("GetPackageName", &I::GetPackageName);
    add("GetMac", &I::GetMac);
    add("GetApkName", &I::GetApkName);
    add("GetSdkVer", &I::GetSdkVer);
    add("GetApkVer", &I::GetApkVer);
    add("GetOsVer", &I::GetOsVer);
    add("GetNetwork", &I::GetNetwork);
    add("GetRHParams", &I::GetRHParams);
    add("GetChannelADParams", &I::GetChannelADParams);
    add("GetCurrChannel", &I::GetCurrChannel);
    add("GetSubChannel", &I::GetSubChannel);
    add("GetChannelDealer", &I::GetChannelDealer);
    add("GetADParams", &I::GetADParams);
    add("GetUID", &I::GetUID);
    add("GetDeviceMsgDic", &I::GetDeviceMsgDic);
    add("GetNotchHeight", &I::GetNotchHeight);
    add("GetScreenHeight", &I::GetScreenHeight);
    add("GetStatusBarHeight", &I::GetStatusBarHeight);
    add("LoadLanguageCode", &I::LoadLanguageCode);
    add("ExitSDK", &I::ExitSDK);
    add("GetPushData", &I::GetPushData);
    add("GetPushTagList", &I::GetPushTagList);
    add("QueryAge", &I::QueryAge);
    add("CheckShareConfig", &I::CheckShareConfig);
    add("GetSDKAgreement", &I::GetSDKAgreement);
    add("SetLanguage", &I::SetLanguage);
    add("ExtEventFuncByType", &I::ExtEventFuncByType);
    add("ScanningFunc", &I::ScanningFunc);
    add("OpenSdkServiceWithUrl", &I::OpenSdkServiceWithUrl);
    add("ShowScore", &I::ShowScore);
    add("OpenThirdApp", &I::OpenThirdApp);
    add("UserExtraMethod", &I::UserExtraMethod);
    add("ExtEventFunc", &I::ExtEventFunc);
    add("OpenUrl", &I::OpenUrl);
    add("ReportPurposeShareWithRoleId", &I::ReportPurposeShareWithRoleId);
    add("GetSdkServiceDic", &I::GetSdkServiceDic);
    add("SetDevicePushTagList", &I::SetDevicePushTagList);
    add("ShareImage", &I::ShareImage);
    add("SetDevicePushTag", &I::SetDevicePushTag);
    add("ExtendedFunctionInterface", Select<const Table&, StringAction>(&I::ExtendedFunctionInterface));
    add("ExtendedFunctionInterface", Select<Text, Text, StringAction>(&I::ExtendedFunctionInterface));
}

void AddPublisherOperations(Binding::ClassBuilder<AndroidSdk>& bridge) {
    using I = IVqSdkHandlerForAndroid;
    const Forwarder<I, AndroidSdk> add{bridge};
    add("OnInitResult", &I::OnInitResult);
    add("OnloginOnFinish", &I::OnloginOnFinish);
    add("OnloginOnFailed", &I::OnloginOnFailed);
    add("SendExtendDataRoleCreate", &I::SendExtendDataRoleCreate);
    add("SendExtendDataRoleLogin", &I::SendExtendDataRoleLogin);
    add("SendExtendDataRoleLevelUpdate", &I::SendExtendDataRoleLevelUpdate);
    add("OnRelogin", &I::OnRelogin);
    add("OnShowLoginView", &I::OnShowLoginView);
    add("OnLoadRightAge", &I::OnLoadRightAge);
    add("ShareImage", &I::ShareImage);
}

void AddPublisherOperations(Binding::ClassBuilder<IosSdk>& bridge) {
    using I = IVqSdkHandlerForIOS;
    const Forwarder<I, IosSdk> add{bridge};
    add("NewLogin", &I::NewLogin);
    add("GameOffline", &I::GameOffline);
    add("ShowAssistiveTouch", &I::ShowAssistiveTouch);
    add("HideAssistiveTouch", &I::HideAssistiveTouch);
    add("ShowInterim", &I::ShowInterim);
    add("ShowRightAge", &I::ShowRightAge);
    add("ShowNotiBoardActionOfStrategy", &I::ShowNotiBoardActionOfStrategy);
    add("TraceOpenGame", &I::TraceOpenGame);
    add("TraceGameInit", &I::TraceGameInit);
    add("TraceGameInitSucc", &I::TraceGameInitSucc);
    add("RequestReviewInApp", &I::RequestReviewInApp);
    add("GetChannelNum", &I::GetChannelNum);
    add("GetPlatformId", &I::GetPlatformId);
    add("LoadRightAge", &I::LoadRightAge);
    add("ShowCommon", &I::ShowCommon);
    add("ShowNotiBoardActionOfQuestionWithPath", &I::ShowNotiBoardActionOfQuestionWithPath);
    add("TraceRoleCreation", &I::TraceRoleCreation);
    add("RequestReviewWithAppId", &I::RequestReviewWithAppId);
    add("FetchProductInfoWithIdentifiers", &I::FetchProductInfoWithIdentifiers);
    add("FetchProductInfoWithIdentifier", &I::FetchProductInfoWithIdentifier);
    add("RefreshProductInfoWithIdentifiers", &I::RefreshProductInfoWithIdentifiers);
    add("RefreshProductInfoWithIdentifier", &I::RefreshProductInfoWithIdentifier);
}

}  // namespace

void BindBaseSdkMono(Binding::Registry& registry) {
    registry.Class<BaseSdkMono>("BaseSdkMono")
        .Base<Engine::Behaviour>()
        .ReadOnly("SdkHandler", &BaseSdkMono::GetSdkHandler)
        .Property("IsShowLog", &BaseSdkMono::IsShowLog)
        .Property("LogState", &BaseSdkMono::LogState, &BaseSdkMono::SetLogState)
        .Method("CheckCanInit", &BaseSdkMono::CheckCanInit)
        .Method("MessageFromSDK", &BaseSdkMono::MessageFromSDK)
        .Method("SetSdkCallback", &BaseSdkMono::SetSdkCallback)
        .Method("SetMsgHandleFunc", &BaseSdkMono::SetMsgHandleFunc);
}

void BindAndroidSdk(Binding::Registry& registry) {
    auto bridge = registry.Class<AndroidSdk>("AndroidSdk");
    bridge.Base<BaseSdkMono>()
        .Method("CaptureCamera", &AndroidSdk::CaptureCamera)
        .Method("OnPause", [](AndroidSdk&) {})
        .Method("OnResume", [](AndroidSdk&) {})
        .Method("ExitGame", &AndroidSdk::ExitGame)
        .Method("ShowInputDialog", &AndroidSdk::ShowInputDialog)
        .Method("ShowInputDialogWhite", &AndroidSdk::ShowInputDialogWhite)
        .Method("HideInputDialog", &AndroidSdk::HideInputDialog)
        .Method("OnInputDialogClose", &AndroidSdk::OnInputDialogClose)
        .Method("OnBackButtonClick", &AndroidSdk::OnBackButtonClick)
        .Method("ShowExitDialog", &AndroidSdk::ShowExitDialog)
        .Method("OnShowExitConfirmPanel", &AndroidSdk::OnShowExitConfirmPanel)
        .Method("PushMessageArrive", &AndroidSdk::PushMessageArrive)
        .Method("OnSdkCallfunc", &AndroidSdk::OnSdkCallfunc);
    Forwarder<INormalSdkHandler, AndroidSdk>{bridge}("ShowChargeView", &INormalSdkHandler::Pay);
    Forwarder<ITvRhSdkHandlerForAndroid, AndroidSdk>{bridge}("ShowAccountCenter",
                                                             &ITvRhSdkHandler::ShowAccountCenter);
    AddNormalOperations(bridge);
    AddPublisherOperations(bridge);
    AddFusionOperations<ITvRhSdkHandlerForAndroid>(bridge);
}

void BindIosSdk(Binding::Registry& registry) {
    auto bridge = registry.Class<IosSdk>("IosSdk");
    bridge.Base<BaseSdkMono>()
        .Method("ShowAccountCenter", &IosSdk::ShowAccountCenter)
        .Method("StatisticsInfo", &IosSdk::StatisticsInfo);
    AddNormalOperations(bridge);
    AddPublisherOperations(bridge);
    AddFusionOperations<ITvRhSdkHandlerForIOS>(bridge);
}

}  // namespace Game
