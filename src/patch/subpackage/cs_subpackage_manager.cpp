/*
 * Fetches in the background the files that a package was shipped without. Init loads the package's
 * manifest into readers, SetLocalDict turns the entries missing on disk into a download set, and
 * StartDownload hands that set to the manager's own threads or to the host's downloader, which
 * answers file by file. A timer reports progress until all is stored; then a flag file and a saved
 * app version record that nothing is due. Work that returns from threads and timers goes through
 * Post, which drops it once the manager or its context is gone.
 */
#include "patch/subpackage/cs_subpackage_manager.h"

#include "asset/asset_manager.h"
#include "asset/naming/asset_paths.h"
#include "core/base/log.h"
#include "core/base/timer_manager.h"
#include "core/config/base_setting.h"
#include "core/config/cs_version.h"
#include "core/config/key_const.h"
#include "core/context/context_internals.h"
#include "core/context/game_context.h"
#include "core/context/task_factory.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "patch/store/asset_store.h"
#include "patch/update/update_tools.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"

namespace Game {
namespace {

constexpr float kReportEveryMs = 300;
constexpr float kRetryAfterMs = 10000;
constexpr const char* kAppVersionKey = "app_version";

// Shared, so that callbacks can hold weak references and a late one finds the manager gone instead
// of using a dead pointer.
std::shared_ptr<CSSubpackageManager> sInstance;

// The language is part of the name, so having finished the files for one language says nothing
// about another.
std::string FlagFilePathOf(const GameContext& ctx) {
    return ctx.LocalResPath + "/subpackage_flag_" + ctx.CurLanguage() + ".tag";
}

// 1572864 bytes give 1.5.
float MegaBytes(int64_t size) {
    return static_cast<float>(size) / 1024 / 1024;
}

// A launch that ended between the host's storing a missing file and its answer left the host's copy where
// nothing moves or deletes it any more. The file is fetched again, so the copy goes.
void RemoveHostLeftover(const std::string& resRoot, const VersionAsset& local) {
    // The scan lists names without their folders.
    const std::string hostName(Support::FileNameOf(AssetStore::HostRelativePath(local.path)));
    if (!AssetPaths::LocalAssetDict.Contains(hostName))
        return;
    try {
        if (AssetStore::RemoveHostFile(resRoot, local)) {
            // Keeps the dictionary in step with the folder; otherwise a later lookup would still
            // report the deleted file.
            AssetPaths::LocalAssetDict.Remove(hostName);
            Log::Info("removed the host's unanswered copy of {}", local.path);
        }
    } catch (const std::exception& e) {
        // A copy that cannot be deleted is no reason to give up: SetLocalDict goes on and queues
        // the file all the same.
        Log::Exception(e);
    }
}

}  // namespace

// One load and parse of the package's manifest. Whatever parses it holds it, and never the manager, so that
// a restart may drop the manager meanwhile.
struct CSSubpackageManager::ManifestRead {
    // On any one thread. A stop leaves it without readers, within a few milliseconds.
    void Parse(Support::ByteView bytes) {
        const std::stop_token token = stop.get_token();
        try {
            auto collection = VersionSortAssetCollection::Parse(bytes, false, token);
            if (!collection)
                return;
            // Like the return above, this leaves `reader` null, and TakeManifest then keeps the
            // manager's readers as they are.
            if (token.stop_requested())
                return;  // the readers take a few milliseconds more
            using Mode = VersionReader::ReaderEnum;
            reader = std::make_shared<VersionSortReader>(collection->list, Mode::Both, collection->version);
            extendReader =
                std::make_shared<VersionSortReader>(collection->extend, Mode::Both, collection->version);
            streamReader =
                std::make_shared<VersionSortReader>(collection->stream, Mode::Both, collection->version);
            // Moved last, because the three readers above are still given the text.
            version = std::move(collection->version);
        } catch (const std::exception& e) {
            Log::Exception(e);
            // TakeManifest judges the parse by `reader` alone, so clearing this one is enough even
            // if a later reader threw.
            reader.reset();
        }
    }

