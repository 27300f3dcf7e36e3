/*
 * Translates keys with the launcher's text document, which arrives in two stages. LoadAsync reads
 * the built-in resource and installs it through UpdateRes, then LoadArchiveCopy starts the
 * ReadArchive routine if the manifest lists an archive. A document from the archive replaces the
 * built-in one. Callers' end actions wait in one list, which RunEndActions empties when the
 * archive stage ends or is skipped. The context is held weakly and checked again after waits,
 * because it may be disposed while a load is under way.
 */
#include "launcher_ui/cn_res.h"

#include "asset/loader/archive_fetch.h"
#include "asset/loader/asset_locations.h"
#include "asset/naming/asset_paths.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "engine/assets/resources.h"
#include "launcher_ui/texts/cn_res_asset_object.h"
#include "patch/manifest/version_asset.h"
#include "support/error.h"
#include "support/files.h"

namespace Game {

namespace {

constexpr const char* kResourceName = "DataCnResAsset";
constexpr const char* kArchivePath = "asset$datacnresasset.asset.single";

void LogBuiltIn(std::string_view stage) {
    GameContext::LogInfo(CnRes::Name, fmt::format("加载{}, 位置: Resources, 资源名称: {}, {}", CnRes::Name,
                                                  CnRes::FILE_NAME, stage));
}

}  // namespace

CnRes::CnRes() : mContext(GameContext::GetInstance().weak_from_this()) {}

// Null both when the context has been destroyed and when it still exists but is disposed, so
// callers need one check only.
std::shared_ptr<GameContext> CnRes::LiveContext() const {
    auto ctx = mContext.lock();
    return ctx && !ctx->IsDisposed() ? ctx : nullptr;
}

std::string CnRes::GetText(const std::string& key, GameContext* ctx) {
    return (ctx ? *ctx : GameContext::GetInstance()).GetCnRes().GetTextImpl(key);
}

std::string CnRes::GetTextFormat(const std::string& key, GameContext* ctx,
                                 std::initializer_list<FormatArgument> arguments) {
    // Fetched outside the try block so that the handler can still return the unformatted text.
    std::string text = GetText(key, ctx);
    try {
        return FormatComposite(text, arguments);
    } catch (const Support::FormatError& error) {
        Log::Error("{}: the text of {} is shown unformatted: {}", Name, key, error.what());
        return text;
    }
}

std::string CnRes::GetTextImpl(const std::string& key) const {
    const auto ctx = mContext.lock();
    // Needs both a document and a context to know the language. Before the first document is in,
    // or once the context is gone, the key itself comes back.
    return mTextObj && ctx ? mTextObj->GetText(key, GameContext::GetRealLanguage(ctx->CurLanguage())) : key;
}

void CnRes::UpdateRes(const Engine::Ref<CnResAssetObject>& document) {
    if (!document)
        return;
    // Prepared before it is put in place, so GetTextImpl does not look anything up in an
    // unprepared document.
    document->Prepare();
    mTextObj = document;
}

bool CnRes::CheckExistLocalAsset(const std::string& physicalPath, const std::string& md5) const {
    constexpr auto kLocal = AssetBundleLocationType::Local;
    const auto ctx = mContext.lock();
    const auto* modes = RuntimeAssetBundleSettings::TryGetAssetData(AssetBundleAssetType::Asset, kLocal);
    // The file name depends on the name mode, root mode and key configured for the Local location,
    // so it has to be derived the same way here. A missing context or missing settings count as no
    // file.
    return ctx && modes &&
           Support::FileExists(
               ctx->LocalResPath + "/" +
               AssetPaths::GetAssetRealPath(physicalPath, md5, modes->NameMode, modes->RootMode,
                                            RuntimeAssetBundleSettings::GetEncryptKey(kLocal)));
}

void CnRes::LoadAsync(Support::Action endAction) {
    // An empty action is not queued, but the load still runs.
    if (endAction)
        mEndActions.push_back(std::move(endAction));
    LogBuiltIn("开始加载 >>");
    const auto request = Engine::Resources::LoadAsync(kResourceName, CnResAssetObject::StaticType());
    // The handler holds this object weakly, so a pending load does not keep it alive. The request
    // is captured as a plain pointer, since an owning one inside its own handler would form a
    // cycle.
    request->OnCompleted([weak = weak_from_this(), loaded = request.get()] {
        const auto self = weak.lock();
        if (!self || !self->LiveContext())
            return;
        LogBuiltIn("加载结束 <<");
        // If no document came, UpdateRes keeps what was there and the archive is still tried.
        self->UpdateRes(Engine::Cast<CnResAssetObject>(loaded->Asset()));
        self->LoadArchiveCopy();
    });
}

void CnRes::LoadArchiveCopy() {
    // Call this only while the context is live, as the handler in LoadAsync has just checked: the
    // result is used without a test.
    const auto ctx = LiveContext();
    const auto entry = ctx->GetOpenVersionAsset(kArchivePath);
    if (entry && ctx->LoaderManager)
        ctx->LoaderManager->StartRoutine(ReadArchive(shared_from_this(), entry->path, entry->md5));
    else
        RunEndActions();
}

// The parameters are taken by value because the routine outlives the call that starts it, and
// references could dangle after the first wait. Owning `self` also keeps the raw pointer bound
// below valid.
Engine::Routine CnRes::ReadArchive(std::shared_ptr<CnRes> self, std::string path, std::string md5) {
    std::string location;
    Engine::Ref<CnResAssetObject> document;
    try {
        const AssetLocations::Address address = AssetLocations::GetAssetLoadFromFileUrl(
            path, md5, std::bind_front(&CnRes::CheckExistLocalAsset, self.get()));
        location = AssetBundleEnumHelper::GetText(address.locationType);
        GameContext::LogInfo(
            Name, fmt::format("加载{} 位置: ab+{}, 资源名称: {}, 开始加载 >>", Name, location, path));

        Engine::Ref<Engine::AssetBundle> archive;
        co_await OpenWith(AssetBundleLoader::GetNew(path, md5, address.url, nullptr,
                                                    AssetBundleAssetType::Asset, address.locationType),
                          archive);
        // An archive that did not open leaves `document` empty, which is logged as a failure
        // further down. The texts already in use then stay.
        if (archive) {
            const auto objects = archive->LoadAllAssetsAsync();
            co_await objects;
            document = Engine::Cast<CnResAssetObject>(objects->Asset());
            co_await Engine::NextFrame();
        }
    } catch (const std::exception& error) {
        // The error stops here, so control still reaches the end actions below.
        Log::Exception(error);
    }
    if (document) {
        self->UpdateRes(document);
        co_await Engine::NextFrame();
    }
    // The context may have been disposed during the waits. The end actions are then left unrun.
    if (!self->LiveContext())
        co_return;
    GameContext::LogInfo(Name, fmt::format("加载{}, 位置: ab+{}, 资源名称: {}, {} <<", Name, location, path,
                                           document ? "完成加载" : "加载失败"));
    self->RunEndActions();
}

void CnRes::RunEndActions() {
    // The list is emptied before the first action runs, so an action that calls LoadAsync adds to
    // a fresh list and not to the one being walked. Loads that overlap share the list: the first
    // to finish runs all that is queued.
    for (const Support::Action& action : std::exchange(mEndActions, {}))
        action();
}

}  // namespace Game
