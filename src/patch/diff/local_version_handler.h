#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "patch/diff/patch_ledger.h"
#include "patch/manifest/patch_log.h"
#include "patch/manifest/version_reader.h"

namespace Game {

class GameContext;

enum class DiffMode { MainSync = 1, MainAsync = 2, ThreadMultiple = 12 };

using AssetQueue = std::vector<VersionAssetPtr>;

// Decides which entries of the server's manifest must be downloaded, and which local ones it makes redundant.
// Manifests decide; files are hashed only after a change of language or when an unfinished patch may have
// replaced them.
//
// One handler serves one difference: Load, Difference, then Redundant. Main thread; made with
// std::make_shared. Destroying it ends a running difference without the callback.
class LocalVersionHandler : public std::enable_shared_from_this<LocalVersionHandler> {
public:
    using Callback = std::function<void(AssetQueue)>;

    // What unfinished patches have left behind. Either may be missing.
    struct History {
        std::shared_ptr<const PatchLogReader> journal;
        std::shared_ptr<const PatchLedger> ledger;
    };

    LocalVersionHandler(GameContext& context, std::string resRoot, std::string language,
                        VersionAssetDict remoteDict);

    // Takes the language's manifest, else the neutral one, else the package's.
    void Load();
    void SetLocalVersionAsset(VersionAssetDict dict) { mLocalDict = std::move(dict); }
    const VersionAssetDict& LocalDict() const { return mLocalDict.value(); }

    DiffMode CalcDiffMode() const;
    // The callback gets the entries to download in the manifest's order, on the main thread, perhaps before
    // this returns. Every entry is judged: one that cannot be examined is among them.
    void Difference(History history, Callback callback);
    // Their bytes; valid from the callback on.
    int64_t GetDiffTotalSize() const { return mDiffSize; }

    // Local entries whose files the server's version no longer has under that name.
    AssetQueue Redundant() const;

private:
    void RunSlice(int budget);
    void StartTasks(int count);
    // Any thread. Examines the next entry, and returns false when there is none.
    bool ExamineNext(const std::stop_token& stop = {});
    bool DifferenceSingle(const VersionAsset& remote, const std::stop_token& stop);
    // None when the file is not there.
    std::optional<std::string> HashLocalFile(const VersionAsset& entry, const std::stop_token& stop);
    void ExecuteDiffEnd();

    const std::shared_ptr<GameContext> mContext;
    const std::string mResRoot;
    const std::string mLanguage;
    const VersionAssetDict mAssetDict;
    std::optional<VersionAssetDict> mLocalDict;
    // Set when the language has no manifest yet: its own files are still the package's, whatever the neutral
    // manifest lists.
    std::shared_ptr<const VersionReader> mLanguageBase;

    // Fixed while the difference runs.
    History mHistory;
    bool mHasChangeLang = false;
    Callback mCallback;
    double mDiffStartTime = 0;

    std::vector<char> mIsQueued;  // by position in mAssetDict; each is written by the thread that examines it
    std::atomic<size_t> mNextIndex = 0;
    std::atomic<int> mMd5Count = 0;
    std::atomic<int> mRunningTasks = 0;
    int64_t mDiffSize = 0;
    std::vector<std::jthread> mTasks;  // last, so that they end first
};

}  // namespace Game
