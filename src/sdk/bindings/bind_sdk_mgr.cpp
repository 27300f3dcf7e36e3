/*
 * Declares to the script registry the SDK's start states and regions, the login record, the
 * singleton in front of the SDK bridge, and the iOS device services. Scripts take the singleton
 * from GetInstance, call InitSdk, which makes the bridge, and then ShowLoginView, whose outcome is
 * stored as a LoginResult. The table kLoginResultFields is walked twice, so each of its texts
 * becomes a property of LoginResult and also of SdkMgr, where it reads and writes the stored
 * record.
 */
#include "binding/registry.h"
#include "sdk/bridge/android_sdk.h"
#include "sdk/bridge/ios_sdk.h"
#include "sdk/ios_api.h"
#include "sdk/sdk_mgr.h"

namespace Game {

void BindSdkInitState(Binding::Registry& registry) {
    using enum SdkInitState;
    // The pairs are written by hand, so a new state stays unknown to scripts until it is added
    // here.
    registry
        .Enum<SdkInitState>("Game.Logic.SdkInitState",
                            {{"None", None}, {"Initing", Initing}, {"Inited", Inited}})
        .Doc("The start state of an SDK handler.");
}

void BindSdkRegionType(Binding::Registry& registry) {
    using enum SdkRegionType;
    // China is also what SdkMgr.SdkRegion gives before the build settings are read, so an early
    // reader cannot tell that default from a real China build.
    registry.Enum<SdkRegionType>("Game.Logic.SdkRegionType", {{"China", China}, {"Sea", Sea}})
        .Doc(
            "The region of a build, from the build settings. It chooses the SDK handler and switches "
            "features of other subsystems.");
}

void BindLoginResult(Binding::Registry& registry) {
    // Kept in a variable so that the loop can go on adding to the class after the chain has ended.
    auto result = registry.Class<LoginResult>("Game.Logic.LoginResult");
    result
        .Doc(
            "One login as the SDK reported it: eleven texts, each nil when the host's message lacked its "
            "key. loginResultText is the host's whole message.")
        .Constructor<>();
    // Each entry pairs a script name with a pointer to a data member, which is enough for a
    // property that can be read and written. A new entry in the table appears here and on SdkMgr
    // without further code.
    for (const auto& [name, field] : kLoginResultFields)
        result.Property(name, field);
}

void BindSdkMgr(Binding::Registry& registry) {
    auto manager = registry.Class<SdkMgr>("Game.Logic.SdkMgr");
    // Defaults fills in an argument that the script leaves out: CheckCanInit() runs as
    // CheckCanInit(false) and so really asks the bridge, while CheckCanInit(true) answers true at
    // once. IosBridge is a function that returns an empty reference, which keeps the property and
    // its type in place without a bridge. Since Dispose drops the singleton, scripts should ask
    // GetInstance again and not keep an old one.
    manager
        .Doc(
            "The way to the platform SDK. It owns the scene object \"SdkGameObject\", whose AndroidSdk "
            "bridge hears the host's SDK messages. Before the first InitSdk there is no bridge: queries "
            "answer false or nil, and requests do nothing. The fields of the stored LoginResult are "
            "properties of it too. Main thread.")
        .StaticMethod("GetInstance", &SdkMgr::GetInstance)
        .Doc("Nil before the launch makes it and after Dispose.")
        .StaticReadOnly("SdkRegion", &SdkMgr::SdkRegion)
        .Doc("The build's region; China until the build settings have been read.")
        .ReadOnly("AndroidBridge", &SdkMgr::AndroidBridge)
        .Doc("Nil before the first InitSdk.")
        .ReadOnly("IosBridge", [](const SdkMgr&) { return Engine::Ref<IosSdk>(); })
        .Doc("Always nil in this client.")
        .Method("InitSdk", &SdkMgr::InitSdk)
        .Doc(
            "Makes the bridge on first use and starts the SDK, again on every call. The function replaces a "
            "pending one and runs at most once, when the SDK reports its start.")
        .Method("GetIsInit", &SdkMgr::GetIsInit)
        .Doc("Whether the SDK has reported its start.")
        .Method("CheckCanInit", &SdkMgr::CheckCanInit)
        .Defaults(false)
        .Doc("True when forced; else whether the bridge's handler exists and its SDK has not been started.")
        .Method("GetLoginResult", &SdkMgr::GetLoginResult)
        .Doc("The last login; never nil, with empty texts before one.")
        .Method("ShowLoginView", &SdkMgr::ShowLoginView)
        .Defaults(false)
        .Doc(
            "Opens the SDK's login view. After each login the result is stored and the function runs; "
            "without one, SdkManager.Instance:OnLoginOnFinish() is called.")
        .Method("GetLanguage", &SdkMgr::GetLanguage)
        .Doc(
            "The fusion SDK's, which no handler of this client offers: the empty text, or nil before the "
            "first InitSdk.")
        .Method("SetLanguage", &SdkMgr::SetLanguage)
        .Doc("The fusion SDK's: does nothing in this client.")
        .Method("LoadLanguageCode", &SdkMgr::LoadLanguageCode)
        .Doc("The fusion SDK's: the function is never called in this client.")
        .Method("IsReview", &SdkMgr::IsReview)
        .Doc("Always false.")
        .Method("Dispose", &SdkMgr::Dispose)
        .Doc("Drops the singleton, stops the SDK handler and destroys \"SdkGameObject\".");
    for (const auto& entry : kLoginResultFields) {
        // A copy of the member pointer, which both closures capture by value, so neither refers to
        // the loop's entry after the loop has ended.
        const auto field = entry.second;
        // The record is looked up at each access and not captured, so the property follows when a
        // new login is stored. Both closures dereference it unchecked and rely on GetLoginResult
        // never giving nil. A write changes the stored record itself, and GetLoginResult shows it
        // afterwards.
        manager.Property(
            entry.first, [field](const SdkMgr& self) { return (*self.GetLoginResult()).*field; },
            [field](SdkMgr& self, LoginResult::Field value) {
                (*self.GetLoginResult()).*field = std::move(value);
            });
    }
}

void BindIosApi(Binding::Registry& registry) {
    // A table of static functions, with no object to create. With these answers a script takes the
    // way of a device that is online over WIFI and has no notch.
    registry.Static("IosApi")
        .Doc(
            "The iOS device services. This client answers them with fixed values, so that scripts written "
            "for both platforms run unchanged: GetNetworkType gives \"WIFI\", CheckIsOpenNetwork true, the "
            "other queries false, 0 or the empty text, and the rest do nothing.")
        .StaticMethod("SetNoSdk", &IosApi::SetNoSdk)
        .StaticMethod("GetNetworkType", &IosApi::GetNetworkType)
        .StaticMethod("CheckIsOpenNetwork", &IosApi::CheckIsOpenNetwork)
        .StaticMethod("IsIpv6", &IosApi::IsIpv6)
        .StaticMethod("OpenAppSettings", &IosApi::OpenAppSettings)
        .StaticMethod("OpenUrlAction", &IosApi::OpenUrlAction)
        .StaticMethod("GetScreenBrightness", &IosApi::GetScreenBrightness)
        .StaticMethod("SetScreenBrightness", &IosApi::SetScreenBrightness)
        .StaticMethod("GetGtClientId", &IosApi::GetGtClientId)
        .StaticMethod("GetIDFA", &IosApi::GetIDFA)
        .StaticMethod("CreateDirectory", &IosApi::CreateDirectory)
        .StaticMethod("IsMuted", &IosApi::IsMuted)
        .StaticMethod("CopyToClipboard", &IosApi::CopyToClipboard)
        .StaticMethod("InitShareSDK", &IosApi::InitShareSDK)
        .StaticMethod("Share", &IosApi::Share)
        .StaticMethod("GetIsNotch", &IosApi::GetIsNotch)
        .StaticMethod("GetSafeArea", &IosApi::GetSafeArea)
        .StaticMethod("GetNotchHeight", &IosApi::GetNotchHeight)
        .StaticMethod("GetNotchHomeBarHeight", &IosApi::GetNotchHomeBarHeight)
        .StaticMethod("SdkCallFunc", &IosApi::SdkCallFunc)
        .StaticMethod("NSLog", &IosApi::NSLog)
        .StaticMethod("Quit", &IosApi::Quit)
        .StaticMethod("ReStart", &IosApi::ReStart);
}

}  // namespace Game
