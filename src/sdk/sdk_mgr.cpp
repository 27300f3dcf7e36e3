/*
 * Keeps the one manager in a file-level shared pointer and sends its calls through the bridge
 * component, where Forward takes a handler interface and the member to call on it. Init and login
 * are two-way: the request stores its callback, and OnInitComplete or OnLoginComplete later picks
 * it up. A login that finds no callback goes on to a script hook.
 */
#include "sdk/sdk_mgr.h"

#include "core/config/cs_version.h"
#include "core/context/game_context.h"
#include "engine/scene/game_object.h"
#include "script/host/script_hooks.h"
#include "sdk/bridge/android_sdk.h"
#include "sdk/handlers/other_capabilities.h"
#include "sdk/plugins/tavoro_api.h"

namespace Game {
namespace {

using Fusion = ITvRhSdkHandlerForAndroid;

std::shared_ptr<SdkMgr> sInstance;

}  // namespace

std::shared_ptr<SdkMgr> SdkMgr::CreateInstance() {
    if (!sInstance)
        sInstance = std::make_shared<SdkMgr>();
    return sInstance;
}

std::shared_ptr<SdkMgr> SdkMgr::GetInstance() {
    return sInstance;
}

SdkRegionType SdkMgr::SdkRegion() {
    return CSVersion::IsInit ? CSVersion::regionType : SdkRegionType::China;
}

void SdkMgr::ExtEventFuncByType(const std::string& eventType) {
    if (sInstance && sInstance->mAndroidBridge)
        sInstance->mAndroidBridge->Forward<Fusion>(&Fusion::ExtEventFuncByType, eventType);
}

void SdkMgr::InitSdk(Support::Action callback) {
    // Stored before StartSdk, so a completion reported during that call already finds it.
    mInitCallback = std::move(callback);
    // Only the first call builds the scene object; later calls start the same component again. The
    // object must outlive scene changes, or the bridge would vanish with the scene that was open
    // at launch.
    if (!mAndroidBridge) {
        const auto object = Engine::GameObject::Create("SdkGameObject");
        object->KeepAcrossScenes();
        mAndroidBridge = &object->AddComponent<AndroidSdk>();
    }
    mAndroidBridge->StartSdk();
}

void SdkMgr::OnInitComplete(const std::string&) {
    GameContext::LogInfo("SdkManager", "OnInitComplete");
    Support::RunOnce(mInitCallback);
}

bool SdkMgr::GetIsInit() {
    return mAndroidBridge && mAndroidBridge->Forward<INormalSdkHandler>(&INormalSdkHandler::GetIsInit);
}

bool SdkMgr::CheckCanInit(bool force) {
    return force || (mAndroidBridge && mAndroidBridge->CheckCanInit());
}

void SdkMgr::Dispose() {
    // Holds the object until the end of this method: resetting sInstance may drop the last other
    // owner while the members below are still in use.
    const auto self = shared_from_this();
    if (sInstance == self)
        sInstance.reset();
    mInitCallback = mLoginCallback = nullptr;
    // The member is emptied first, so a call that comes back in during the bridge's Dispose finds
    // no bridge, and a second Dispose skips this block.
    if (const auto bridge = std::exchange(mAndroidBridge, nullptr)) {
        bridge->Dispose();
        Engine::Destroy(&bridge->Owner());
    }
}

void SdkMgr::ShowLoginView(Support::Action callback, bool isReLogin) {
    mLoginCallback = std::move(callback);
    if (!mAndroidBridge)
        return;
    // The weak pointer lets a pending login outlive the manager without keeping it alive; the late
    // result is then dropped.
    const auto onLogin = [weak = weak_from_this()](std::shared_ptr<LoginResult> result) {
        if (const auto self = weak.lock())
            self->OnLoginComplete(std::move(result));
    };
    mAndroidBridge->Forward<INormalSdkHandler>(&INormalSdkHandler::ShowLoginView, onLogin, isReLogin);
}

void SdkMgr::OnLoginComplete(std::shared_ptr<LoginResult> result) {
    GameContext::LogInfo("SdkManager", "OnLoginComplete");
    // Stored first, so the callback or the script already reads the new result from
    // GetLoginResult.
    SetLoginResult(std::move(result));
    // A copy, since it stays stored and may replace itself.
    if (const Support::Action callback = mLoginCallback)
        callback();
    else
        CallHook(Hook("SdkManager.Instance", "OnLoginOnFinish"));
}

void SdkMgr::SetLoginResult(std::shared_ptr<LoginResult> result) {
    mLoginResult = result ? std::move(result) : std::make_shared<LoginResult>();
}

void SdkMgr::SendMessageToLua(const std::string& funcName, const std::string& jsonStr) {
    CallHook(Hook("SdkManager.Instance", "HandleUnityMessage"), funcName, jsonStr);
}

std::optional<std::string> SdkMgr::GetLanguage() {
    if (!mAndroidBridge)
        return std::nullopt;
    return mAndroidBridge->Forward<Fusion>(&Fusion::GetLanguage);
}

void SdkMgr::SetLanguage(const std::string& lang) {
    if (mAndroidBridge)
        mAndroidBridge->Forward<Fusion>(&Fusion::SetLanguage, lang);
}

void SdkMgr::LoadLanguageCode(StringAction callback) {
    if (mAndroidBridge)
        mAndroidBridge->Forward<Fusion>(&Fusion::LoadLanguageCode, std::move(callback));
}

std::optional<std::string> SdkMgr::GetDevicesStr() {
    return mAndroidBridge ? mAndroidBridge->Forward<Fusion>(&Fusion::GetDeviceStr) : std::nullopt;
}

void SdkMgr::OnContextComplete() {
    if (GameContext::GetInstance().NoSdk)
        TavoroApi::Init();
}

}  // namespace Game
