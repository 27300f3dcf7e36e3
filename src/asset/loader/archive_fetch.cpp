/*
 * Brings one archive into mBundle, from a local file or by download. Run first tries the place
 * that AssetLocations names, and if no bundle comes of it, fetches the archive again from the
 * remote address. A download is converted by TryParseRemote2Local, stored if writing is still
 * allowed, and then opened through a loader. mHadLoader carries the result of Open back to Run,
 * where it ends the repair loop.
 */
#include "asset/loader/archive_fetch.h"

#include "asset/asset_manager.h"
#include "asset/loader/asset_locations.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "engine/assets/asset_bundle.h"
#include "net/http/object_extension_web.h"
#include "net/http/request_tools.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "support/files.h"
#include "support/paths.h"

namespace Game {

using Engine::Routine;

namespace {

constexpr int kStallSeconds = 15;
constexpr auto kType = AssetBundleAssetType::Asset;

}  // namespace

// The request is only prepared here; nothing goes out until Send is awaited, and Failed, Outcome
// and TakeBytes are meant for afterwards.
ArchiveDownload::ArchiveDownload(std::string url) : mRequest(Engine::WebRequest::Get(std::move(url))) {
    mRequest->StallTimeout = kStallSeconds;
    RequestTools::ApplyCertificateRule(*mRequest);
}

// Disposing here covers every way out of DownloadAndOpen, including the early returns after a
// failure.
ArchiveDownload::~ArchiveDownload() {
    ObjectExtension::DisposeAll(mRequest);
}

Routine ArchiveDownload::Send() {
    co_await mRequest->Send();
}

bool ArchiveDownload::Failed() const {
    return ObjectExtension::CheckError(mRequest);
}

std::string ArchiveDownload::Outcome() const {
    return fmt::format("url: {}, result: {}, error: {}", mRequest->Url, Engine::NameOf(mRequest->Result()),
                       mRequest->Error());
}

Support::Bytes ArchiveDownload::TakeBytes() {
    return mRequest->Download->TakeData();
}

// The bundle is written through a reference across a suspension, so its owner must outlive the
// routine. Without a loader it is left as it was. The loader is given to Collect only after its
// bundle has been read.
Routine OpenWith(AssetBundleLoader::Ptr loader, Engine::Ref<Engine::AssetBundle>& bundle) {
    if (!loader)
        co_return;
    co_await loader->LoadAsync();
    bundle = loader->GetAssetBundle();
    AssetBundleLoader::Collect(std::move(loader));
}

Routine ArchiveFetch::Run() {
    const auto address = AssetLocations::GetAssetLoadFromFileUrl(mEntry->path, mEntry->md5);
    if (address.locationType == AssetBundleLocationType::Remote)
        co_await DownloadAndOpen(address.url, Attempt::First);
    else
        co_await Open(nullptr);
    if (mBundle)
        co_return;

    // Once a fresh copy has had its chance to open, fetching the same bytes again would not help.
    const std::string url = AssetLocations::GetAssetRemoteUrl(mEntry->path, mEntry.get());
    // The first attempt may have set this, which would keep the loop from running at all. A failed
    // download or unreadable bytes leave it false and allow another try; once a loader has been
    // made the loop ends, even if no bundle came out.
    mHadLoader = false;
    for (int tries = 0; tries < kRepairTries && !mHadLoader; ++tries)
        co_await DownloadAndOpen(url, Attempt::Repair);
}

Routine ArchiveFetch::Open(AssetBundleLoader::Data bytes, bool isStored) {
    auto address = AssetLocations::GetAssetLoadFromFileUrl(mEntry->path, mEntry->md5);
    // Bytes that were not written have no file behind them, so the loader gets an empty URL.
    if (!isStored)
        address = {.url = {}, .locationType = AssetBundleLocationType::Local};  // opened from the bytes
    auto loader = AssetBundleLoader::GetNew(mEntry->path, mEntry->md5, address.url, std::move(bytes), kType,
                                            address.locationType);
    mHadLoader = loader != nullptr;
    co_await OpenWith(std::move(loader), mBundle);
}

Routine ArchiveFetch::DownloadAndOpen(std::string url, Attempt attempt) {
    ArchiveDownload download(std::move(url));
    {
        // The background download makes way while the player waits for this one.
        const auto subpackages = CSSubpackageManager::GetInstance().shared_from_this();
        subpackages->IncreaseAssetLoadCount();
        // Runs when the block is left, also by an exception, so the count raised above is always
        // lowered again. The block ends before parsing and opening, and the shared pointer keeps
        // the manager alive while the download is awaited.
        const Support::ScopeExit resume([&] { subpackages->DecreaseAssetLoadCount(); });
        co_await download.Send();
    }
    if (download.Failed()) {
        Log::Error("[ERROR]DaemonLoad, {} {}[/ERROR]",
                   attempt == Attempt::First ? "load asset from remote failed,"
                                             : "retryload asset from remote failed",
                   download.Outcome());
        co_return;
    }

    // Assigned and not added up, so the value stays 1 however many repairs a path needs. It is set
    // as soon as a repair download succeeds, before the bytes are known to be readable.
    if (attempt == Attempt::Repair)
        AssetManager::RetryLoadCount[mEntry->path] = 1;
    auto bytes = AssetBundleParser::TryParseRemote2Local(mEntry->path, kType, download.TakeBytes());
    if (!bytes)
        co_return;
    // Once client repair has emptied the folder, or the client is quitting, nothing more is written there.
    const bool isStored = !mIsHalted && !GameContext::GetInstance().IsQuit;
    // Has to come before the next statement, which moves the bytes away.
    if (isStored)
        Store(*bytes);
    co_await Open(std::make_shared<const Support::Bytes>(std::move(*bytes)), isStored);
}

void ArchiveFetch::Store(Support::ByteView bytes) const {
    const std::string realPath =
        AssetManager::GetAssetRealPath(mEntry->path, mEntry->md5, kType, AssetBundleLocationType::Local);
    // No frame waits for the disk: a copy that a power cut spoils does not open, and is fetched again.
    Support::ReplaceFile(Support::JoinChecked(GameContext::GetInstance().LocalResPath, realPath), bytes,
                         Support::Durability::Deferred);
    // Both records follow the write, so that neither names a file that is not there yet.
    AssetManager::AddLocalAsset(mEntry->path, mEntry->md5);
    CSSubpackageManager::GetInstance().SetResWrited(mEntry->path);
}

}  // namespace Game
