/*
 * Feeds archives from a queue into the pool and tells waiting requests about them, all with
 * routines that take turns on one thread. Load queues the missing paths and registers the request;
 * a DaemonLoad worker takes a path, gets the archive through ArchiveFetch and pools it, with its
 * objects or without them. Reading objects later is the part of a separate routine that can be
 * switched on and off. mUnderWay keeps a path from being queued twice and needs no lock, since
 * control changes hands just at a co_await.
 */
#include "asset/loader/asset_loader.h"

#include "asset/loader/archive_fetch.h"
#include "asset/loader/loading_entry_manager.h"
#include "asset/pool/asset_names.h"
#include "asset/pool/asset_pool.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/log.h"
#include "core/context/game_context.h"
#include "engine/assets/asset_bundle.h"
#include "engine/platform/device.h"
#include "engine/runtime/clock.h"
#include "engine/scene/game_object.h"

namespace Game {

using Engine::AssetBundle;
using Engine::NextFrame;
using Engine::Ref;
using Engine::Routine;

namespace {

void HandleAssetBundleContent(const std::string& physicalPath, int holdTime, AssetBundle& bundle,
                              const ObjectList* objs) {
    if (AssetNames::IsShaderArchive(physicalPath))
        AssetPool::ParseShaderBundle(physicalPath, holdTime, bundle, objs);
    else
        AssetPool::ParseBundle(physicalPath, holdTime, bundle, objs);
}

// Writes to a reference in the caller's frame, so the caller has to await it to the end. Each
// early return leaves `bundle` unset, which the caller then reports as a null record.
Routine OpenRecordFile(std::string physicalPath, Ref<AssetBundle>& bundle) {
    const VersionAssetPtr entry = GameContext::GetInstance().GetVersionAsset(physicalPath);
    if (!entry)
        co_return;
    const auto address = AssetLoader::GetAssetWebUrl(physicalPath, entry->md5);
    ArchiveDownload download(address.url);
    co_await download.Send();
    if (download.Failed()) {
        Log::Error("[ERROR]加载资源记录文件出错, name: {}, {}[/ERROR]", physicalPath, download.Outcome());
        co_return;
    }
    // Given an address as well, the loader would take that for a file, even one on the server.
    co_await OpenWith(AssetBundleLoader::GetNew(physicalPath, entry->md5, "",
                                                std::make_shared<Support::Bytes>(download.TakeBytes()),
                                                AssetBundleAssetType::Record, address.locationType),
                      bundle);
}

}  // namespace

AssetLoader& AssetLoader::GetInstance() {
    // The pointer is set before Initialize runs, because the routines started there begin at once
    // and may ask for the instance; they must find this one and not create a second.
    if (!sInstance) {
        const auto owner = Engine::GameObject::Create("AssetLoaderProxy");
        owner->KeepAcrossScenes();
        sInstance = &owner->AddComponent<AssetLoader>();
        sInstance->Initialize();
    }
    return *sInstance;
}

void AssetLoader::Dispose() {
    // An instance that is no longer the singleton must not clear the pointer to its successor.
    if (sInstance.Get() == this)
        sInstance = nullptr;
    StopAllRoutines();
}

// Both limits fall in the middle group: 1499 gives 5 workers, 1500 and 3000 give 8, 3001 gives 10.
int AssetLoader::WorkerCountFor(int systemMemoryMegabytes) {
    if (systemMemoryMegabytes < 1500)
        return 5;
    return systemMemoryMegabytes > 3000 ? 10 : 8;
}

void AssetLoader::Initialize() {
    // Sets the pool's clock before a routine can pool anything; it would read 0 until the first
    // frame otherwise.
    Update();
    for (int count = WorkerCountFor(Engine::SystemMemoryMegabytes()); count > 0; --count)
        StartRoutine(DaemonLoad());
    StartRoutine(DaemonDeleteAsset());
    CheckStartLoadAllAssets();
}

void AssetLoader::Update() {
    curFrameTime = Engine::Time().SinceStartup();
}

void AssetLoader::Load(const std::string& path, const PhysicalPaths& physicalPaths, int holdTime,
                       ObjectCallback callback) {
    EnqueuePhysicalPathList(*physicalPaths, holdTime);
    LoadingEntryManager::LoadEntry(path, physicalPaths, std::move(callback));
    if (!mLoadAllAssetCoroutine.IsRunning())
        LoadAllBundleAssets(*physicalPaths);  // whatever was left unread when that routine was stopped
}

void AssetLoader::EnqueuePhysicalPathList(const std::vector<std::string>& physicalPaths, int holdTime) {
    for (const std::string& physicalPath : physicalPaths) {
        // The pool is asked first, so a pooled path does not enter mUnderWay. A path already under
        // way fails the insertion and the new request is dropped with its hold time: queued with 5
        // and asked for again with 60, it keeps 5.
        if (!AssetPool::HasAsset(physicalPath) && mUnderWay.insert(physicalPath).second)
            mToLoadQueue.Enqueue(LoadAsset{physicalPath, holdTime});
    }
}

Routine AssetLoader::DaemonLoad() {
    for (;; co_await NextFrame{}) {
        const std::optional<LoadAsset> job = mToLoadQueue.Dequeue();
        // Continuing still passes through the loop's co_await, so an idle worker looks at the
        // queue once a frame.
        if (!job)
            continue;
        try {
            co_await LoadIntoPool(*job);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
        // Whatever went wrong, the path ends up in the pool, so it is not queued again while that
        // entry stays. This comes before the erase, and no co_await lies between them, so other
        // routines do not see the path in neither place.
        if (!AssetPool::HasAsset(job->physicalPath))
            AssetPool::AddEmptyAsset(job->physicalPath);
        mUnderWay.erase(job->physicalPath);
    }
}

Routine AssetLoader::LoadIntoPool(LoadAsset job) {
    const VersionAssetPtr entry = GameContext::GetInstance().GetVersionAsset(job.physicalPath);
    if (!entry || !RuntimeAssetBundleSettings::TryGetAssetData(AssetBundleAssetType::Asset,
                                                               AssetBundleLocationType::Local))
        co_return;

    ArchiveFetch fetch(entry);
    try {
        co_await fetch.Run();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    if (!fetch.Bundle()) {
        Log::Error("[ERROR]Asset not exist and retryload failed, path: {}[/ERROR]", job.physicalPath);
    } else if (AssetManager::UseCoroutineLoadAB && mLoadAllAssetCoroutine.IsRunning()) {
        // Scripts can write the switch without starting the routine, so both are asked.
        HandleAssetBundleContent(job.physicalPath, job.holdTime, *fetch.Bundle(), nullptr);
    } else {
        // With no object-reading routine at work, the objects are read before the archive is
        // pooled, so it enters the pool complete.
        const auto request = fetch.Bundle()->LoadAllAssetsAsync();
        co_await request;
        HandleAssetBundleContent(job.physicalPath, job.holdTime, *fetch.Bundle(), &request->AllAssets);
    }
}

void AssetLoader::CheckStartLoadAllAssets() {
    // Equal means that the routine already matches the switch, which makes repeated calls
    // harmless.
    if (AssetManager::UseCoroutineLoadAB == mLoadAllAssetCoroutine.IsRunning())
        return;
    if (AssetManager::UseCoroutineLoadAB) {
        mLoadAllAssetCoroutine = StartRoutine(DaemonLoadAllAssets());
    } else {
        // The handle is emptied before the poll, so code that the poll reaches already sees the
        // routine as stopped.
        std::exchange(mLoadAllAssetCoroutine, {}).Stop();
        LoadingEntryManager::PollLoadingAssets(true);
    }
}

Routine AssetLoader::DaemonLoadAllAssets() {
    for (;; co_await NextFrame{})
        LoadingEntryManager::PollLoadingAssets(false);
}

void AssetLoader::LoadAllBundleAssets(const std::vector<std::string>& physicalPaths) {
    for (const std::string& physicalPath : physicalPaths) {
        const std::shared_ptr<Asset> asset = AssetPool::GetAsset(physicalPath);
        if (!asset || asset->loadAssetsDone || asset->loadingAssets)
            continue;
        if (asset->assetBundle) {
            // Set before the routine starts, since that may run to its end at once and clear the
            // flag; set afterwards, it would stay true and the archive would be skipped from then
            // on.
            asset->loadingAssets = true;
            StartRoutine(LoadOneBundleAssets(asset));
        } else {
            // An empty entry has nothing to read, so it counts as done straight away.
            asset->loadAssetsDone = true;
        }
    }
}

Routine AssetLoader::LoadOneBundleAssets(std::shared_ptr<Asset> asset) {
    const auto request = asset->assetBundle->LoadAllAssetsAsync();
    co_await request;
    // During the wait the pool may have dropped this entry or put another under the same path. The
    // shared pointer keeps the old one valid, but its objects are then not filled in.
    if (AssetPool::GetAsset(asset->physicalPath) == asset)
        AssetPool::FillAssetObjs(*asset, request->AllAssets, false);
    asset->loadAssetsDone = true;
    asset->loadingAssets = false;
}

Routine AssetLoader::DaemonDeleteAsset() {
    for (;;) {
        // Waiting comes first, so the first sweep falls ten frames after the start and not before
        // anything can have been requested.
        for (int frame = 0; frame < kSweepFrames; ++frame)
            co_await NextFrame{};
        AssetPool::DeleteZeroReferencedAsset(false);
    }
}

void AssetLoader::LoadAssetRecord(const std::string& physicalPath, RecordCallback callback) {
    // One that ended at once may have started the next, which is then the current one.
    if (const auto routine = StartRoutine(DoLoadAssetRecord(physicalPath, std::move(callback)));
        routine.IsRunning())
        mAssetRecordCoroutine = routine;
}

// A load stopped while it waits does not call its callback, not even with null.
void AssetLoader::StopLoadAssetRecord() {
    std::exchange(mAssetRecordCoroutine, {}).Stop();
}

Routine AssetLoader::DoLoadAssetRecord(std::string physicalPath, RecordCallback callback) {
    Log::Debug("加载AssetRecord, 资源名称: {}, 开始加载 >>", physicalPath);
    Ref<AssetBundle> bundle;
    try {
        co_await OpenRecordFile(physicalPath, bundle);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    // Emptied before the callback runs, so that a record load started from there keeps its own
    // handle.
    mAssetRecordCoroutine = {};

    // Runs after the callback, also if that throws. Unload(true) destroys the loaded objects too,
    // so the callback must copy what it wants to keep.
    const Support::ScopeExit unload([&] {
        if (bundle)
            bundle->Unload(true);
    });
    Ref<AssetRecordScriptableObject> record;
    if (bundle) {
        record = Engine::Cast<AssetRecordScriptableObject>(AssetPool::GetMainObject(*bundle));
        Log::Debug("加载AssetRecord, 资源名称: {}, 加载结束 <<", physicalPath);
    }
    if (callback)
        callback(record.Get());
}

}  // namespace Game
