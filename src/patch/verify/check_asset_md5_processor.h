#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/launch/base_processor.h"
#include "patch/manifest/version_reader.h"
#include "support/bytes.h"

namespace Game {

class LocalFileSet;

// Checks the files of the local resource folder against the MD5s of the local manifest, a few files a timer
// tick on the main thread, and then downloads those that differ again, one at a time, until all are right.
// A file that cannot be read counts as different. Files of type Config, which are encoded for each
// location, and files that the manifest does not list are not checked.
class CheckAssetMd5Processor : public BaseProcessor {
public:
    // (now, total, step): step 1 while checking, 2 while repairing.
    using CheckAsssetMd5ProgressHandler = std::function<void(int now, int total, int step)>;

    static constexpr int kDefaultFilesPerTick = 50;

    // Without `dict` the folder is scanned; without `verReader` the local manifest is read.
    void Init(std::function<void()> completedAction, std::shared_ptr<LocalFileSet> dict = nullptr,
              std::shared_ptr<const VersionReader> verReader = nullptr,
              CheckAsssetMd5ProgressHandler progressAc = {});

    // One repair: downloads the first file that differs, and goes on with the next.
    void DownloadAsset();
    // For scripts that downloaded a file themselves: stores it when it is the manifest's.
    void DownloadCompleted(Support::ByteView bytes, const std::string& target);

    // A check or repair is under way in the process.
    static inline bool isRuning = false;

protected:
    void DealImpl() override;
    void FireImpl() override;
    void ResetImpl() override;

private:
    struct Run;

    std::shared_ptr<const VersionReader> ReadLocalManifest();
    void Verify();
    void CheckTick();
    void StopRun();
    bool Matches(const VersionAsset& asset);
    void OnRepaired(const VersionAsset& asset, Support::ByteView bytes);
    void ReportCheck(int now, int total);
    void ReportRepair();
    void ShowProgress(int now, int total, float progress);

    CheckAsssetMd5ProgressHandler mProgressAction;
    std::shared_ptr<LocalFileSet> mLocalAssetDict;
    std::shared_ptr<const VersionReader> mVersionReader;
    std::vector<VersionAssetPtr> mMd5diffAsseList;
    int mTotalDiffAssetCount = 0;
    int mCheckAssetIndex = 0;
    int mCheckAssetTotal = 0;
    std::shared_ptr<Run> mRun;  // the check under way
    bool mOwnsRun = false;      // this step set isRuning
};

}  // namespace Game
