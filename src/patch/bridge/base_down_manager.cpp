#include "patch/bridge/base_down_manager.h"

#include <fmt/chrono.h>

#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "engine/platform/host_bridge.h"
#include "engine/runtime/clock.h"
#include "patch/store/asset_store.h"
#include "patch/store/download_source.h"
#include "support/error.h"
#include "support/files.h"
#include "support/json.h"
#include "support/text.h"

namespace Game {

struct BaseDownManager::Run {
    std::vector<VersionAssetPtr> list;
    DownloadSource source;
};

BaseDownManager::BaseDownManager(int threads) : threadCount(threads) {}

BaseDownManager::~BaseDownManager() = default;

void BaseDownManager::Init(std::vector<VersionAssetPtr> list, int threads) {
    mRun = std::make_unique<Run>(Run{std::move(list), DownloadSource::Of(GameContext::GetInstance())});
    threadCount = threads;
}

void BaseDownManager::SetWebCallback(SuccessListener onSuccess, FailureListener onFailure,
                                     EndListener onEnd) {
    webSucceCallback = std::move(onSuccess);
    webFailCallback = std::move(onFailure);
    webEndCallback = std::move(onEnd);
}

void BaseDownManager::DropRun() {
    mRun.reset();
    webSucceCallback = nullptr;
    webFailCallback = nullptr;
}

void BaseDownManager::DownloadNotice(const std::string& args, Notice funcType) {
    const std::vector<std::string> pieces = Support::Split(args, TEXT_HASH);
    const std::vector<std::string> names = Support::Split(pieces[0], TEXT_SLASH);
    const std::string& target = names[names.size() > 1 ? 1 : 0];

    // Each listener is copied first: it may stop the run, which drops it.
    if (funcType == Notice::Success) {
        if (const auto listener = webSucceCallback)
            listener(target);
    } else if (funcType == Notice::Failure) {
        if (const auto listener = webFailCallback)
            listener(target, pieces.size() > 1 ? pieces[1] : "");
    } else if (funcType == Notice::End) {
        if (const auto listener = webEndCallback)
            listener(args == "1");
    }
}

std::string BaseDownManager::WriteListFile(std::string_view prefix) const {
    if (!mRun)
        throw Support::StateError("there is no download list");
    std::string text;
    for (const VersionAssetPtr& entry : mRun->list) {
        const VersionAsset& asset = *entry;
        if (!RuntimeAssetBundleSettings::TryGetAssetData(AssetBundleEnumHelper::GetAbAssetType(asset.path),
                                                         AssetBundleLocationType::Local))
            continue;
        const std::string fields[] = {AssetStore::HostRelativePath(asset.path), asset.patchVersion,
                                      asset.size, asset.md5};
        const std::string line = Support::Join(fields, TEXT_HASH);
        if (Support::Contains(line, "\n") || Support::Split(line, TEXT_HASH).size() != std::size(fields))
            throw Support::FormatError("the entry {:?} cannot be written as one line", asset.path);
        text += line + "\n";
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(Engine::Time().WallNow());
    std::string path = fmt::format("{}/{}{:%Y%m%d%H%M%S}", mRun->source.resRoot, prefix, fmt::localtime(now));
    Support::ReplaceFile(path, text, Support::Durability::Deferred);
    return path;
}

bool BaseDownManager::IsListFileName(std::string_view name, std::string_view prefix) {
    constexpr size_t kTimeLength = 14;
    return name.starts_with(prefix) && name.size() == prefix.size() + kTimeLength &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string_view::npos;
}

bool BaseDownManager::StartHostDownload(std::string_view method, const std::string& listFile) const {
    const DownloadSource& source = mRun->source;
    Support::Json settings = {
        {"downloadConfPath", listFile},
        {"resRoot", source.resRoot},
        {"patchPath", source.patchPath},
        {"patchBakPath", source.patchBakPath},
        {"threadCount", threadCount},
        {"useRangeRequest", source.useRangeRequest},
        {"useRangeRequestSize", source.useRangeRequestSize},
    };
    if (source.skipHttpsCertCheck)
        settings["skipHttpsCertCheck"] = true;
    return TryCallJavaFunc(method, {Support::ToJsonText(settings)});
}

bool BaseDownManager::TryCallJavaFunc(std::string_view method, const Engine::HostArgs& args) {
    try {
        Engine::HostObject::Activity().Call(method, args);
        return true;
    } catch (const std::exception& e) {
        Log::Error("TryCallJavaFunc failed, Message: {}, StackTrace: {}", e.what(), Support::StackTraceOf(e));
        return false;
    }
}

}  // namespace Game
