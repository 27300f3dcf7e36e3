#include "patch/diff/local_version_handler.h"

#include <algorithm>
#include <limits>

#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/log.h"
#include "core/base/timer_manager.h"
#include "core/config/cs_version.h"
#include "core/config/key_const.h"
#include "core/context/game_context.h"
#include "engine/runtime/clock.h"
#include "patch/store/asset_store.h"
#include "support/digest.h"

namespace Game {
namespace {

constexpr int kMaxTasks = 10;
constexpr float kSliceDelayMs = 20;
constexpr size_t kMaxLogPart = 14000;
constexpr std::string_view kDefaultLanguage = "cn";

std::string_view NameOf(DiffMode mode) {
    return mode == DiffMode::MainSync    ? "MainSync"
           : mode == DiffMode::MainAsync ? "MainAsync"
                                         : "ThreadMultiple";
}

// The loading page may show before its language is patched, so these are kept in every language.
bool CheckIsLoadingTex(const VersionAsset& entry) {
    return Support::Contains(entry.path, "textures$") && Support::Contains(entry.path, "loading_");
}

void LogDiffAssets(const AssetQueue& queue) {
    if (queue.empty())
        return;
    std::vector<std::string> parts;
    std::string part;
    size_t first = 0;
    auto closePart = [&](size_t end) {
        parts.push_back(
            fmt::format("[{} ~ {}]\n{}", std::exchange(first, end), end - 1, std::exchange(part, {})));
    };
    int64_t total = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        total += AssetStore::SizeOf(*queue[i]);
        const std::string line =
            fmt::format("{}, path: {}, size: {}, total: {}\n", i, queue[i]->path, queue[i]->size, total);
        if (!part.empty() && part.size() + line.size() >= kMaxLogPart)
            closePart(i);
        part += line;
    }
    closePart(queue.size());

    Log::Debug("对比本地和远程资源, 存在差异的资源数量: {}", queue.size());
    for (size_t i = 0; i < parts.size(); ++i)
        Log::Debug("part: {}/{}, {}", i + 1, parts.size(), parts[i]);
}

}  // namespace

LocalVersionHandler::LocalVersionHandler(GameContext& context, std::string resRoot, std::string language,
                                         VersionAssetDict remoteDict)
    : mContext(context.shared_from_this()),
      mResRoot(std::move(resRoot)),
      mLanguage(std::move(language)),
      mAssetDict(std::move(remoteDict)) {}

void LocalVersionHandler::Load() {
    if (mLocalDict)
        return Log::Error("不可以重复加载local version文件");
    const auto& package = mContext->PackageAssetVersionReader;
    // A manifest that cannot be read counts as missing: one that lists nothing would have every file fetched.
    std::vector<std::string> files{mResRoot + "/" + VersionReader::FILE_VERSION};
    if (!mLanguage.empty())
        files.insert(files.begin(), mResRoot + "/" + mLanguage + VersionReader::FILE_VERSION);
    for (const std::string& file : files) {
        if (Support::FileExists(file)) {
            Log::Info("加载本地version, 真实地址: " + file);
            VersionReader reader(file, VersionReader::ReaderEnum::Dict);
            if (!reader.Failed()) {
                mLocalDict = std::move(reader.dict);
                return;
            }
        }
        mLanguageBase = package;
    }
    mLocalDict = package ? package->dict : VersionAssetDict();
}

DiffMode LocalVersionHandler::CalcDiffMode() const {
    if (mContext->PatchDiffAssetMd5ThreadCount > 0)
        return DiffMode::ThreadMultiple;
    return mContext->PatchDiffAssetMd5Num > 0 ? DiffMode::MainAsync : DiffMode::MainSync;
}

void LocalVersionHandler::Difference(History history, Callback callback) {
    mHistory = std::move(history);
    mHasChangeLang = mContext->HasChangeLang();
    mCallback = std::move(callback);
    mIsQueued.resize(mAssetDict.size());
    mDiffStartTime = Engine::Time().SinceStartup();

    const DiffMode mode = CalcDiffMode();
    Log::Info("对比本地和远程资源, 模式: {}, 开始时间: {}", NameOf(mode), GameContext::GetNowTime(true));
    if (mode == DiffMode::ThreadMultiple)
        StartTasks(std::min(mContext->PatchDiffAssetMd5ThreadCount, kMaxTasks));
    else
        RunSlice(mode == DiffMode::MainAsync ? mContext->PatchDiffAssetMd5Num
                                             : std::numeric_limits<int>::max());
}

// Only hashing counts against the budget.
void LocalVersionHandler::RunSlice(int budget) {
    const int before = mMd5Count;
    while (ExamineNext() && mNextIndex < mAssetDict.size()) {
        if (mMd5Count - before >= budget) {
            TimerManager::GetInstance()->AddTimerTask(kSliceDelayMs, [weak = weak_from_this(), budget] {
                if (const auto self = weak.lock())
                    self->RunSlice(budget);
            });
            return;
        }
    }
    ExecuteDiffEnd();
}

