/*
 * Opens the code archive and the data archive, then serves modules from them by name. Load starts
 * both openings, and each completion stores its archive and counts itself; the second one, in
 * whatever order they arrive, runs the completion action. With editor scripts no archive is opened
 * and the action runs at once. The name of the data archive last chosen is shared by all loaders.
 */
#include "script/host/lua_asset_loader.h"

#include "asset/asset_manager.h"
#include "asset/naming/asset_bundle_name.h"
#include "core/config/key_const.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "core/utils/utils_loading.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"

namespace Game {
namespace {

constexpr std::string_view kProtocolModule = "data_protocol";
constexpr int kArchiveCount = 2;

std::optional<std::string> sFileLuaDataCur;

std::optional<Support::Bytes> ReadModule(const Engine::Ref<Engine::AssetBundle>& archive,
                                         std::string_view name) {
    const auto asset = archive ? archive->LoadAsset<Engine::TextAsset>(name) : nullptr;
    if (!asset)
        return std::nullopt;
    // The bytes are copied out before the asset is unloaded; callers keep the copy, not the asset.
    Support::Bytes bytes = asset->Bytes();
    Engine::Resources::UnloadAsset(asset);
    return bytes;
}

void Close(const Engine::Ref<Engine::AssetBundle>& archive) {
    if (archive)
        archive->Unload(false);
}

}  // namespace

LuaAssetLoader::LuaAssetLoader(GameContext& context, Support::Action completed)
    : mContext(context.weak_from_this()), mCompleted(std::move(completed)) {}

std::string LuaAssetLoader::FILE_LUA() {
    return AssetBundleName::LuaName().OriginName;
}

std::string LuaAssetLoader::FILE_LUA_DATA() {
    return AssetBundleName::LuaDataName().OriginName;
}

std::string LuaAssetLoader::FILE_LUA_DATA_CUR() {
    return sFileLuaDataCur ? *sFileLuaDataCur : FILE_LUA_DATA();
}

std::string LuaAssetLoader::GetLuaDataNameByLang(std::string_view lang) {
    return AssetBundleName::GetLuaDataNameByLang(lang).OriginName;
}

bool LuaAssetLoader::CheckIsLuaFile(std::string_view path) {
    return path == FILE_LUA() || path == FILE_LUA_DATA();
}

std::string LuaAssetLoader::GetRoot(const std::string& path) {
    return Utils::GetRoot(path);
}

void LuaAssetLoader::Load() {
    Release();
    if (AssetManager::UseEditorLua) {
        ExecuteLuaComplete();
        return;
    }
    const std::shared_ptr<GameContext> context = mContext.lock();
    // Once the context is gone nothing is opened, and the completion action doesn't run.
    if (!context)
        return;
    mCount = 0;
    // Raised before Open, because each completion captures the number current at that moment.
    ++mLoads;
    Open(*context, FILE_LUA(), &LuaAssetLoader::mAssetBundleLua);

    std::string dataName = FILE_LUA_DATA();
    // The variant needs both a supported language and an entry in the version list; if either is
    // missing, the default data archive is opened.
    if (const std::string language = context->CurLanguage(); context->CheckSupportLanguage(language)) {
        if (const std::string variant = GetLuaDataNameByLang(language); context->GetVersionAsset(variant)) {
            GameContext::LogInfo(
                "LuaAssetLoader",
                fmt::format("切换配置文件, 来源: 多语言, 语言: {}, 名称: {}", language, variant));
            dataName = variant;
        }
    }
    // Recorded before the archive is open, and kept after Release, so the file check can find
    // which data archive is in use.
    sFileLuaDataCur = dataName;
    Open(*context, dataName, &LuaAssetLoader::mAssetBundleData);
}

void LuaAssetLoader::Open(GameContext& context, const std::string& name, ArchiveMember archive) {
    // Holding self keeps the loader alive until the archive arrives, even if its owner has dropped
    // it.
    const auto onLoaded = [self = shared_from_this(), archive, load = mLoads](const LoadTaskPtr& task) {
        // If a second Load raises mLoads from 1 to 2, a late completion carrying 1 closes its own
        // archive and leaves the count and the members alone.
        if (load != self->mLoads) {
            Close(task->assetBundle);
            return;
        }
        (*self).*archive = task->assetBundle;
        // A failed opening counts as well, leaving its member null, so the action still runs and
        // modules of that archive are simply not found.
        if (++self->mCount == kArchiveCount)
            self->ExecuteLuaComplete();
    };
    context.LoaderManager->LoadFromFile(std::make_shared<LoadTask>(GetRoot(name), name, onLoaded, nullptr));
}

void LuaAssetLoader::ExecuteLuaComplete() {
    Support::RunOnce(mCompleted);
}

void LuaAssetLoader::Release() {
    Close(std::exchange(mAssetBundleLua, nullptr));
    Close(std::exchange(mAssetBundleData, nullptr));
}

std::optional<Support::Bytes> LuaAssetLoader::GetAsset(std::string_view path, std::string_view name) {
    return path.starts_with(KeyConst::DDD) ? GetAssetData(name) : GetAssetCode(name);
}

std::optional<Support::Bytes> LuaAssetLoader::GetAssetCode(std::string_view name) const {
    return ReadModule(mAssetBundleLua, name);
}

std::optional<Support::Bytes> LuaAssetLoader::GetAssetData(std::string_view name) {
    // Without the data archive the protocol module alone can still be answered, from the copy of
    // its last successful read.
    if (!mAssetBundleData)
        return name == kProtocolModule ? protocal : std::nullopt;
    std::optional<Support::Bytes> bytes = ReadModule(mAssetBundleData, name);
    if (bytes && name == kProtocolModule)
        protocal = bytes;
    return bytes;
}

}  // namespace Game
