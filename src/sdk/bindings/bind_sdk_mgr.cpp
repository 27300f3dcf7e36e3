#include "binding/registry.h"
#include "sdk/bridge/android_sdk.h"
#include "sdk/bridge/ios_sdk.h"
#include "sdk/ios_api.h"
#include "sdk/sdk_mgr.h"

namespace Game {

void BindSdkInitState(Binding::Registry& registry) {
    using enum SdkInitState;
    registry.Enum<SdkInitState>("Game.Logic.SdkInitState",
                                {{"None", None}, {"Initing", Initing}, {"Inited", Inited}});
}

void BindSdkRegionType(Binding::Registry& registry) {
    using enum SdkRegionType;
    registry.Enum<SdkRegionType>("Game.Logic.SdkRegionType", {{"China", China}, {"Sea", Sea}});
}

void BindLoginResult(Binding::Registry& registry) {
    auto result = registry.Class<LoginResult>("Game.Logic.LoginResult");
    result.Constructor<>();
    for (const auto& [name, field] : kLoginResultFields)
        result.Property(name, field);
}

void BindSdkMgr(Binding::Registry& registry) {
    auto manager = registry.Class<SdkMgr>("Game.Logic.SdkMgr");
    manager.StaticMethod("GetInstance", &SdkMgr::GetInstance)
        .StaticReadOnly("SdkRegion", &SdkMgr::SdkRegion)
        .ReadOnly("AndroidBridge", &SdkMgr::AndroidBridge)
        .ReadOnly("IosBridge", [](const SdkMgr&) { return Engine::Ref<IosSdk>(); })
        .Method("InitSdk", &SdkMgr::InitSdk)
        .Method("GetIsInit", &SdkMgr::GetIsInit)
        .Method("CheckCanInit", &SdkMgr::CheckCanInit)
        .Defaults(false)
        .Method("GetLoginResult", &SdkMgr::GetLoginResult)
        .Method("ShowLoginView", &SdkMgr::ShowLoginView)
        .Defaults(false)
        .Method("GetLanguage", &SdkMgr::GetLanguage)
        .Method("SetLanguage", &SdkMgr::SetLanguage)
        .Method("LoadLanguageCode", &SdkMgr::LoadLanguageCode)
        .Method("IsReview", &SdkMgr::IsReview)
        .Method("Dispose", &SdkMgr::Dispose);
    for (const auto& entry : kLoginResultFields) {
        const auto field = entry.second;
        manager.Property(
            entry.first, [field](const SdkMgr& self) { return (*self.GetLoginResult()).*field; },
            [field](SdkMgr& self, LoginResult::Field value) {
                (*self.GetLoginResult()).*field = std::move(value);
            });
    }
}

void BindIosApi(Binding::Registry& registry) {
    registry.Static("IosApi")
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
