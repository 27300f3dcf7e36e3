#pragma once

#include <memory>
#include <string>

#include "asset/loader/asset_bundle_loader.h"
#include "engine/runtime/routine.h"
#include "engine/scene/object.h"
#include "patch/manifest/version_asset.h"
#include "patch/store/download_workers.h"

namespace Game {

// A GET that is abandoned when its routine is stopped. It follows the client's certificate rule and gives
// up after a stretch without progress.
class ArchiveDownload {
public:
    explicit ArchiveDownload(std::string url);
    ArchiveDownload(const ArchiveDownload&) = delete;
    ArchiveDownload& operator=(const ArchiveDownload&) = delete;
    ~ArchiveDownload();

    Engine::Routine Send();

    bool Failed() const;
    std::string Outcome() const;  // "url: ..., result: ..., error: ..."
    Support::Bytes TakeBytes();

private:
    std::shared_ptr<Engine::WebRequest> mRequest;
};

// Opens with a pooled loader and gives that back. Without a loader `bundle` stays as it is.
Engine::Routine OpenWith(AssetBundleLoader::Ptr loader, Engine::Ref<Engine::AssetBundle>& bundle);

// Gets one archive open by whatever it takes: from where it should be, and failing that from the server, by
// way of the local folder. Once client repair has emptied that folder, what arrives is opened from memory
// and not stored.
class ArchiveFetch {
public:
    static constexpr int kRepairTries = 8;

    explicit ArchiveFetch(VersionAssetPtr entry) : mEntry(std::move(entry)) {}

    // Throws when a download cannot be stored.
    Engine::Routine Run();
    // None when every way failed.
    const Engine::Ref<Engine::AssetBundle>& Bundle() const { return mBundle; }

private:
    enum class Attempt { First, Repair };

    // Bytes that were not stored are opened as they are, not from where the archive should be.
    Engine::Routine Open(AssetBundleLoader::Data bytes, bool isStored = true);
    Engine::Routine DownloadAndOpen(std::string url, Attempt attempt);
    void Store(Support::ByteView bytes) const;

    VersionAssetPtr mEntry;
    Engine::Ref<Engine::AssetBundle> mBundle;
    bool mHadLoader = false;  // in the last call of Open
    bool mIsHalted = false;   // by client repair
    DownloadWorkers mHaltOnRepair{[this] { mIsHalted = true; }};
};

}  // namespace Game
