#pragma once

#include <optional>

#include "asset/asset_manager.h"
#include "asset/loader/asset_locations.h"
#include "asset/pool/asset_record.h"
#include "core/base/segment_queue.h"
#include "engine/scene/behaviour.h"

namespace Engine {
class AssetBundle;
}

namespace Game {

struct Asset;

// Turns queued physical paths into archives in the pool, with a few workers that are routines on the main
// thread. It also reads the archives' objects, sweeps the pool and loads the record files.
//
// Between frames an archive is in at most one of the queue, a worker's hands and the pool. One that cannot
// be opened reaches the pool too, as an empty entry.
class AssetLoader final : public Engine::Behaviour, public AssetLocations {
    ENGINE_OBJECT(AssetLoader, Behaviour);

    using RecordCallback = std::function<void(const AssetRecordScriptableObject* record)>;

    static inline int DELETE_ASSET_INTERVAL = 30;  // scripts may set it; the sweep goes by kSweepFrames
    static constexpr int kSweepFrames = 10;
    static inline double curFrameTime =
        0;  // the pool's clock: real seconds since start-up, taken once a frame

    // On the persistent scene object "AssetLoaderProxy", made and started on first use.
    static AssetLoader& GetInstance();
    // Stops being the singleton and abandons what is queued or loading.
    void Dispose();

    static int WorkerCountFor(int systemMemoryMegabytes);

    void Load(const std::string& path, const PhysicalPaths& physicalPaths, int holdTime,
              ObjectCallback callback);
    // An archive keeps the hold time of the request that queued it.
    void EnqueuePhysicalPathList(const std::vector<std::string>& physicalPaths, int holdTime);

    // Starts or stops the object-reading routine, as AssetManager::UseCoroutineLoadAB says.
    void CheckStartLoadAllAssets();
    // Starts reading the objects of those archives that are pooled without them.
    void LoadAllBundleAssets(const std::vector<std::string>& physicalPaths);

    // The callback gets null for a record file that cannot be read. The record is unloaded when it returns.
    void LoadAssetRecord(const std::string& physicalPath, RecordCallback callback);
    void StopLoadAssetRecord();

private:
    struct LoadAsset {
        std::string physicalPath;
        int holdTime = 0;
    };

    void Initialize();
    void Update() override;

    Engine::Routine DaemonLoad();
    Engine::Routine LoadIntoPool(LoadAsset job);
    static Engine::Routine DaemonLoadAllAssets();
    static Engine::Routine LoadOneBundleAssets(std::shared_ptr<Asset> asset);
    static Engine::Routine DaemonDeleteAsset();
    Engine::Routine DoLoadAssetRecord(std::string physicalPath, RecordCallback callback);

    static inline Engine::Ref<AssetLoader> sInstance;
    SegmentQueue<std::optional<LoadAsset>> mToLoadQueue;
    Support::TextSet mUnderWay;  // queued, or in a worker's hands
    Engine::RoutineHandle mLoadAllAssetCoroutine;
    Engine::RoutineHandle mAssetRecordCoroutine;
};

}  // namespace Game
