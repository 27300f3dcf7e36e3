/*
 * Turns the description of an archive into an open bundle, using loaders that are pooled and
 * reused. The opening calls all pass BeginLoad, which admits one opening until Clear resets the
 * loader. An AES archive without bytes has to get them first; after that PrepareSource settles
 * whether the engine reads from memory or from a file, and at which offset. Asynchronous openings
 * leave their result in mAssetRequest, the synchronous one in mAssetBundle, and GetAssetBundle
 * looks at both. The pool has no lock, so it must stay on one thread.
 */
#include "asset/loader/asset_bundle_loader.h"

#include <vector>

#include "asset/loader/asset_url.h"
#include "asset/naming/asset_bundle_parser.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/encrypt_util.h"
#include "core/base/log.h"
#include "engine/assets/asset_bundle.h"
#include "net/http/object_extension_web.h"
#include "net/http/request_tools.h"
#include "support/files.h"

namespace Game {
namespace {

using Engine::AssetBundle;

std::vector<AssetBundleLoader::Ptr>& GetLoaderStack() {
    static std::vector<AssetBundleLoader::Ptr> sStackLoader;
    return sStackLoader;
}

}  // namespace

AssetBundleLoader::Ptr AssetBundleLoader::GetNew(std::string path, std::string md5, std::string url,
                                                 Data datas, AssetBundleNameMode nameMode,
                                                 AssetBundleEncryptMode encryptMode,
                                                 AssetBundleRootMode rootMode, AssetBundleAssetType assetType,
                                                 AssetBundleLocationType locationType) {
    auto& idle = GetLoaderStack();
    // An empty pool first receives a new loader, so the lines below can take one from the back in
    // either case.
    if (idle.empty())
        idle.push_back(std::make_shared<AssetBundleLoader>());
    Ptr loader = std::move(idle.back());
    idle.pop_back();
    loader->Clear();
    loader->mArchive = {std::move(path), std::move(md5), std::move(url), std::move(datas), nameMode,
                        encryptMode,     rootMode,       assetType,      locationType};
    return loader;
}

AssetBundleLoader::Ptr AssetBundleLoader::GetNew(std::string path, std::string md5, std::string url,
                                                 Data datas, AssetBundleAssetType assetType,
                                                 AssetBundleLocationType locationType) {
    // Asked before a loader is taken, so the null return leaves nothing to hand back to the pool.
    const auto* modes = RuntimeAssetBundleSettings::TryGetAssetData(assetType, locationType);
    if (!modes)
        return nullptr;
    return GetNew(std::move(path), std::move(md5), std::move(url), std::move(datas), modes->NameMode,
                  modes->EncryptMode, modes->RootMode, assetType, locationType);
}

AssetBundleLoader::Ptr AssetBundleLoader::Create(Archive archive) {
    auto loader = std::make_shared<AssetBundleLoader>();
    loader->mArchive = std::move(archive);
    return loader;
}

// The caller gives the loader up here. A later GetNew may hand out the same object, so a pointer
// kept beyond this call would come to show another archive, and collecting twice would put one
// loader into the pool two times. Clearing now, not just at reuse, lets go of the bytes and the
// bundle while the loader lies idle.
void AssetBundleLoader::Collect(Ptr loader) {
    if (!loader)
        return;
    loader->Clear();
    GetLoaderStack().push_back(std::move(loader));
}

// Resetting mIsLoad is what allows another opening. The bundle reference is dropped without a call
// to Unload, so whoever wants the archive takes it with GetAssetBundle beforehand.
void AssetBundleLoader::Clear() {
    mArchive = {.assetType = mArchive.assetType, .locationType = mArchive.locationType};
    mIsLoad = mIsDone = false;
    mAssetRequest = nullptr;
    mAssetBundle = nullptr;
}

Engine::Routine AssetBundleLoader::LoadAsync() {
    if (!BeginLoad())
        co_return;
    if (NeedsFetch()) {
        const auto request = CreateFetch();
        // Runs however the block is left, also when the routine is destroyed while it waits for
        // the request.
        const Support::ScopeExit release([&] { ObjectExtension::DisposeAll(request); });
        co_await request->Send();
        if (!TakeFetched(request))
            co_return;
    }
    DecryptAndLoadAb();
    co_await mAssetRequest;
}

void AssetBundleLoader::LoadAsync(const Ptr& loader, Support::Action callback) {
    if (!loader->BeginLoad())
        return;
    // The closure holds the shared pointer, which keeps the loader alive during the fetch although
    // no routine waits for it. When no source could be prepared there is no request to attach the
    // callback to.
    auto open = [loader, callback = std::move(callback)] {
        loader->DecryptAndLoadAb();
        if (loader->mAssetRequest && callback)
            loader->mAssetRequest->OnCompleted(callback);
    };
    if (!loader->NeedsFetch())
        return open();
    ObjectExtension::SendWebRequestAsync(loader->CreateFetch(), [loader, open](const auto& operation) {
        const bool fetched = loader->TakeFetched(operation->Request);
        // TakeFetched has already moved the bytes out, so the request can go before decoding
        // begins.
        ObjectExtension::DisposeAll(operation->Request);
        if (fetched)
            open();
    });
}

void AssetBundleLoader::Load() {
    if (!BeginLoad())
        return;
    // The opening ends within this call, so IsDone holds from here on even if no archive comes of
    // it.
    mIsDone = true;
    // Just the local folder is read here. For an AES archive in another location the caller must
    // pass the bytes, or PrepareSource finds no source; a failed read ends the same way, with
    // datas still null.
    if (NeedsFetch() && mArchive.locationType == AssetBundleLocationType::Local) {
        try {
            mArchive.datas =
                std::make_shared<Support::Bytes>(Support::ReadFile(AssetUrl::DeParseAssetUrl(mArchive.url)));
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    const auto source = PrepareSource();
    if (source && source->bytes)
        mAssetBundle = AssetBundle::LoadFromStream({source->bytes, source->offset});
    else if (source)
        mAssetBundle = AssetBundle::LoadFromFile(source->file, source->offset);
}

bool AssetBundleLoader::CheckLoad() const {
    if (mIsLoad)
        Log::Error("重复调用AssetBunderLoader的Load, path: {}, url: {}", mArchive.path, mArchive.url);
    return !mIsLoad;
}

Engine::Ref<AssetBundle> AssetBundleLoader::GetAssetBundle() const {
    return mAssetRequest ? mAssetRequest->Bundle : mAssetBundle;
}

bool AssetBundleLoader::IsDone() const {
    return mIsDone || (mAssetRequest && mAssetRequest->IsDone());
}

bool AssetBundleLoader::BeginLoad() {
    // A repeated call stops at CheckLoad. On the first one the exchange sets the flag and yields
    // its old value, false, so the result is true.
    return CheckLoad() && !std::exchange(mIsLoad, true);
}

bool AssetBundleLoader::NeedsFetch() const {
    return mArchive.encryptMode == AssetBundleEncryptMode::AES && !mArchive.datas;
}

std::shared_ptr<Engine::WebRequest> AssetBundleLoader::CreateFetch() const {
    auto request = Engine::WebRequest::Get(AssetUrl::ParseAssetUrl(mArchive.url));
    RequestTools::ApplyCertificateRule(*request);
    return request;
}

// On failure datas stays null, and both asynchronous openings stop before they create a bundle
// request.
bool AssetBundleLoader::TakeFetched(const std::shared_ptr<Engine::WebRequest>& request) {
    if (ObjectExtension::CheckError(request)) {
        Log::Error("[ERROR]AssetBundle load remote failed, name: {}, url: {}, result: {}, error: {}[/ERROR]",
                   mArchive.path, request->Url, Engine::NameOf(request->Result()), request->Error());
        return false;
    }
    mArchive.datas = std::make_shared<Support::Bytes>(request->Download->TakeData());
    return true;
}

std::optional<AssetBundleLoader::Source> AssetBundleLoader::PrepareSource() {
    const AssetBundleEncryptMode mode = mArchive.encryptMode;
    if (mode == AssetBundleEncryptMode::AES && mArchive.datas) {
        // Taken out of the archive so that the loader does not hold the encrypted bytes any longer
        // than the decoding lasts. The source gets the decoded bytes with offset 0.
        const Data cipher = std::exchange(mArchive.datas, nullptr);
        const auto keys = RuntimeAssetBundleSettings::GetEncryptKey(mArchive.locationType);
        return Source{.bytes = std::make_shared<Support::Bytes>(
                          AssetBundleParser::Decode(mArchive.path, *cipher, mode, keys))};
    }
    if (mode != AssetBundleEncryptMode::None && mode != AssetBundleEncryptMode::Offset)
        return std::nullopt;
    const int offset =
        mode == AssetBundleEncryptMode::Offset ? AssetBundleParser::GetOffset(mArchive.path) : 0;
    // The address wins over given bytes, so a caller who wants the bytes read must leave it empty.
    // With an offset of 32, a file or a shared buffer goes out whole and is read from byte 32,
    // while the copy made last goes out with offset 0.
    if (!mArchive.url.empty())
        return Source{.file = AssetUrl::DeParseAssetUrl(mArchive.url), .offset = static_cast<size_t>(offset)};
    if (!mArchive.datas)
        return std::nullopt;
    if (sUseStream)
        return Source{.bytes = mArchive.datas, .offset = static_cast<size_t>(offset)};
    return Source{.bytes = std::make_shared<Support::Bytes>(
                      EncryptUtil::OffsetDecrypt(*mArchive.datas, offset, mArchive.path))};
}

void AssetBundleLoader::DecryptAndLoadAb() {
    const auto source = PrepareSource();
    if (source && source->bytes)
        mAssetRequest = AssetBundle::LoadFromStreamAsync({source->bytes, source->offset});
    else if (source)
        mAssetRequest = AssetBundle::LoadFromFileAsync(source->file, source->offset);
}

}  // namespace Game
