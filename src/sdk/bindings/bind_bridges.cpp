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

// Adds operations of one capability to a bridge's class, each of which may then be described.
template <class Capability, class Bridge>
struct Forwarder {
    // Declarer is deduced apart from Capability because a pointer to an inherited member has the
    // type of the class that declares it, so the two may differ. The pattern matches a non-const
    // member function with a single signature: an overloaded name gives nothing to deduce from and
    // has to pass through Select first.
    template <class Result, class Declarer, class... Params>
    Binding::ClassBuilder<Bridge>& operator()(std::string_view name,
                                              Result (Declarer::*operation)(Params...)) const {
        // The closure copies the member pointer and captures neither this nor the builder, so a
        // Forwarder may be a temporary or end with its Add function while the registered method
        // lives on. Spelling out Params gives the closure the operation's own argument types,
        // after the bridge itself.
        return bridge.Method(name, [operation](Bridge& self, Params... args) {
            // Capability is named outright, since the operation may belong to one of its bases.
            // The move spares a copy of arguments taken by value, such as a StringAction; one
            // declared as const std::string& stays a reference to the caller's text, which keeps
            // its content. The word template is needed because the type of self depends on Bridge.
            return self.template Forward<Capability>(operation, std::move(args)...);
        });
    }

    // Held by reference, so that each call extends the caller's builder and not a copy; the
    // builder has to outlive the Forwarder. A const Forwarder can still add, because const does
    // not reach through a reference.
    Binding::ClassBuilder<Bridge>& bridge;
};

// Runs for both bridges, so a name added here appears on AndroidSdk and IosSdk alike, with the
// same description.
template <class Bridge>
void AddNormalOperations(Binding::ClassBuilder<Bridge>& bridge) {
    using I = INormalSdkHandler;
    const Forwarder<I, Bridge> add{bridge};
    // The call returns the class builder, so the Doc chained to it describes the operation just
    // added.
    add("InitSdk", &I::InitSdk)
        .Doc(
            "The publisher's handler starts its SDK through the host, or replays the result that the host "
            "gave before; both arguments are ignored, and the result arrives as OnInitResult.");
    add("GetIsInit", &I::GetIsInit).Doc("Whether the SDK has reported its start.");
    // Because a new function replaces the pending one, two calls before a login leave only the
    // second function to be told of it.
    add("ShowLoginView", &I::ShowLoginView)
        .Doc(
            "Opens the SDK's login view once the SDK is up, or when it reports its start. The function "
            "replaces a pending one and gets the LoginResult once; without one, the login goes to "
            "SdkManager.Instance:HandleUnityMessage(\"Login\", its JSON). While the view is open only a "
            "relogin opens it again.");
    add("Login", &I::Login).Doc("Opens the login view when the SDK is up and the view is not open.");
    // The name stays bound although the publisher's handler cannot perform it, so a script meets
    // the handler's error and not a missing method. On IosSdk, which has no handler to raise it,
    // the same call does nothing.
    add("Logout", &I::Logout).Doc("The publisher's SDK has none: raises an error.");
    add("ChangeAccount", &I::ChangeAccount).Doc("The publisher's SDK has none: raises an error.");
    // The second counts from the last request sent, not from the last one tried: after one sent at
    // 10.0, one at 10.6 is dropped and one at 11.2 goes out.
    add("Pay", &I::Pay)
        .Doc(
            "Hands the table, as JSON, to the host's charge view, at most once a second of game time: a "
            "request within a second of the last one sent, or in the first second of the game, is dropped, "
            "with a log line that names Pay. A table that does not convert whole is not sent, and the log "
            "line names the field and its kind of value. The function is never called: the game server tells "
            "of the outcome.");
    add("Enter", &I::Enter).Doc("The publisher's SDK has none: raises an error.");
}

