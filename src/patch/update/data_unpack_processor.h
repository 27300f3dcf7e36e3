#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "patch/manifest/version_reader.h"
#include "patch/update/update_step.h"

namespace Game {

// The first run's copy of the package into the resource folder: the data archives, the maps and the
// languages' manifests. It ends only when all of them are on the disk; after a failure the player may have it
// start again.
class DataUnpackProcessor : public UpdateStep {
public:
    // `reader` is the package's manifest.
    DataUnpackProcessor(GameContext& context, const VersionReader& reader, int zipFileCount);

    void DealUnpack(Support::Action completedAction);

protected:
    void DealImpl() override;
    void StopThreads() override;
    void OnFailure(const std::exception& error) override;

private:
    void Unpack();
    void Request(const std::string& name, std::function<void(Support::ByteView)> write);
    void WriteEntry(const VersionAsset& entry, Support::ByteView content);
    void QueueArchive(Support::ByteView content);
    void WriteArchives(const std::string& folder, const std::stop_token& stop);
    void ShowProgress();

    std::vector<VersionAssetPtr> mAssetList;
    const int mZipFileCount;
    int mZipFileNeedCount = 0;
    size_t mLoadedCount = 0;

    std::mutex mLock;  // guards the three below
    std::deque<Support::Bytes> mWriteQueue;
    int mWriteCount = 0;
    std::optional<std::string> mWriteFailure;
    std::condition_variable_any mArchiveQueued;
    std::jthread mWriteThread;
};

}  // namespace Game
