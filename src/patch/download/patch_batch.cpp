#include "patch/download/patch_batch.h"

#include <algorithm>

#include "core/base/log.h"
#include "patch/store/asset_store.h"
#include "support/error.h"
#include "support/paths.h"
#include "support/threads.h"

namespace Game {
namespace {

constexpr std::chrono::milliseconds kPauseAfterRequest{30};
constexpr DownloadSource::Timeouts kTimeouts{.normal = 30, .slowFile = 60};
// Downloads wait while this much is waiting for a slow disk.
constexpr size_t kMaxQueuedBytes = size_t{16} << 20;

// Runs one step of a write; a failure is logged under `what` and passed on.
template <class Step>
void LogFailureAs(std::string_view what, const Step& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error("{}:{}:{}", what, e.what(), Support::StackTraceOf(e));
        throw;
    }
}

void LogFailure(const std::string& target, const std::string& message) {
    Log::Error("下载更新资源出错, target: {}, msg: {}", target, message);
}

}  // namespace

PatchBatch::PatchBatch(const std::vector<VersionAssetPtr>& files, DownloadSource source,
                       std::string patchLogPath, Events events)
    : mSource(std::move(source)),
      mEvents(std::move(events)),
      mPatchLogPath(std::move(patchLogPath)),
      mJournal(mPatchLogPath) {
    mFiles.reserve(files.size());
    for (const VersionAssetPtr& asset : files) {
        if (!mFileByPath.contains(asset->path))
            mFileByPath.emplace(asset->path, &mFiles.emplace_back(File{asset}));
    }
    CountOf(State::Fetching) = mFiles.size();
    mThreads.emplace_back([this](const std::stop_token& stop) { RunWrites(stop); });
}

PatchBatch::~PatchBatch() {
    for (std::jthread& thread : mThreads)
        thread.request_stop();
}

void PatchBatch::StartThreads(int threadCount) {
    const std::scoped_lock lock(mLock);
    mUsesOwnThreads = true;
    for (File& file : mFiles)
        mDiffList.push_back(&file);
    for (size_t index = 1; index <= std::min<size_t>(std::max(threadCount, 1), mFiles.size()); ++index) {
        mThreads.emplace_back([this, name = fmt::format("Thread{}", index)](const std::stop_token& stop) {
            RunDownloads(name, stop);
        });
    }
}

void PatchBatch::RetryGivenUp() {
    const std::scoped_lock lock(mLock);
    if (HasEnded())
        return;
    for (File& file : mFiles) {
        if (file.state == State::GivenUp) {
            SetState(file, State::Fetching);
            mDiffList.push_back(&file);
        }
    }
    mDownloadReady.notify_all();
}

void PatchBatch::OnJavaDownloadCompleted(const std::string& target) {
    const std::scoped_lock lock(mLock);
    File* file = Find(target);
    if (!file)
        Log::Info("下载更新资源出错, target: {}, msg: the file is not exit in version.", target);
    else if (file->state == State::Fetching)
        OnFetched(*file, Origin::Host);
}

void PatchBatch::OnJavaFailureCallback(const std::string& target, const std::string& message) {
    const std::scoped_lock lock(mLock);
    File* file = Find(target);
    if (file && file->state == State::Fetching)
        OnFailed(*file, message);
    else  // the host's word is kept, though it changes nothing
        LogFailure(target, message);
}

void PatchBatch::OnJavaDownloadEnd() {
    const std::scoped_lock lock(mLock);
    for (File& file : mFiles) {
        if (file.state == State::Fetching)
            OnFetched(file, Origin::Host);
    }
}

int64_t PatchBatch::ReceiveSize() const {
    const std::scoped_lock lock(mLock);
    return mReceiveSize;
}

std::vector<VersionAssetPtr> PatchBatch::FailedFiles() const {
    const std::scoped_lock lock(mLock);
    std::vector<VersionAssetPtr> failed;
    for (const File& file : mFiles) {
        if (file.state != State::Stored)
            failed.push_back(file.asset);
    }
    return failed;
}

void PatchBatch::RunDownloads(const std::string& name, const std::stop_token& stop) {
    while (File* file = TakeDownload(stop)) {
        Download(*file, name, stop);
        Support::SleepUnlessStopped(stop, kPauseAfterRequest);
    }
    Log::Info(name + " download thread end");
}

PatchBatch::File* PatchBatch::TakeDownload(const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    mDownloadReady.wait(
        lock, stop, [this] { return HasEnded() || (!mDiffList.empty() && mQueuedBytes < kMaxQueuedBytes); });
    if (stop.stop_requested() || HasEnded())
        return nullptr;
    File* file = mDiffList.front();
    mDiffList.pop_front();
    return file;
}