// All but ShowAccountCenter, in which the two bridges differ.
template <class I, class Bridge>
void AddFusionOperations(Binding::ClassBuilder<Bridge>& bridge) {
    using Text = const std::string&;
    const Forwarder<I, Bridge> add{bridge};
    // The class text of AndroidSdk speaks of the operations "from ShowCommunityCenter on", so this
    // entry has to stay the first of the table for that text to hold.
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
    // On AndroidSdk this is the second operation of that name, beside the publisher's, which takes
    // bytes; on IosSdk it is the only one.
    add("ShareImage", &I::ShareImage);
    add("SetDevicePushTag", &I::SetDevicePushTag);
    // The name is overloaded, so its address alone would leave the Forwarder's parameters
    // undeducible. Select picks the overload by its parameter list.
    add("ExtendedFunctionInterface", Select<const Table&, StringAction>(&I::ExtendedFunctionInterface));
    // The second overload goes under the same script name: two texts and a function, against a
    // table and a function above.
    add("ExtendedFunctionInterface", Select<Text, Text, StringAction>(&I::ExtendedFunctionInterface));
}

// The overload for the Android bridge; the type of the builder chooses between this function and
// the one for IosSdk, so the two tables can differ freely.
void AddPublisherOperations(Binding::ClassBuilder<AndroidSdk>& bridge) {
    using I = IVqSdkHandlerForAndroid;
    const Forwarder<I, AndroidSdk> add{bridge};
    // Ends what InitSdk began. A login view asked for too early and the function given to
    // SdkMgr.InitSdk both wait for this message, and neither goes ahead without it.
    add("OnInitResult", &I::OnInitResult)
        .Doc(
            "The host's message once the SDK has started, a JSON object with \"code\", \"gid\" and \"pid\": "
            "takes the channel ids, marks the SDK up, opens a login view that waits, and runs the function "
            "of SdkMgr.InitSdk. A text that is no JSON object raises an error, and the next InitSdk asks "
            "the host again.");
    // Ends what ShowLoginView began. Faulty text is handled differently from OnInitResult: there
    // the caller gets an error, here only the log tells of it.
    add("OnloginOnFinish", &I::OnloginOnFinish)
        .Doc(
            "The host's login message, a JSON object with \"userid\", \"token\", \"gid\", \"pid\" and "
            "\"time\": stores the LoginResult in SdkMgr and hands it to the function of ShowLoginView. A "
            "fault is logged.");
    // Without this message the view would go on counting as open after a failed login, and Login
    // would not open it again.
    add("OnloginOnFailed", &I::OnloginOnFailed)
        .Doc("The host's message of a failed login: the view counts as closed.");
    // The original entry stays beside the copy: a table with time_reg = 100 leaves with both
    // time_reg and timeReg at 100. The two reports that follow treat their tables the same way.
    add("SendExtendDataRoleCreate", &I::SendExtendDataRoleCreate)
        .Doc("Reports a new role to the SDK, as JSON, with the entry \"time_reg\" copied to \"timeReg\".");
    add("SendExtendDataRoleLogin", &I::SendExtendDataRoleLogin)
        .Doc("Reports a role's login, as SendExtendDataRoleCreate does.");
    add("SendExtendDataRoleLevelUpdate", &I::SendExtendDataRoleLevelUpdate)
        .Doc("Reports a role's new level, as SendExtendDataRoleCreate does.");
    // Only the exact text "Show" takes the first way; an empty text counts as anything else and
    // returns the player to the login.
    add("OnRelogin", &I::OnRelogin)
        .Doc(
            "The host's message: \"Show\" calls SdkManager.Instance:OnChangeAccount(); anything else calls "
            "LoginManager.Instance:returnto_login(nil, true).");
    add("OnShowLoginView", &I::OnShowLoginView).Doc("Calls the host's \"OnShowLoginView\".");
    add("OnLoadRightAge", &I::OnLoadRightAge)
        .Doc(
            "The host's message: calls SdkManager.Instance:OnLoadRightAge(url) once the scripts have "
            "started.");
    // This text describes both operations named ShareImage, since the one that AddFusionOperations
    // adds carries none of its own.
    add("ShareImage", &I::ShareImage)
        .Doc(
            "With bytes: hands the picture to the host to share. With a table and a function: the fusion "
            "SDK's, which does nothing.");
}

