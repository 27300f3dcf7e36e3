// Small services that ask the host, the SDK or the engine.

#include "core/base/log.h"
#include "core/context/context_internals.h"
#include "core/loader/loader_manager.h"
#include "engine/platform/device.h"
#include "engine/platform/host_bridge.h"
#include "engine/runtime/runtime.h"
#include "sdk/sdk_mgr.h"
#include "support/digest.h"
#include "support/error.h"

namespace Game {

using Engine::HostObject;

std::string GameContext::GetMd5String(const std::string& str) const {
    return Support::Md5Hex(Support::AsBytes(str));
}

std::string GameContext::GetSHA1String(const std::string& str) const {
    return Support::ToHex(Support::Digest(Support::Digest::Kind::Sha1).Of(Support::AsBytes(str)));
}

namespace {

std::shared_ptr<Support::Digest> Shared(std::shared_ptr<Support::Digest>& shared, Support::Digest::Kind kind,
                                        bool create) {
    if (!shared)
        shared = std::make_shared<Support::Digest>(kind);
    return create ? std::make_shared<Support::Digest>(kind) : shared;
}

}  // namespace

std::shared_ptr<Support::Digest> GameContext::GetShareMd5(bool create) {
    return Shared(mInternals->md5, Support::Digest::Kind::Md5, create);
}

std::shared_ptr<Support::Digest> GameContext::GetShareSHA1(bool create) {
    return Shared(mInternals->sha1, Support::Digest::Kind::Sha1, create);
}

std::shared_ptr<StringBuilder> GameContext::GetShareStringBuilder(bool create) {
    auto& shared = mInternals->stringBuilder;
    if (!shared || create)
        shared = std::make_shared<StringBuilder>();
    return create ? std::make_shared<StringBuilder>() : shared;
}

bool GameContext::CheckIsOpenNetwork() const {
    return Engine::InternetReachability != Engine::NetworkReachability::NotReachable;
}

bool GameContext::CheckNetworkRechable(bool checkOpen) {
    return (!checkOpen || CheckIsOpenNetwork()) && GetNetworkType() != "None";
}

std::string GameContext::GetNetworkType() {
    std::string type;
    try {
        type = HostObject::Activity().CallText("GetNetworkType").value_or("");
    } catch (const std::exception& error) {
        Log::Error("获取网络链接类型出错了: {}", Support::Describe(error));
    }
    return type.empty() ? "WIFI" : type;
}

std::string GameContext::GetGeTuiClientid() {
    try {
        return HostObject::Activity().CallText("GetGeTuiClientid").value_or("");
    } catch (const std::exception& error) {
        Log::Exception(error);
        return {};
    }
}

const std::string& GameContext::NetworkType() {
    if (!mInternals->networkType)
        mInternals->networkType = GetNetworkType();
    return *mInternals->networkType;
}

const std::string& GameContext::GeTuiClient() {
    if (!mInternals->geTuiClientId)
        mInternals->geTuiClientId = GetGeTuiClientid();
    return *mInternals->geTuiClientId;
}

int GameContext::GetKeyboardHeight() {
    const Engine::Runtime& runtime = Engine::Runtime::Get();
    if (runtime.Options.TargetPlatform != Engine::Platform::Android)
        return 0;
    const HostObject view = HostObject::Activity().CallObject("getPlayer").CallObject("getView");
    const HostObject visible{"android.graphics.Rect"};
    view.Call("getWindowVisibleDisplayFrame", {visible});
    return runtime.Screen.Height - visible.CallInt("height");
}

void GameContext::InvokeNextFrame(Action action) {
    InvokeNextNFrame(std::move(action), 1);
}

void GameContext::InvokeNextNFrame(Action action, int count) {
    if (LoaderManager)
        LoaderManager->InvokeNextNFrame(std::move(action), count);
    else
        Log::Error("LoaderManager还没有初始化!");
}

std::shared_ptr<SdkMgr> GameContext::CreateSdkManager() {
    return SdkMgr::CreateInstance();
}

std::shared_ptr<SdkMgr> GameContext::SdkManager() const {
    return SdkMgr::GetInstance();
}

bool GameContext::GetSdkIsInit() const {
    const auto sdk = SdkManager();
    return !NoSdk && sdk && sdk->GetIsInit();
}

SdkRegionType GameContext::SdkRegion() const {
    return SdkMgr::SdkRegion();
}

}  // namespace Game
