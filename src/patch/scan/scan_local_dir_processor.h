#pragma once

#include "core/launch/base_processor.h"
#include "patch/scan/scan_local_dir_args.h"
#include "patch/scan/scan_workers.h"

namespace Game {

class DirectoryWalk;

// Lists the names of all files below a folder: at once, in slices, or in the background. In every mode the
// step ends on the main thread.
class ScanLocalDirProcessor : public BaseProcessor {
public:
    // Throws ArgumentError without `args`.
    ScanLocalDirProcessor(std::shared_ptr<ScanLocalDirArgs> args, std::function<void()> callback);
    ~ScanLocalDirProcessor() override;

    LocalFileSet* FileDict() const { return mScanArgs->FileDict; }

protected:
    void DealImpl() override;
    void ResetImpl() override;

private:
    void ScanMainSync();
    void ScanSlice();
    void ScanThreadSingle();
    void ScanThreadMultiple();
    void StopWorkers();
    // For a background scan to call, on its own thread, with its result.
    ScanWorkers::End BackgroundEnd();
    void AddToFileDict(std::vector<std::string> names);
    void OnScanErrorFallback(const std::string& failure);
    void FireByMain();

    std::shared_ptr<ScanLocalDirArgs> mScanArgs;
    std::unique_ptr<DirectoryWalk> mSlicedWalk;
    std::unique_ptr<ScanWorkers> mWorkers;
    double mScanStartTime = 0;
};

}  // namespace Game