// The overload for the iOS bridge. No entry has a text of its own, because the class text already
// covers them all: with no handler behind the bridge, a call finds its name and returns the
// default for its type.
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

// Declares the part that AndroidSdk and IosSdk have in common; both name BaseSdkMono as their
// base.
void BindBaseSdkMono(Binding::Registry& registry) {
    // Declared without any member, just so that the value of BaseSdkMono.SdkHandler has a class of
    // its own in the registry.
    registry.Class<BaseSdkHandler>("Game.Logic.BaseSdkHandler")
        .Doc(
            "The SDK handler of a bridge, chosen by the build's region, from BaseSdkMono.SdkHandler. Scripts "
            "only hold it and test it for nil: its operations are reached through the bridge's own methods.");
    // The order of a script's calls matters here. Until the handler exists, CheckCanInit answers
    // false and a value written to LogState is lost, so SdkHandler has to have been used before
    // the log is switched. LogState and IsShowLog are separate switches: the first is for the
    // handler's own lines, the second for calls that the handler does not offer.
    registry.Class<BaseSdkMono>("BaseSdkMono")
        .Doc(
            "The base of the SDK bridge components. A bridge owns the SDK handler that the build's region "
            "chooses, takes the host's messages and passes the scripts' calls on to the handler. A call "
            "that the handler does not offer does nothing and gives nil, 0, false or the empty text.")
        .Base<Engine::Behaviour>()
        .ReadOnly("SdkHandler", &BaseSdkMono::GetSdkHandler)
        .Doc("Made on first use; nil when the bridge has none.")
        .Property("IsShowLog", &BaseSdkMono::IsShowLog)
        .Doc("Whether a call that the handler does not offer is logged.")
        .Property("LogState", &BaseSdkMono::LogState, &BaseSdkMono::SetLogState)
        .Doc("Switches the handler's own log lines; false and ignored before the handler exists.")
        .Method("CheckCanInit", &BaseSdkMono::CheckCanInit)
        .Doc("Whether the handler exists and its SDK has not been started.")
        .Method("MessageFromSDK", &BaseSdkMono::MessageFromSDK)
        .Doc(
            "A message of the fusion SDK. The publisher's handler has none of these three hooks and raises "
            "an error; with no handler they do nothing.")
        .Method("SetSdkCallback", &BaseSdkMono::SetSdkCallback)
        .Doc("Sets the function of a named SDK call; it gets a table with the handler's text at index 1.")
        .Method("SetMsgHandleFunc", &BaseSdkMono::SetMsgHandleFunc);
}

