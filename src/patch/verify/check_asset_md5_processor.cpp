#include "patch/verify/check_asset_md5_processor.h"

#include <cmath>

#include "asset/naming/asset_paths.h"
#include "core/base/log.h"
#include "core/base/timer_manager.h"
#include "core/context/game_context.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "patch/scan/scan_local_dir_args.h"
#include "patch/store/asset_store.h"
#include "patch/store/download_source.h"
#include "support/digest.h"
#include "support/files.h"
#include "support/paths.h"

namespace Game {
namespace {

constexpr float kTickMs = 20;
constexpr float kRepairDelayMs = 50;
constexpr float kRetryDelayMs = 10000;
constexpr int kRepairTries = 3;
constexpr DownloadSource::Timeouts kTimeouts{.normal = 10, .slowFile = 30};

}  // namespace

// What one check goes through: the entries whose stored names the folder holds, in the folder's order.
struct CheckAssetMd5Processor::Run {
    std::vector<VersionAssetPtr> assets;
    size_t index = 0;
    int perTick = kDefaultFilesPerTick;
    // Made once and used in turn, so that a tick makes no timer task. Their callbacks hold the step weakly:
    // the context keeps it until it ends, and the step keeps the run.
    std::array<std::shared_ptr<TimerTask>, 3> ticks;
    size_t nextTick = 0;
};

void CheckAssetMd5Processor::Init(std::function<void()> completedAction, std::shared_ptr<LocalFileSet> dict,
                                  std::shared_ptr<const VersionReader> verReader,
                                  CheckAsssetMd5ProgressHandler progressAc) {
    mProgressAction = std::move(progressAc);
    mLocalAssetDict = std::move(dict);
    SetEndEvent(std::move(completedAction));
    mVersionReader = verReader ? std::move(verReader) : ReadLocalManifest();
}

std::shared_ptr<const VersionReader> CheckAssetMd5Processor::ReadLocalManifest() {
    return std::make_shared<const VersionReader>(ctx().LocalResPath + "/" + VersionReader::FILE_VERSION,
                                                 VersionReader::ReaderEnum::Dict);
}

void CheckAssetMd5Processor::DealImpl() {
    if (isRuning)
        return Fire();  // the run under way checks the same files
    isRuning = mOwnsRun = true;
    if (!mVersionReader)
        mVersionReader = ReadLocalManifest();
    if (mLocalAssetDict)
        return Verify();
    mLocalAssetDict = std::make_shared<LocalFileSet>();
    auto args = std::make_shared<ScanLocalDirArgs>();
    args->RootPath = ctx().LocalResPath;
    args->FileDict = mLocalAssetDict.get();
    args->ScanSpeed = ctx().ScanDirSpeed;
    args->ThreadCount = ctx().ScanDirThreadCount;
    args->UseInfoMode = ctx().ScanDirUseInfoMode;
    args->UseFallback = ctx().ScanDirUseFallback;
    GameContext::ScanLocalDir(args, Guard([this, keep = mLocalAssetDict] { Verify(); }));
}

void CheckAssetMd5Processor::FireImpl() {
    if (std::exchange(mOwnsRun, false))
        isRuning = false;
}

void CheckAssetMd5Processor::ResetImpl() {
    StopRun();
    FireImpl();
}

void CheckAssetMd5Processor::StopRun() {
    if (const auto run = std::exchange(mRun, nullptr)) {
        for (const auto& task : run->ticks)
            TimerManager::GetInstance()->RemoveTask(task);
    }
}

void CheckAssetMd5Processor::Verify() {
    Log::Debug("校验资源的md5, 开始时间: {}", GameContext::GetNowTime(false));
    // The folder holds stored names, which a name mode may scramble; the manifest knows physical paths.
    Support::TextMap<std::vector<VersionAssetPtr>> byStoredName;
    const std::string& resRoot = ctx().LocalResPath;
    for (const VersionAssetPtr& asset : mVersionReader->dict) {
        const std::string& path = asset ? asset->path : "";
        if (!path.empty() && AssetStore::TypeOf(path) != AssetBundleAssetType::Config) {
            try {
                // Throws for a path that would leave the folder.
                const std::string file = AssetStore::LocalPath(resRoot, *asset);
                byStoredName[std::string(Support::FileNameOf(file))].push_back(asset);
            } catch (const std::exception& e) {
                Log::Error("本地md5错误, path: {}, {}", path, e.what());
            }
        }
    }
    const auto run = std::make_shared<Run>();
    for (const std::string& name : mLocalAssetDict->Names()) {
        if (const auto found = byStoredName.find(name); found != byStoredName.end())
            run->assets.insert(run->assets.end(), found->second.begin(), found->second.end());
    }
    if (run->assets.empty())
        return DownloadAsset();
    // Any other count would check nothing, or never end.
    run->perTick = ctx().CheckAssetMd5Num > 0 ? ctx().CheckAssetMd5Num : kDefaultFilesPerTick;
    for (auto& task : run->ticks)
        task = std::make_shared<TimerTask>(kTickMs, nullptr);
    StopRun();
    mRun = run;
    CheckTick();
}

void CheckAssetMd5Processor::CheckTick() {
    const std::shared_ptr<Run> run = mRun;  // a report may reset the step
    if (!run || ctx().IsDisposed())
        return;
    const size_t end = std::min(run->assets.size(), run->index + static_cast<size_t>(run->perTick));
    for (; run->index < end; ++run->index) {
        const VersionAsset& asset = *run->assets[run->index];
        if (!Matches(asset))
            mMd5diffAsseList.push_back(run->assets[run->index]);
    }
    ReportCheck(static_cast<int>(run->index), static_cast<int>(run->assets.size()));
    if (run->index < run->assets.size()) {
        const std::shared_ptr<TimerTask>& task = run->ticks[run->nextTick++ % run->ticks.size()];
        task->msec = kTickMs;
        // Only this run: a task that had run out when the step was reset still runs.
        task->callback =
            [weak = std::weak_ptr(std::static_pointer_cast<CheckAssetMd5Processor>(shared_from_this())),
             of = run.get()] {
                if (const auto step = weak.lock(); step && step->mRun.get() == of)
                    step->CheckTick();
            };
        TimerManager::GetInstance()->AddTimerTask(task);
        return;
    }
    mRun = nullptr;
    mTotalDiffAssetCount = static_cast<int>(mMd5diffAsseList.size());
    Log::Debug("校验资源的md5, 结束时间: {}, 异常资源数: {}", GameContext::GetNowTime(false),
               mTotalDiffAssetCount);
    After(kRepairDelayMs, [this] { DownloadAsset(); });
}

bool CheckAssetMd5Processor::Matches(const VersionAsset& asset) {
    std::string md5;
    try {
        md5 = Support::Md5HexOfFile(AssetStore::LocalPath(ctx().LocalResPath, asset));
    } catch (const std::exception& e) {
        md5 = e.what();  // unreadable: it must be fetched again all the same
    }
    if (md5 == asset.md5)
        return true;
    Log::Error("本地md5错误, path: {}, {}!={}", asset.path, md5, asset.md5);
    return false;
}

void CheckAssetMd5Processor::DownloadAsset() {
    if (mMd5diffAsseList.empty()) {
        FireImpl();
        After(kRepairDelayMs, [this] {
            ReportRepair();
            Fire();
        });
        return;
    }
    const VersionAssetPtr asset = mVersionReader->GetAsset(mMd5diffAsseList.front()->path);
    if (!asset)
        return;
    try {
        const DownloadSource source = DownloadSource::Of(ctx());
        HttpRangeRequestInfo info = source.Describe(*asset, kTimeouts);
        info.args = asset->path;
        info.tryCount = kRepairTries;
        info.webSucceCallback = [this](std::optional<Support::Bytes> bytes,
                                       const HttpRangeRequestInfo& record) {
            OnRepaired(record.asset, bytes.value_or(Support::Bytes()));
        };
        info.webFailCallback = [this](const std::string& message, const HttpRangeRequestInfo&) {
            Log::Error("下载CheckAssetMd5Processor下载失败:{}", message);
            After(kRetryDelayMs, [this] { DownloadAsset(); });
        };
        // Whole, checked in memory and stored in one step, so that a cut download never replaces a file.
        HttpNormalRequest(std::move(info)).Get();
    } catch (const std::exception& e) {
        Log::Error("下载CheckAssetMd5Processor下载失败:{}", e.what());
        After(kRetryDelayMs, [this] { DownloadAsset(); });
    }
}

void CheckAssetMd5Processor::DownloadCompleted(Support::ByteView bytes, const std::string& target) {
    const VersionAssetPtr asset = mVersionReader ? mVersionReader->GetAsset(target) : nullptr;
    if (!asset) {
        Log::Error("CheckAssetMd5Processor找不到源下载资源:{}", target);
        After(kTickMs, [this] { DownloadAsset(); });
        ReportRepair();
        return;
    }
    OnRepaired(*asset, bytes);
}

void CheckAssetMd5Processor::OnRepaired(const VersionAsset& asset, Support::ByteView bytes) {
    try {
        AssetStore::StoreBytes(asset, bytes, AssetStore::LocalPath(ctx().LocalResPath, asset));
        AssetPaths::AddLocalAsset(asset.path, asset.md5);
        std::erase_if(mMd5diffAsseList,
                      [&](const VersionAssetPtr& entry) { return entry->path == asset.path; });
    } catch (const std::exception& e) {
        Log::Error("下载CheckAssetMd5Processor下载失败:{}", e.what());
        After(kRetryDelayMs, [this] { DownloadAsset(); });
        return;
    }
    After(kTickMs, [this] { DownloadAsset(); });
    ReportRepair();
}

void CheckAssetMd5Processor::ReportCheck(int now, int total) {
    mCheckAssetIndex = now;
    mCheckAssetTotal = total;
    ctx().AddDoAction("SetCheckAssetTxt", Guard([this, now, total] {
                          if (mProgressAction)
                              return mProgressAction(now, total, 1);
                          const float progress =
                              total == 0 ? 0
                                         : std::floor(static_cast<float>(now) / total * 10000 * 0.8F) * 0.01F;
                          ShowProgress(now, total, progress);
                      }));
}

void CheckAssetMd5Processor::ReportRepair() {
    const int total = mTotalDiffAssetCount;
    const int now = total - static_cast<int>(mMd5diffAsseList.size());
    ctx().AddDoAction(
        "SetCheckAssetTxt", Guard([this, now, total] {
            if (mProgressAction)
                return mProgressAction(now, total, 2);
            const float progress =
                total == 0 ? 100 : std::floor(static_cast<float>(now) / total * 10000 * 0.2F) * 0.01F + 80;
            ShowProgress(now, total, progress);
        }));
}

void CheckAssetMd5Processor::ShowProgress(int now, int total, float progress) {
    std::string text;
    if (total == 0) {
        text = CnRes::GetText(CnRes::CHECK_ASSET_1, &ctx());
        if (text.empty())
            text = CnRes::GetText(CnRes::TIPS_2, &ctx());
    } else {
        text = CnRes::GetTextFormat(CnRes::CHECK_ASSET_2, &ctx(), {now, total, progress});
        if (text.empty())
            text = fmt::format("{} ({:.2f}%)", CnRes::GetText(CnRes::TIPS_2, &ctx()), progress);
    }
    ctx().GetLoadingPage().Progress(text, progress);
}

}  // namespace Game
