/*
 * Carries calls between the Android host and the game in both directions. Outgoing requests go to
 * the host's activity by method name. Incoming messages enter through OnMessage, which picks a
 * member function by the message's name: some end in script hooks, the others in the SDK handler
 * that CreateSdkHandler chose.
 */
#include "sdk/bridge/android_sdk.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "core/utils/utils_host.h"
#include "script/host/script_hooks.h"
#include "sdk/host_messages.h"
#include "sdk/sdk_mgr.h"

namespace Game {

std::shared_ptr<BaseSdkHandler> AndroidSdk::CreateSdkHandler() {
    // When the region has no type of its own, the bridge gets TvRhSdkHandlerForAndroid. That one
    // offers no capability, so calls made through Forward miss and return their defaults.
    const auto type = SdkRegionTypeExtension::GetCustomSdkHandlerType(SdkMgr::SdkRegion(), true);
    return BaseSdkHandler::Create(type.value_or(SdkHandlerType::TvRhSdkHandlerForAndroid));
}

std::optional<Engine::HostObject> AndroidSdk::GetJavaObject() {
    if (!Engine::HostBridge::IsAvailable())
        return std::nullopt;
    return Engine::HostObject::Activity();
}

bool AndroidSdk::OnMessage(std::string_view method, const std::string& text) {
    using Publisher = IVqSdkHandlerForAndroid;
    // The keys are views of string literals, which live as long as the program, so the static maps
    // may keep them. MessageFromSDK is inherited from BaseSdkMono; its pointer converts to one of
    // AndroidSdk.
    static const std::map<std::string_view, void (AndroidSdk::*)(const std::string&)> kOwn = {
        {"OnInputDialogClose", &AndroidSdk::OnInputDialogClose},
        {"OnBackButtonClick", &AndroidSdk::OnBackButtonClick},
        {"OnShowExitConfirmPanel", &AndroidSdk::OnShowExitConfirmPanel},
        {"PushMessageArrive", &AndroidSdk::PushMessageArrive},
        {"OnSdkCallfunc", &AndroidSdk::OnSdkCallfunc},
        {"MessageFromSDK", &AndroidSdk::MessageFromSDK},
    };
    static const std::map<std::string_view, void (Publisher::*)(const std::string&)> kForwarded = {
        {"OnInitResult", &Publisher::OnInitResult},       {"OnloginOnFinish", &Publisher::OnloginOnFinish},
        {"OnloginOnFailed", &Publisher::OnloginOnFailed}, {"OnRelogin", &Publisher::OnRelogin},
        {"OnLoadRightAge", &Publisher::OnLoadRightAge},
    };
    // True means that the name is known, not that somebody handled the text. "OnRelogin", for
    // example, is not in kOwn but is in kForwarded; with a handler that is no Publisher, Forward
    // does nothing more than LogMiss, and the result is still true. A name in neither map gives
    // false.
    if (const auto own = kOwn.find(method); own != kOwn.end())
        (this->*own->second)(text);
    else if (const auto forwarded = kForwarded.find(method); forwarded != kForwarded.end())
        Forward<Publisher>(forwarded->second, text);
    else
        return false;
    return true;
}

void AndroidSdk::CaptureCamera() {
    try {
        Utils::CaptureCamera();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void AndroidSdk::ExitGame() {
    GameContext::Quit();
}

void AndroidSdk::ShowExitDialog() {
    TryCallActivity("SdkCallFunc", {"ShowExitDailog", ""});
}

void AndroidSdk::ShowInputDialog(int32_t fromId, int32_t keyboardType, int32_t x, int32_t y, int32_t fontSize,
                                 int32_t gravity, int32_t width, const std::string& text) {
    TryCallActivity("ShowInputDialog", {fromId, keyboardType, x, y, fontSize, gravity, width, text});
}

void AndroidSdk::ShowInputDialogWhite(int32_t fromId, int32_t keyboardType, int32_t x, int32_t y,
                                      int32_t fontSize, int32_t gravity, int32_t width,
                                      const std::string& text) {
    TryCallActivity("ShowInputDialogWhite", {fromId, keyboardType, x, y, fontSize, gravity, width, text});
}

void AndroidSdk::HideInputDialog() {
    TryCallActivity("HideInputDialog");
}

void AndroidSdk::OnInputDialogClose(const std::string& msg) {
    // Keeps a standard exception of the relay from leaving through OnMessage into the code that
    // delivers host messages.
    try {
        RelayInputDialogClose(msg);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void AndroidSdk::OnBackButtonClick(const std::string&) {
    // Read anew on each press, so the window manager's hook is not called before the scripts that
    // supply it are up.
    if (GameContext::GetInstance().InitLuaComplete)
        CallHook(Hook("WindowManager.Instance", "OnBackButtonClick"));
    else
        ShowExitDialog();
}

void AndroidSdk::OnShowExitConfirmPanel(const std::string& param) {
    CallHook(Hook("ExitConfirmManager.Instance", "OpenWindow"), param);
}

void AndroidSdk::PushMessageArrive(const std::string& message) {
    CallHook(Hook("SdkManager.Instance", "PushMessageArrive"), message);
}

void AndroidSdk::OnSdkCallfunc(const std::string& param) {
    CallHook(Hook("SdkManager.Instance", "OnSdkCallfunc"), param);
}

}  // namespace Game