    // Any thread. Raised when nobody wants the read any more: a quit joins the task queue's thread, and the
    // next launch's jobs wait behind it, so the parse gives up.
    std::stop_source stop;
    // Set when the file could not be loaded. A failed parse leaves it empty, and TakeManifest
    // treats the two differently.
    std::optional<std::string> loadFailure;
    std::shared_ptr<const VersionSortReader> reader, extendReader, streamReader;  // null when not parsed
    std::string version;
    // Main thread.
    bool isDone = false;
    // While this is empty, an Init may claim the read; once it is set, a further Init starts a
    // read of its own.
    std::function<void(ManifestRead& ended)> whenDone;  // Init's
};

CSSubpackageManager& CSSubpackageManager::GetInstance() {
    if (!sInstance)
        sInstance = std::make_shared<CSSubpackageManager>();
    return *sInstance;
}

// No context is known yet, so the flag file cannot be looked up. Until Bind does so, the download
// counts as due for a subpackage.
CSSubpackageManager::CSSubpackageManager() {
    mGate.threadCount = kOwnThreadCount;
    isSubpackage = CSVersion::isSubpackage;
    NeedDownload = isSubpackage;
}

// The launch makes the manager early, and a restart before the next context exists; Init comes when the
// context has its settings.
void CSSubpackageManager::Bind(GameContext& ctx) {
    const auto bound = mContext.lock();
    // Binding the same context again changes nothing, so a NeedDownload that was cleared meanwhile
    // stays cleared.
    if (bound.get() == &ctx)
        return;
    // The old context may outlive this binding, and its destruction must no longer stop downloads
    // that belong to the new one.
    if (bound)
        TaskFactory::UnregisterOnDestroy(*bound, this);
    mContext = ctx.weak_from_this();
    NeedDownload = IsDownloadDue(ctx);
    isSubpackage = CSVersion::isSubpackage;
    if (NeedDownload) {
        TaskFactory::RegisterOnDestroy(ctx, this, [this] { OnDestroyCallBack(); });
        mIsJavaDown = ctx.SubDownloadVarJava;
        // The context's count for host runs replaces the default that the constructor set for own
        // threads.
        if (mIsJavaDown)
            mGate.threadCount = ctx.SubJavaThreadCount;
        Log::Info("IsJavaDown: {}", Support::TrueOrFalse(mIsJavaDown));
    }
}

// With the flag file there, the saved app version decides: a flag left by version 1.0 does not
// count for 1.1. Without it the present NeedDownload stands, so a manager that has finished or
// given up does not begin again when it is bound to another context.
bool CSSubpackageManager::IsDownloadDue(const GameContext& ctx) const {
    if (!CSVersion::isSubpackage)
        return false;
    if (!Support::FileExists(FlagFilePathOf(ctx)))
        return NeedDownload;
    return Engine::Runtime::Get().Prefs().GetString(kAppVersionKey) != CSVersion::Version;
}

CSSubpackageManager::~CSSubpackageManager() {
    // Ends the manager's own threads; stopping the host's downloader is left to OnDestroyCallBack.
    ClearThread();
    // The registered callback holds a bare `this`, so it has to go before the object does.
    if (const auto ctx = mContext.lock())
        TaskFactory::UnregisterOnDestroy(*ctx, this);
}

void CSSubpackageManager::Dispose() {
    OnDestroyCallBack();
    DropManifestRead();
    mJavaList.clear();
    // Stays last, since no member may be touched after it. The test spares a newer instance.
    if (sInstance.get() == this)
        sInstance.reset();  // may destroy this
}

// In both modes: whatever run the host was handed ends with the manager's.
void CSSubpackageManager::OnDestroyCallBack() {
    ClearThread();
    BaseSubpackageDownManager::GetInstance().Stop();
}

void CSSubpackageManager::ClearThread() {
    // Loading falls back to Init, which ends the report timer at its next tick and lets a later
    // start begin anew. Finish is kept, so a completion that is still waiting for that tick goes
    // out.
    mProgressState = mProgressState == ProgressState::Loading ? ProgressState::Init : mProgressState;
    mIsHostRunning = false;
    // From here on, late answers of the host find no download set and are dropped.
    mDownload.reset();
    mWorkers.reset();  // may be what is calling this
}

void CSSubpackageManager::DropManifestRead() {
    if (const auto read = std::exchange(mManifestRead, nullptr))
        read->stop.request_stop();  // its end comes unheeded
}

// Starts the read ahead of Init, with the parse on a worker. No whenDone is set, so the result
// waits in mManifestRead until Init claims it. A read under way, readers already taken over or a
// download that is not due make this do nothing.
void CSSubpackageManager::PrepareManifest(GameContext& ctx) {
    if (mManifestRead || mReader || !IsDownloadDue(ctx))
        return;
    mManifestRead = std::make_shared<ManifestRead>();
    LoadManifest(ctx, mManifestRead, true);
}

// completedAction runs at once when there is nothing to download, otherwise when the read ends,
// whether it succeeded or not and even if the manager is gone by then. Callers must therefore not
// take it as a sign that the readers exist.
void CSSubpackageManager::Init(const Support::Action& completedAction) {
    Bind(GameContext::GetInstance());
    const auto ctx = mContext.lock();
    // A read that an earlier Init waits for stays its own.
    const std::shared_ptr<ManifestRead> prepared =
        mManifestRead && !mManifestRead->whenDone ? mManifestRead : nullptr;
    if (!ctx || !NeedDownload || !(isSubpackage || CSVersion::loadAllRes)) {
        // Nobody will claim the prepared read now, so it is told to give up.
        if (prepared)
            DropManifestRead();
        if (completedAction)
            completedAction();
        return;
    }
    const auto read = prepared ? prepared : std::make_shared<ManifestRead>();
    // The read is passed in as `ended` instead of being captured: a read that owned a callback
    // owning the read would never be freed. The manager is held weakly, so a slow read does not
    // keep it alive.
    read->whenDone = [weak = weak_from_this(), done = completedAction](ManifestRead& ended) {
        if (const auto self = weak.lock()) {
            // A different read may have taken this place meanwhile, and that one must stay.
            if (self->mManifestRead.get() == &ended)
                self->mManifestRead.reset();
            self->TakeManifest(ended);
        }
        if (done)
            done();
    };
    // Three cases: with nothing prepared the load starts now; a prepared read that has ended is
    // taken at once; one still running calls whenDone itself when it ends.
    if (!prepared)
        LoadManifest(*ctx, read, false);
    else if (read->isDone)
        Support::RunOnce(read->whenDone, *read);
}

void CSSubpackageManager::LoadManifest(GameContext& ctx, const std::shared_ptr<ManifestRead>& read,
                                       bool parseOnWorker) {
    // Success and failure both come here. If Init has not set whenDone yet, isDone tells it later
    // that it must make the call itself.
    const auto end = [read] {
        read->isDone = true;
        if (read->whenDone)
            Support::RunOnce(read->whenDone, *read);
    };
    LoadPackagedFile(
        ctx, VersionSortAssetCollection::kFileName,
        [read, end, parseOnWorker](Support::ByteView bytes) {
            if (!parseOnWorker) {
                read->Parse(bytes);
                return end();
            }
            // The worker gets its own copy of the bytes, because a view does not keep them alive
            // after this callback returns.
            auto parse = [read, bytes = std::make_shared<Support::Bytes>(bytes.begin(), bytes.end())] {
                read->Parse(*bytes);
            };
            // `end` is handed over as the completion action and not called in the job, because
            // isDone and whenDone belong to the main thread.
            TaskFactory::AddTaskAndRuning(std::make_shared<TaskData>(
                "SubpackageManifest", std::move(parse), [end](const std::string& /*args*/) { end(); }));
        },
        [read, end](const std::string& message) {
            read->loadFailure = message;
            end();
        });
}

// The readers of a read that has ended, with the log lines and the flag file of its failures.
void CSSubpackageManager::TakeManifest(ManifestRead& read) {
    // A manifest that cannot be loaded ends the matter for this app version, as the flag file is
    // written. One that cannot be parsed writes no flag: SetLocalDict does nothing without a
    // reader, and the next launch tries again.
    if (read.loadFailure) {
        Log::Error("下载subpackage.json失败:{}", *read.loadFailure);
        NeedDownload = false;
        MakeFlagFile();
    } else if (!read.reader) {
        Log::Error("Fail to parse subpackage, path: {}", VersionSortAssetCollection::kFileName);
    } else {
        mReader = std::move(read.reader);
        mExtendReader = std::move(read.extendReader);
        mStreamReader = std::move(read.streamReader);
        subpackVersion = std::move(read.version);
    }
}

// Needs the readers that Init brings. The set is built once; while it exists, further calls are
// ignored.
void CSSubpackageManager::SetLocalDict() {
    const auto ctx = mContext.lock();
    if (!ctx || !NeedDownload || !mReader || mDownload)
        return;
    std::vector<SubpackageDownload::File> files;
    for (const VersionSortAssetPtr& entry : mReader->list) {
        if (!entry || entry->target.empty() || entry->target.ends_with(KeyConst::AAAExt))
            continue;
        // The package's manifest says which files to fetch, but the context's version says what
        // they are now, so a file it no longer lists is left out.
        const auto local = ctx->GetVersionAsset(entry->target);
        if (!local || AssetManager::ExistLocalAsset(entry->target, local->md5) ||
            !ctx->CheckMultiLangDownload(entry->target))
            continue;
        // For a host run the entry takes the patch version and MD5 of the context's version, which
        // may differ from the package's. The entry is shared with mReader, so the change shows
        // there too.
        if (mIsJavaDown) {
            entry->version = local->patchVersion;
            entry->md5 = local->md5;
        }
        RemoveHostLeftover(ctx->LocalResPath, *local);
        files.push_back({entry, local});
    }
    // Nothing is missing, so the state becomes that of a finished download, but no progress or
    // completion event is raised.
    if (files.empty()) {
        MakeFlagFile();
        NeedDownload = false;
        return;
    }
    // Wrapped by Post, so that the handlers run as actions of the context, whichever thread raises
    // the event.
    const SubpackageDownload::Events events{
        .onWriteFailed = Post("SubpackageWriteFailed", [this] { EndHostRunIfDone(); }),
        .onThreadsDone = Post("NewThreadContinueDownload", [this] { LogDownloadDone(); }),
        .onAllStored = Post("SubpackageStored", [this] { OnAllStored(); }),
    };
    mDownload = std::make_unique<SubpackageDownload>(
        std::make_shared<const std::vector<SubpackageDownload::File>>(std::move(files)),
        DownloadSource::Of(*ctx), tryCount, mGate, events);
    // Lets DownloadWorkers::StopAll end the threads through ClearThread, which then destroys this
    // registration from within its own call.
    mWorkers.emplace([this] { ClearThread(); });
}

bool CSSubpackageManager::CheckInSubpackage(const std::string& physicalPath) const {
    if (!isSubpackage)
        return false;
    // Once the set exists it decides, before that the whole manifest does. A listed file that was
    // already on disk thus gives true before SetLocalDict and false after it.
    if (mDownload && mDownload->Size() > 0)
        return mDownload->Contains(physicalPath);
    return mReader && mReader->dict.Find(physicalPath) != nullptr;
}

void CSSubpackageManager::SetResWrited(const std::string& physicalPath) {
    if (NeedDownload && mDownload)
        mDownload->MarkStored(physicalPath);
}

void CSSubpackageManager::IncreaseAssetLoadCount() {
    ++mGate.foregroundLoads;
}

void CSSubpackageManager::DecreaseAssetLoadCount() {
    int count = mGate.foregroundLoads;
    // Stops at zero, so an unmatched call cannot make the count negative. A failed exchange
    // reloads `count`: if another thread turns 2 into 1 meanwhile, the next round stores 0.
    while (count > 0 && !mGate.foregroundLoads.compare_exchange_weak(count, count - 1)) {
    }
    if (mDownload)
        mDownload->Wake();
}

void CSSubpackageManager::StartDownload() {
    if (mStatus != SubpackageStatus::Init || !NeedDownload)
        return;
    // Set before any thread is started, because it also opens the gate through mGate.isLoading.
    SetStatus(SubpackageStatus::Loading);
    CheckCreateDownloadThread();
    if (mIsJavaDown)
        BaseSubpackageDownManager::GetInstance().DownloadSubpackChgStatus(mStatus);
}

void CSSubpackageManager::StartDownloadOnPause() {
    if (mStatus != SubpackageStatus::Pause || !NeedDownload)
        return;
    // The host keeps its list through a pause and needs just the new status. Own threads are
    // woken, or started if there are none.
    SetStatus(SubpackageStatus::Loading);
    if (mIsJavaDown)
        BaseSubpackageDownManager::GetInstance().DownloadSubpackChgStatus(mStatus);
    else
        CheckCreateDownloadThread();
}

void CSSubpackageManager::PauseDownload() {
    if (mStatus != SubpackageStatus::Loading || !NeedDownload)
        return;
    // Own threads are not ended here: the status closes their gate, and StartDownloadOnPause wakes
    // them.
    SetStatus(SubpackageStatus::Pause);
    if (mIsJavaDown)
        BaseSubpackageDownManager::GetInstance().DownloadSubpackChgStatus(mStatus);
}

void CSSubpackageManager::CheckCreateDownloadThread() {
    if (!NeedDownload || !mDownload || mDownload->PendingCount() == 0)
        return;
    if (mProgressState == ProgressState::Init) {
        mProgressState = ProgressState::Loading;
        // Keeps a single chain of report timers. After a stop and a quick restart, the timer still
        // pending from before simply carries on.
        if (!std::exchange(mIsReporting, true))
            TimerManager::GetInstance()->AddTimerTask(
                kReportEveryMs, Post("SubpackageProgress", [this] { ReportProgress(); }));
    }
    if (mIsJavaDown)
        StartHostDownload();
    else if (!mDownload->HasThreads())
        mDownload->StartThreads(mGate.threadCount);
    mDownload->Wake();
    mTempTime = SecondsSinceStartUp();
}

void CSSubpackageManager::ChangeDownloadThreadCount(int count) {
    // The host was told its count when its run began, so a change applies to own threads alone.
    if (mIsJavaDown)
        return;
    if (NeedDownload && mDownload && mDownload->HasThreads())
        mDownload->StartThreads(count);
    SetThreadCount(count);
}

void CSSubpackageManager::SetThreadCount(int count) {
    mGate.threadCount = count;
    if (mDownload)
        mDownload->Wake();
}

int64_t CSSubpackageManager::GetTotal() const {
    return mDownload ? mDownload->TotalSize() : 0;
}

int64_t CSSubpackageManager::GetRemain() const {
    return mDownload ? mDownload->RemainSize() : 0;
}

// Duplicates are kept: a dependency shared by two paths appears twice.
std::vector<std::string> CSSubpackageManager::PhysicalPathsOf(const std::vector<std::string>& paths) const {
    std::vector<std::string> physicalPaths;
    for (const std::string& path : paths) {
        for (std::string& physicalPath : AssetManager::GetDependentPhysicalPaths(path))
            physicalPaths.push_back(std::move(physicalPath));
    }
    return physicalPaths;
}

bool CSSubpackageManager::HaveSubpackageFileSingle(const std::string& path) const {
    return HaveSubpackageFile({path});
}

bool CSSubpackageManager::HaveSubpackageFile(const std::vector<std::string>& paths) const {
    if (!mDownload)
        return false;
    // One missing dependency is enough: a path whose own file is here still gives true while a
    // file it depends on is to come.
    return std::ranges::any_of(PhysicalPathsOf(paths), [&](const std::string& physicalPath) {
        return mDownload->IsUnstored(physicalPath);
    });
}

void CSSubpackageManager::AddOptimalFile(const std::vector<std::string>& paths) {
    if (!mDownload)
        return;
    // All files are moved up first and the download is woken once.
    for (const std::string& physicalPath : PhysicalPathsOf(paths))
        mDownload->Prioritize(physicalPath);
    mDownload->Wake();
}

int CSSubpackageManager::GetOptimalCount() const {
    return mDownload ? static_cast<int>(mDownload->PriorityCount()) : 0;
}

bool CSSubpackageManager::HaveSubpackagePhysicalFile(const std::string& physicalPath) const {
    return mDownload && mDownload->Contains(physicalPath);
}

bool CSSubpackageManager::isExtendFile(const std::string& physicalPath) const {
    return mExtendReader && mExtendReader->dict.Find(physicalPath) != nullptr;
}

bool CSSubpackageManager::CheckInSteam(const std::string& physicalPath) const {
    // Without a stream reader every file counts as listed, the opposite of isExtendFile, which
    // then gives false.
    return !mStreamReader || mStreamReader->dict.Find(physicalPath) != nullptr;
}

std::vector<std::shared_ptr<const void>> CSSubpackageManager::Readers() const {
    // Shares ownership without telling the types. Entries are null until TakeManifest has filled
    // the readers.
    return {mReader, mExtendReader, mStreamReader};
}

std::string CSSubpackageManager::GetFlagFilePath() const {
    const auto ctx = mContext.lock();
    return ctx ? FlagFilePathOf(*ctx) : std::string();
}

void CSSubpackageManager::StartHostDownload() {
    Log::Info("StartJavaDownload:{}", mDownload->PendingCount());
    std::vector<VersionAssetPtr> list = mDownload->TakeQueued();
    // mJavaList holds the files the host has still to answer for. Each answer takes one out, and
    // the run is over when none is left.
    for (const VersionAssetPtr& asset : list)
        mJavaList.insert(asset->path);
    Log::Info("需要下载分包文件:{}   threadCount:{}", mJavaList.size(), mGate.threadCount.load());
    // Pending files may all have been taken from the queue before. Stopping the host for an empty
    // list would cut off the run that has them.
    if (list.empty())
        return;
    mIsHostRunning = true;
    BaseSubpackageDownManager& host = BaseSubpackageDownManager::GetInstance();
    host.Stop();
    host.Init(std::move(list), mGate.threadCount);
    const auto weak = weak_from_this();
    // The weak reference guards the bare `this`, and `self` keeps the manager alive while the
    // handler runs.
    host.SetWebCallback(
        [this, weak](const std::string& target) {
            if (const auto self = weak.lock())
                OnHostSuccess(target);
        },
        [this, weak](const std::string& target, const std::string& message) {
            if (const auto self = weak.lock())
                OnHostFailure(target, message);
        },
        {});
    bool isStarted = false;
    try {
        isStarted = host.Download();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    if (!isStarted) {
        // The host will not answer for these files, so they return to the queue, where
        // EndHostRunIfDone finds them and arranges a retry.
        for (const std::string& target : std::exchange(mJavaList, {}))
            mDownload->Requeue(target);
        EndHostRunIfDone();
    }
}

void CSSubpackageManager::OnHostSuccess(const std::string& target) {
    if (!mDownload || !mDownload->Contains(target)) {
        Log::Info("下载小包资源出错, target: {}, msg: the file is not exit in version.", target);
        return;
    }
    // A repeated answer for the same file finds nothing to erase and is not counted twice.
    if (mJavaList.erase(target) > 0)
        mDownload->OnHostStored(target);
    EndHostRunIfDone();
}

void CSSubpackageManager::OnHostFailure(const std::string& target, const std::string& message) {
    Log::Error("下载小包资源出错, target: {}, msg: {}", target, message);
    if (!mDownload || !mDownload->Contains(target))
        return;
    if (mJavaList.erase(target) > 0) {
        BaseSubpackageDownManager::GetInstance().DownloadSubpackChgStatus(mStatus);
        mDownload->Requeue(target);
    }
    // Follows the requeue, so that a failure in the last answer is seen. If two of three files
    // arrive and the third fails, the run ends and the third alone goes into the next one.
    EndHostRunIfDone();
}

// A host run ends when the host has answered for every file of it. Files that failed, there or in the
// write thread, go into a new run a while later; one that fails in the write thread after its run has
// ended brings the next run too.
void CSSubpackageManager::EndHostRunIfDone() {
    if (!mDownload || !mJavaList.empty())
        return;
    // The exchange lets the end of a run be logged and the host stopped once, although a later
    // write failure comes through here again.
    if (std::exchange(mIsHostRunning, false)) {
        LogDownloadDone();
        BaseSubpackageDownManager::GetInstance().Stop();
        Log::Info("========OnJavaDownloadCompleted=======download thread end==================");
    }
    if (mDownload->QueuedCount() > 0)
        RetryLater();
}

void CSSubpackageManager::LogDownloadDone() const {
    if (mDownload)
        Log::Info("下载资源完成！！！{}M   用时:{}s", MegaBytes(mDownload->TotalSize()),
                  SecondsSinceStartUp() - mTempTime);
}

void CSSubpackageManager::SetStatus(SubpackageStatus status) {
    mStatus = status;
    // Changes together with mStatus: this class decides by the status, the download by the gate.
    mGate.isLoading = status == SubpackageStatus::Loading;
}

void CSSubpackageManager::RetryLater() {
    // Several failures within the ten seconds share one timer.
    if (std::exchange(mIsRetryDue, true))
        return;
    // StartDownload accepts no other state, so without this the retry would do nothing.
    SetStatus(SubpackageStatus::Init);
    Log::Info("========发现有失败资源重新开启下载=======");
    TimerManager::GetInstance()->AddTimerTask(kRetryAfterMs, Post("SubpackageRetry", [this] {
                                                  // Cleared before the start, because a host that
                                                  // refuses to start asks for the next retry from
                                                  // within that call.
                                                  mIsRetryDue = false;
                                                  StartDownload();
                                              }));
}

void CSSubpackageManager::OnAllStored() {
    // NeedDownload is cleared below, so a second event finds nothing to do.
    if (!NeedDownload || !mDownload)
        return;
    MakeFlagFile();
    NeedDownload = false;
    SetStatus(SubpackageStatus::Init);
    if (mIsJavaDown && std::exchange(mIsHostRunning, false)) {
        BaseSubpackageDownManager::GetInstance().Stop();
        // Files that the asset loader stored while the host was still at them.
        for (const std::string& target : std::exchange(mJavaList, {}))
            mDownload->DropHostCopy(target);
    }
    mProgressState = ProgressState::Finish;
    // A pending report timer picks up Finish at its next tick, within about 300 ms. Without one
    // the final report goes out now.
    if (!mIsReporting) {
        mIsReporting = true;
        ReportProgress();
    }
}

void CSSubpackageManager::ReportProgress() {
    if (mProgressState == ProgressState::Loading) {
        // During a pause the timer goes on ticking but raises no event, so reports resume by
        // themselves.
        if (mStatus == SubpackageStatus::Loading)
            progressUpdateEvent.Invoke(GetTotal(), GetRemain());
        TimerManager::GetInstance()->AddTimerTask(kReportEveryMs,
                                                  Post("SubpackageProgress", [this] { ReportProgress(); }));
        return;
    }
    mIsReporting = false;
    if (mProgressState != ProgressState::Finish)
        return;  // stopped
    // Listeners see nothing remaining before they are told of the completion.
    progressUpdateEvent.Invoke(GetTotal(), 0);
    completeEvent.Invoke();
}

void CSSubpackageManager::MakeFlagFile() {
    const auto ctx = mContext.lock();
    if (!ctx)
        return;
    try {
        // The flag is a copy of the local base setting file. If that cannot be read, no flag
        // appears, and the next launch goes through the manifest again.
        const std::string baseSetting = ctx->LocalResPath + "/" + BaseSetting::LocalName();
        Support::ReplaceFile(GetFlagFilePath(), Support::ReadFile(baseSetting));
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    Engine::Preferences& prefs = Engine::Runtime::Get().Prefs();
    // The second half of the record: IsDownloadDue compares this value with the running version
    // once it has found the flag.
    if (prefs.GetString(kAppVersionKey) != CSVersion::Version)
        prefs.SetString(kAppVersionKey, CSVersion::Version);
}

// Makes an action fit for timers and other threads: calling the result queues it in the context,
// and it runs there if the manager still lives. Actions may therefore capture a bare `this`, but
// must check for themselves whether a download still exists.
Support::Action CSSubpackageManager::Post(std::string name, Support::Action action) {
    const auto ctx = mContext.lock();
    // The result can be called even without a context; it then does nothing.
    if (!ctx)
        return [] {};
    const Support::Action run = [weak = weak_from_this(), action = std::move(action)] {
        if (const auto self = weak.lock())
            action();
    };
    return [weakContext = mContext, name = std::move(name), run] {
        if (const auto context = weakContext.lock())
            context->AddDoAction(name, run);
    };
}

}  // namespace Game