void LocalVersionHandler::StartTasks(int count) {
    const Support::Action end = [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->ExecuteDiffEnd();
    };
    mRunningTasks = count;  // counted before any starts, so that the quickest cannot end the run alone
    for (int index = 0; index < count; ++index) {
        mTasks.emplace_back([this, index, end](const std::stop_token& stop) {
            while (!stop.stop_requested() && ExamineNext(stop)) {
            }
            if (stop.stop_requested())
                Log::Info("[LocalVersionHandler] Cancel task, task: {}", index);
            else if (--mRunningTasks == 0)
                mContext->AddDoAction("PatchDifferenceEnd", end);
        });
    }
}

bool LocalVersionHandler::ExamineNext(const std::stop_token& stop) {
    const size_t index = mNextIndex++;
    if (index >= mAssetDict.size())
        return false;
    try {
        mIsQueued[index] = DifferenceSingle(*mAssetDict.begin()[static_cast<std::ptrdiff_t>(index)], stop);
    } catch (const std::exception& e) {
        Log::Exception(e);
        mIsQueued[index] = true;
    }
    return true;
}

bool LocalVersionHandler::DifferenceSingle(const VersionAsset& remote, const std::stop_token& stop) {
    if (remote.path.ends_with(KeyConst::AAAExt) || remote.path.ends_with("_temp.asset") ||
        !RuntimeAssetBundleSettings::TryGetAssetData(AssetStore::TypeOf(remote.path),
                                                     AssetBundleLocationType::Local))
        return false;
    std::string language;
    if (!mContext->CheckMultiLangDownload(remote.path, &language) &&
        (language == kDefaultLanguage || !CheckIsLoadingTex(remote)))
        return false;

    if (const auto record = mHistory.journal ? mHistory.journal->GetAsset(remote.path) : nullptr;
        record && record->md5 != remote.md5)
        return true;
    const bool isBase = remote.patchVersion == VersionAsset::kBaseVersion;
    if (mHistory.ledger && mHistory.ledger->HasOtherVersionOf(remote)) {
        // A base file that is not in the folder is read from the package.
        const auto md5 = HashLocalFile(remote, stop);
        if (md5 ? *md5 != remote.md5 : !isBase)
            return true;
    }

    bool isLanguageData = false;
    if (mLanguageBase && language == kDefaultLanguage)
        mContext->GetAssetPathLang(remote.path, &isLanguageData);
    const bool isLanguageFile = language != kDefaultLanguage || isLanguageData;
    const VersionAssetPtr known =
        (mLanguageBase && isLanguageFile ? mLanguageBase->dict : LocalDict()).Find(remote.path);
    VersionAsset local = known ? *known : VersionAsset(remote.path, "", "", "");

    if (const auto md5 = mHasChangeLang ? HashLocalFile(local, stop) : std::nullopt) {
        Log::Debug("计算资源文件的MD5, path: {}, last: {}, result: {}", remote.path, local.md5, *md5);
        local.md5 = *md5;
    }
    if (CSVersion::loadAllRes && local.patchVersion == VersionAsset::kBaseVersion)
        return true;
    return local.md5 != remote.md5 && (!known || local.patchVersion != remote.patchVersion);
}

std::optional<std::string> LocalVersionHandler::HashLocalFile(const VersionAsset& entry,
                                                              const std::stop_token& stop) {
    const std::string file = AssetStore::LocalPath(mResRoot, entry);
    if (!Support::FileExists(file))
        return std::nullopt;
    ++mMd5Count;
    return Support::Md5HexOfFile(file, stop);
}

void LocalVersionHandler::ExecuteDiffEnd() {
    const auto self = shared_from_this();  // the callback may drop the handler
    mTasks.clear();
    AssetQueue queue;
    for (size_t index = 0; const VersionAssetPtr& entry : mAssetDict) {
        if (mIsQueued[index++]) {
            queue.push_back(entry);
            mDiffSize += AssetStore::SizeOf(*entry);
        }
    }
    Log::Info("对比本地和远程资源, 模式: {}, 完成时间: {}, 耗时: {:.3f}, md5计算次数: {}",
              NameOf(CalcDiffMode()), GameContext::GetNowTime(true),
              Engine::Time().SinceStartup() - mDiffStartTime, mMd5Count.load());
    LogDiffAssets(queue);
    Support::RunOnce(mCallback, std::move(queue));
}

AssetQueue LocalVersionHandler::Redundant() const {
    AssetQueue queue;
    for (const VersionAssetPtr& local : LocalDict()) {
        if (local->path.ends_with(KeyConst::AAAExt))
            continue;
        const VersionAssetPtr remote = mAssetDict.Find(local->path);
        if (!remote || (remote->md5 != local->md5 && AssetStore::StoredName(remote->path, remote->md5) !=
                                                         AssetStore::StoredName(local->path, local->md5)))
            queue.push_back(local);
    }
    return queue;
}

}  // namespace Game