void PatchBatch::Download(File& file, const std::string& threadName, const std::stop_token& stop) {
    auto fail = [&](const std::string& message) {
        const std::scoped_lock lock(mLock);
        if (!stop.stop_requested())
            OnFailed(file, message);
    };
    try {
        HttpRangeRequestInfo info = mSource.Describe(*file.asset, kTimeouts);
        info.args = threadName;
        // Such a try then fails, unless the manifest lists an empty file.
        info.onEmptyBody = [](const HttpRangeRequestInfo& request) {
            Log::Error("下载热更资源出错，bytes长度为0[{}]", request.path);
        };
        mSource.Fetch(
            std::move(info), stop,
            [&](std::optional<Support::Bytes> bytes) {
                const Origin origin = bytes ? Origin::Bytes : Origin::Range;
                const std::scoped_lock lock(mLock);
                OnFetched(file, origin, std::move(bytes).value_or(Support::Bytes()));
            },
            fail);
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void PatchBatch::RunWrites(const std::stop_token& stop) {
    std::unique_lock lock(mLock);
    while (mWriteReady.wait(lock, stop, [this] { return !mWriteQueue.empty() || HasEnded(); }) &&
           !stop.stop_requested()) {
        if (HasEnded()) {
            lock.unlock();
            return SyncAndEnd();
        }
        const XmlWriteAsset record = std::move(mWriteQueue.front());
        mWriteQueue.pop_front();
        lock.unlock();

        std::optional<std::string> failure;
        try {
            Write(record, stop);
        } catch (const std::exception& e) {
            failure = e.what();
        }

        lock.lock();
        if (std::exchange(mQueuedBytes, mQueuedBytes - record.content.size()) >= kMaxQueuedBytes)
            mDownloadReady.notify_all();
        if (!failure) {
            SetState(*record.file, State::Stored);
        } else if (!stop.stop_requested()) {
            mReceiveSize -= AssetStore::SizeOf(*record.file->asset);
            OnFailed(*record.file, *failure);
        }
    }
}

void PatchBatch::Write(const XmlWriteAsset& record, const std::stop_token& stop) {
    const VersionAsset& asset = *record.file->asset;
    const std::string targetFile = AssetStore::LocalPath(mSource.resRoot, asset);
    if (record.origin == Origin::Bytes) {
        LogFailureAs("写入文件失败:" + targetFile,
                     [&] { AssetStore::StoreBytes(asset, record.content, targetFile); });
    } else if (record.origin == Origin::Host) {
        const std::string source =
            Support::JoinChecked(mSource.resRoot, AssetStore::HostRelativePath(asset.path));
        LogFailureAs("文件重命名失败: " + source + "=>" + targetFile,
                     [&] { AssetStore::StoreFile(asset, source, targetFile, stop); });
    }
    LogFailureAs("写入文件失败:" + mPatchLogPath, [&] { mJournal.Append({asset.path, asset.md5}); });
}

void PatchBatch::SyncAndEnd() {
    try {
        if (FailedFiles().empty())
            Support::SyncFileSystem(mSource.resRoot);
    } catch (const std::exception& e) {
        // Nothing tells which of the files the disk has lost.
        Log::Exception(e);
        const std::scoped_lock lock(mLock);
        for (File& file : mFiles)
            SetState(file, State::GivenUp);
    }
    mEvents.onEnd();
}

PatchBatch::File* PatchBatch::Find(const std::string& target) {
    const auto found = mFileByPath.find(target);
    return found == mFileByPath.end() ? nullptr : found->second;
}

void PatchBatch::OnFetched(File& file, Origin origin, Support::Bytes content) {
    mQueuedBytes += content.size();
    mWriteQueue.push_back({&file, origin, std::move(content)});
    mReceiveSize += AssetStore::SizeOf(*file.asset);
    SetState(file, State::Writing);
    mWriteReady.notify_one();
    mEvents.onProgress();
    if (CountOf(State::Fetching) + CountOf(State::GivenUp) == 0 && !std::exchange(mWasDownloaded, true))
        mEvents.onDownloaded();
}

void PatchBatch::OnFailed(File& file, const std::string& message) {
    LogFailure(file.asset->path, message);
    if (mUsesOwnThreads && !std::exchange(file.hasFailed, true)) {
        SetState(file, State::Fetching);
        mDiffList.push_back(&file);
        mDownloadReady.notify_one();
        return;
    }
    SetState(file, State::GivenUp);
    if (mUsesOwnThreads && !HasEnded())
        mEvents.onGivenUp();
}

void PatchBatch::SetState(File& file, State state) {
    --CountOf(std::exchange(file.state, state));
    ++CountOf(state);
    if (HasEnded()) {
        mDownloadReady.notify_all();
        mWriteReady.notify_all();
    }
}

}  // namespace Game
