// The capabilities of the fusion SDK and of the publisher's SDK on iOS. No handler of this client offers
// them: scripts can call them all, and get the default of the result's type.
#pragma once

#include <vector>

#include "sdk/handlers/capabilities.h"

namespace Game {

// Has no kFullName, so Forward cannot take it as the capability: a call names one of the two
// platform interfaces below instead. The operations are still declared here, so a pointer to one
// has this class as its type, which is why Forward deduces the declarer separately from the
// capability.
class ITvRhSdkHandler {
public:
    using Text = std::optional<std::string>;

    virtual ~ITvRhSdkHandler() = default;

    // Pure virtual like the operations after it: a handler offers this capability whole or not at
    // all, because a class that leaves one out stays abstract and cannot be made by
    // BaseSdkHandler::Create.
    virtual void ShowCommunityCenter() = 0;
    virtual void ShowAccountCenter() = 0;
    virtual void ShowHelpServiceCenter() = 0;
    virtual void OpenPush() = 0;
    virtual void ShowQuickScore() = 0;
    virtual void ShowEmbedAppStorePage() = 0;
    virtual void AllowScanQRCode() = 0;
    virtual void AgainLoginReturnBlock() = 0;

    // The result type decides what a miss looks like. Forward returns Result(), so GetLanguage
    // gives an empty string, while GetDeviceStr, being a Text, gives nullopt, which a caller can
    // tell apart from an empty answer.
    virtual std::string GetLanguage() = 0;
    virtual std::string GetDeviceName() = 0;
    virtual Text GetDeviceStr() = 0;
    virtual Text GetOaid() = 0;
    virtual Text GetImei() = 0;
    virtual Text GetAndroidId() = 0;
    virtual Text GetPackageName() = 0;
    virtual Text GetMac() = 0;
    virtual Text GetApkName() = 0;
    virtual Text GetSdkVer() = 0;
    virtual Text GetApkVer() = 0;
    virtual Text GetOsVer() = 0;
    virtual Text GetNetwork() = 0;
    virtual Text GetRHParams() = 0;
    virtual Text GetChannelADParams() = 0;
    virtual Text GetCurrChannel() = 0;
    virtual Text GetSubChannel() = 0;
    virtual Text GetChannelDealer() = 0;
    virtual Text GetADParams() = 0;
    virtual Text GetUID() = 0;
    virtual Text GetDeviceMsgDic() = 0;
    // A miss gives 0 for these three, the same as a real height of 0.
    virtual int32_t GetNotchHeight() = 0;
    virtual int32_t GetScreenHeight() = 0;
    virtual int32_t GetStatusBarHeight() = 0;

    // On a miss Forward drops its arguments, so the callback of this and of the later operations
    // never runs; a caller that waits for it gets no sign.
    virtual void LoadLanguageCode(StringAction callback) = 0;
    virtual void ExitSDK(StringAction callback) = 0;
    virtual void GetPushData(StringAction callback) = 0;
    virtual void GetPushTagList(StringAction callback) = 0;
    virtual void QueryAge(StringAction callback) = 0;
    virtual void CheckShareConfig(StringAction callback) = 0;
    virtual void GetSDKAgreement(StringAction callback) = 0;

    virtual void SetLanguage(const std::string& lang) = 0;
    virtual void ExtEventFuncByType(const std::string& eventType) = 0;
    virtual void ScanningFunc(const std::string& ext) = 0;
    virtual void OpenSdkServiceWithUrl(const std::string& url) = 0;
    virtual void ShowScore(const std::string& url) = 0;
    virtual void OpenThirdApp(const std::string& appParam) = 0;
    virtual void UserExtraMethod(int32_t type) = 0;

    virtual void ExtEventFunc(const Binding::Table& data) = 0;
    virtual void OpenUrl(const Binding::Table& data) = 0;
    virtual void ReportPurposeShareWithRoleId(const Binding::Table& data) = 0;
    virtual void GetSdkServiceDic(const Binding::Table& data, StringAction callback) = 0;
    virtual void SetDevicePushTagList(const Binding::Table& data, StringAction callback) = 0;
    virtual void ShareImage(const Binding::Table& data, StringAction callback) = 0;
    virtual void ExtendedFunctionInterface(const Binding::Table& data, StringAction callback) = 0;
    // With two overloads of this name, a bare address is ambiguous: passing one to Forward takes a
    // cast to the wanted signature.
    virtual void ExtendedFunctionInterface(const std::string& code, const std::string& extension,
                                           StringAction callback) = 0;
    virtual void SetDevicePushTag(const std::string& tagName, StringAction callback) = 0;
};

class ITvRhSdkHandlerForAndroid : public ITvRhSdkHandler {
public:
    static constexpr std::string_view kFullName = "Game.Logic.Sdk.ITvRhSdkHandlerForAndroid";
};

// A sibling of the Android interface, not a substitute for it: a handler that derives only from
// the other one fails the cast to this type, although both have the same operations.
class ITvRhSdkHandlerForIOS : public ITvRhSdkHandler {
public:
    static constexpr std::string_view kFullName = "Game.Logic.Sdk.ITvRhSdkHandlerForIOS";
};

// Shares no base with the fusion SDK's interfaces. ShowAccountCenter exists in both by name only,
// so IosSdk has to ask for each interface in turn.
class IVqSdkHandlerForIOS {
public:
    using Text = std::optional<std::string>;
    // IosSdk joins this with the fusion SDK's name, so its log line ends in
    // "Game.Logic.Sdk.IVqSdkHandlerForIOS && Game.Logic.Sdk.ITvRhSdkHandlerForIOS".
    static constexpr std::string_view kFullName = "Game.Logic.Sdk.IVqSdkHandlerForIOS";

    virtual ~IVqSdkHandlerForIOS() = default;

    virtual void NewLogin() = 0;
    virtual void GameOffline() = 0;
    virtual void ShowAccountCenter() = 0;
    virtual void ShowAssistiveTouch() = 0;
    virtual void HideAssistiveTouch() = 0;
    virtual void ShowInterim() = 0;
    virtual void ShowRightAge() = 0;
    virtual void ShowNotiBoardActionOfStrategy() = 0;
    virtual void TraceOpenGame() = 0;
    virtual void TraceGameInit() = 0;
    virtual void TraceGameInitSucc() = 0;
    virtual void RequestReviewInApp() = 0;

    virtual std::string GetChannelNum() = 0;
    virtual int32_t GetPlatformId() = 0;
    virtual void LoadRightAge(StringAction callback) = 0;
    virtual void ShowCommon(const std::string& url, bool isBrowser) = 0;
    virtual void ShowNotiBoardActionOfQuestionWithPath(const std::string& path) = 0;
    virtual void TraceRoleCreation(const Binding::Value& info) = 0;
    // The fusion SDK has no such operation, so IosSdk tries no second interface for it.
    virtual void StatisticsInfo(const Binding::Table& info) = 0;
    virtual void RequestReviewWithAppId(const std::string& appId) = 0;

    // The two Fetch operations answer through their result, nullopt on a miss; the two Refresh
    // ones return nothing, so the call itself does not tell whether a handler took it.
    virtual Text FetchProductInfoWithIdentifiers(const std::vector<std::string>& ids) = 0;
    virtual Text FetchProductInfoWithIdentifier(const std::string& idArrStr) = 0;
    virtual void RefreshProductInfoWithIdentifiers(const std::vector<std::string>& ids) = 0;
    virtual void RefreshProductInfoWithIdentifier(const std::string& idArrStr) = 0;
};

}  // namespace Game
