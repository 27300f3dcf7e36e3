/*
 * Copies the package's data archives and selected single files into the resource folder. Unpack is
 * the centre: each call starts one load, whose callback stores or queues the content and calls
 * Unpack again, first for the archives and then for the single files. Archives are expanded on a
 * write thread, which shares its queue, its count and its failure text with the other side under
 * mLock. When there is nothing left to load, Unpack polls until the thread has written the last
 * archive and then ends the step.
 */
#include "patch/update/data_unpack_processor.h"

#include "asset/naming/asset_paths.h"
#include "core/base/log.h"
#include "core/base/utils_compression.h"
#include "core/config/cs_version.h"
#include "core/context/game_context.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "patch/store/asset_store.h"
#include "patch/update/update_tools.h"
#include "support/error.h"
#include "support/files.h"

namespace Game {
namespace {

constexpr float kPollMs = 500;

}  // namespace

DataUnpackProcessor::DataUnpackProcessor(GameContext& context, const VersionReader& reader, int zipFileCount)
    : UpdateStep(context), mZipFileCount(std::max(zipFileCount, 0)) {
    for (const VersionAssetPtr& entry : reader.dict) {
        // Maps are copied singly only if the build does not load all resources. Of the other
        // files, only manifests are taken.
        if (AssetStore::CheckIsMapFile(entry->path) ? !CSVersion::loadAllRes
                                                    : AssetStore::CheckIsManifest(entry->path))
            mAssetList.push_back(entry);
    }
}

void DataUnpackProcessor::DealUnpack(Support::Action completedAction) {
    AddEndEvent(std::move(completedAction));
    Deal();
}

void DataUnpackProcessor::DealImpl() {
    // A retry starts from the beginning, with all archives and files. The fields are reset without
    // the lock, which requires that no write thread is running: OnFailure stops it first.
    mZipFileNeedCount = mZipFileCount;
    mLoadedCount = 0;
    mWriteQueue.clear();
    mWriteCount = 0;
    mWriteFailure.reset();
    ShowProgress();
    Unpack();
}

void DataUnpackProcessor::StopThreads() {
    // Assigning an empty jthread requests a stop and joins the old thread. Afterwards the thread
    // is no longer joinable, so QueueArchive starts a new one on a retry.
    mWriteThread = {};
}

// Only one load or poll is ever outstanding, and it is the one that failed.
void DataUnpackProcessor::OnFailure(const std::exception& error) {
    Log::Exception(error);
    StopThreads();
    AskRetryAfterFailure(ctx(), Then([this] { DealImpl(); }));
}

void DataUnpackProcessor::Unpack() {
    std::unique_lock lock(mLock);
    // An exception cannot leave the write thread, so its text is kept there and thrown here, on
    // the side where a failure leads to the retry question.
    if (mWriteFailure)
        throw Support::Error(*mWriteFailure);
    const bool areArchivesWritten = mWriteCount == mZipFileCount;
    lock.unlock();

    if (mZipFileNeedCount > 0) {
        // From the highest number down: of a file in several archives, the lowest one's copy stays.
        Request(fmt::format("data{}.zip", mZipFileNeedCount--),
                [this](Support::ByteView content) { QueueArchive(content); });
    } else if (mLoadedCount < mAssetList.size()) {
        const VersionAsset& entry = *mAssetList[mLoadedCount];
        const std::string name = AssetPaths::GetAssetRealPath(
            entry.path, entry.md5, AssetBundleEnumHelper::GetAbAssetType(entry.path),
            AssetBundleLocationType::Streaming);
        // The reference stays valid while the load runs, because mAssetList does not change after
        // the constructor.
        Request(name, [this, &entry](Support::ByteView content) { WriteEntry(entry, content); });
    } else if (areArchivesWritten) {
        Fire();
    } else {
        ShowProgress();
        After(kPollMs, Then([this] { Unpack(); }));
    }
}

void DataUnpackProcessor::Request(const std::string& name, std::function<void(Support::ByteView)> write) {
    LoadPackagedFile(ctx(), name, Then([this, write = std::move(write)](Support::ByteView content) {
                         // The content is stored first because WriteEntry raises mLoadedCount, by
                         // which Unpack picks the next file.
                         write(content);
                         ShowProgress();
                         Unpack();
                     }),
                     Then([name](const std::string& message) {
                         throw Support::FileError("cannot read {} from the package: {}", name, message);
                     }));
}

void DataUnpackProcessor::WriteEntry(const VersionAsset& entry, Support::ByteView content) {
    const std::string file = AssetStore::LocalPath(ctx().LocalResPath, entry);
    if (AssetStore::CheckIsMapFile(entry.path)) {
        // A map that does not decode would fail the same way on every retry, so it is stored as packaged. The
        // asset system has logged why; without settings for maps there is nothing to re-encode.
        const auto local =
            AssetBundleParser::TryParseStreaming2Local(entry.path, AssetBundleAssetType::Map, content);
        Support::ReplaceFile(file, local ? Support::ByteView(*local) : content);
    } else {
        Support::ReplaceFile(file, content);
    }
    ++mLoadedCount;
}

void DataUnpackProcessor::QueueArchive(Support::ByteView content) {
    {
        const std::scoped_lock lock(mLock);
        // The bytes are copied, since the thread works on them after the callback has returned.
        mWriteQueue.emplace_back(content.begin(), content.end());
    }
    mArchiveQueued.notify_one();
    if (!mWriteThread.joinable()) {
        mWriteThread = std::jthread([this, folder = ctx().LocalResPath + "/"](const std::stop_token& stop) {
            WriteArchives(folder, stop);
        });
    }
}

void DataUnpackProcessor::WriteArchives(const std::string& folder, const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    // On a stop the wait returns whether the queue holds something, which may be true, so the stop
    // is tested once more before another archive is begun.
    while (mWriteCount < mZipFileCount && !mWriteFailure && mArchiveQueued.wait(lock, stop, [this] {
        return !mWriteQueue.empty();
    }) && !stop.stop_requested()) {
        const Support::Bytes archive = std::move(mWriteQueue.front());
        mWriteQueue.pop_front();
        // Expanding takes place without the lock, so that progress can be shown and further
        // archives queued meanwhile.
        lock.unlock();
        try {
            // A quit or a restart that stops the step waits for one file of the archive at most.
            Utils::ExpandPackedFiles(folder, archive, stop);
            lock.lock();
            ++mWriteCount;
        } catch (const std::exception& e) {
            lock.lock();
            // A stop may itself make the expansion throw, and that is not recorded as a failure.
            if (!stop.stop_requested())
                mWriteFailure = e.what();
        }
    }
}

void DataUnpackProcessor::ShowProgress() {
    std::unique_lock lock(mLock);
    // An archive counts once it is expanded, not when it is loaded. With 2 archives and 6 files, 1
    // expanded and 3 stored give 4 of 8, or 50 percent.
    const int done = static_cast<int>(mLoadedCount) + mWriteCount;
    lock.unlock();
    const int total = static_cast<int>(mAssetList.size()) + mZipFileCount;
    ctx().GetLoadingPage().Progress(
        CnRes::GetTextFormat(CnRes::TIPS_1, done, total),
        total > 0 ? 100.0f * static_cast<float>(done) / static_cast<float>(total) : 0);
}

}  // namespace Game