// Builds the class in two stages: first the members that AndroidSdk has itself, bound directly,
// then the tables of operations that go through Forward to the handler.
void BindAndroidSdk(Binding::Registry& registry) {
    // Kept in a variable because the Forwarders below refer to it and add to the same class after
    // the first chain has ended.
    auto bridge = registry.Class<AndroidSdk>("AndroidSdk");
    // OnPause and OnResume are bound to empty functions, so a call to either by name succeeds
    // without the pause being handled a second time. The brackets that OnInputDialogClose takes
    // out are lost to the scripts for good: a typed "a[1]b" arrives as "a1b".
    bridge
        .Doc(
            "The SDK bridge on the scene object \"SdkGameObject\", which SdkMgr makes on every platform. Of "
            "its handlers only the publisher's, in region China, offers anything, and no handler offers the "
            "fusion SDK's operations, ShowAccountCenter and those from ShowCommunityCenter on: they do "
            "nothing and give nil, 0, false or the empty text. A failing host call is logged.")
        .Base<BaseSdkMono>()
        .Method("CaptureCamera", &AndroidSdk::CaptureCamera)
        .Doc("Hands the host a picture of the screen. A failure is logged.")
        .Method("OnPause", [](AndroidSdk&) {})
        .Doc("Does nothing: the component hears pause and resume itself.")
        .Method("OnResume", [](AndroidSdk&) {})
        .Method("ExitGame", &AndroidSdk::ExitGame)
        .Doc("Quits the game.")
        .Method("ShowInputDialog", &AndroidSdk::ShowInputDialog)
        .Doc(
            "Opens the host's own text field: an id that comes back when it closes, the keyboard type, x, "
            "y, font size, gravity, width and the text it starts with.")
        .Method("ShowInputDialogWhite", &AndroidSdk::ShowInputDialogWhite)
        .Doc("The same, in its white form.")
        .Method("HideInputDialog", &AndroidSdk::HideInputDialog)
        .Method("OnInputDialogClose", &AndroidSdk::OnInputDialogClose)
        .Doc(
            "The host's message when its text field closes, a JSON object with \"fromId\", \"actionType\" "
            "and \"text\": calls SdkManager.Instance:OnInputDialogClose(fromId, actionType, text), with "
            "\"[\" and \"]\" taken out of the text. A blank message is ignored; a fault is logged.")
        .Method("OnBackButtonClick", &AndroidSdk::OnBackButtonClick)
        .Doc(
            "The host's back button: calls WindowManager.Instance:OnBackButtonClick() once a script has set "
            "ctx.InitLuaComplete, which the client never sets itself, and before that shows the host's exit "
            "dialog.")
        .Method("ShowExitDialog", &AndroidSdk::ShowExitDialog)
        .Doc("Asks the host to show its exit dialog.")
        .Method("OnShowExitConfirmPanel", &AndroidSdk::OnShowExitConfirmPanel)
        .Doc("Calls ExitConfirmManager.Instance:OpenWindow with the text.")
        .Method("PushMessageArrive", &AndroidSdk::PushMessageArrive)
        .Doc("Calls SdkManager.Instance:PushMessageArrive with the message.")
        .Method("OnSdkCallfunc", &AndroidSdk::OnSdkCallfunc)
        .Doc("Calls SdkManager.Instance:OnSdkCallfunc with the text.");
    // A second name for the same handler operation, so both share one time limit: a ShowChargeView
    // half a second after a Pay that was sent is dropped, and the log line names Pay. IosSdk has
    // no such name.
    Forwarder<INormalSdkHandler, AndroidSdk>{bridge}("ShowChargeView", &INormalSdkHandler::Pay)
        .Doc("The same as Pay.");
    // The pointer is named through ITvRhSdkHandler while Forward is asked for the Android
    // interface, which works because Declarer is deduced on its own. It stands outside
    // AddFusionOperations since IosSdk binds a member of its own under this name.
    Forwarder<ITvRhSdkHandlerForAndroid, AndroidSdk>{bridge}("ShowAccountCenter",
                                                             &ITvRhSdkHandler::ShowAccountCenter);
    AddNormalOperations(bridge);
    // The builder's type picks the Android table. It brings the ShareImage that takes bytes.
    AddPublisherOperations(bridge);
    // The interface has to be written out, as only Bridge can be deduced from the argument. This
    // table comes last, in keeping with the class text, which counts everything from its first
    // entry on as the fusion SDK's.
    AddFusionOperations<ITvRhSdkHandlerForAndroid>(bridge);
}

// Follows the same two stages as BindAndroidSdk, with far fewer members of its own, so that
// scripts written against the iOS names still find them.
void BindIosSdk(Binding::Registry& registry) {
    auto bridge = registry.Class<IosSdk>("IosSdk");
    // The class text has to explain the shared descriptions, because AddNormalOperations attaches
    // the same ones here, where no handler carries them out.
    bridge
        .Doc(
            "The iOS twin of AndroidSdk. Nothing in this client makes it, and it has no handler: every "
            "operation does nothing and gives nil, 0, false or the empty text, with a log line that names "
            "what is missing while IsShowLog is set. The lines under the shared operations say what the "
            "publisher's handler does on Android.")
        .Base<BaseSdkMono>()
        .Method("ShowAccountCenter", &IosSdk::ShowAccountCenter)
        .Method("StatisticsInfo", &IosSdk::StatisticsInfo);
    AddNormalOperations(bridge);
    AddPublisherOperations(bridge);
    AddFusionOperations<ITvRhSdkHandlerForIOS>(bridge);
}

}  // namespace Game
