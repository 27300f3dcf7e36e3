/*
 * Settles where a scan puts its names and which of the four modes it runs in, and describes the
 * settings for the log.
 */
#include "patch/scan/scan_local_dir_args.h"

#include <fmt/format.h>

namespace Game {

ScanLocalDirArgs& ScanLocalDirArgs::Prepare() {
    // A set given by the caller is kept, and a second call changes nothing.
    if (!FileDict) {
        OwnFileDict = std::make_shared<LocalFileSet>();
        FileDict = OwnFileDict.get();
    }
    return *this;
}

ScanFileMode ScanLocalDirArgs::CalcScanMode() const {
    // Workers go before speed: ThreadCount 4 with ScanSpeed 50 gives ThreadMultiple.
    if (ThreadCount > 0)
        return ThreadCount == 1 ? ScanFileMode::ThreadSingle : ScanFileMode::ThreadMultiple;
    return ScanSpeed > 0 ? ScanFileMode::MainAsync : ScanFileMode::MainSync;
}

std::string ScanLocalDirArgs::ToString() const {
    return fmt::format(
        "RootPath : {}，\r\nScanSpeed: {},\r\nThreadCount : {},\r\nUseInfoMode: {},\r\nUseFallback: {},\r\n"
        "UseDeep: {}",
        RootPath, ScanSpeed, ThreadCount, Support::TrueOrFalse(UseInfoMode),
        Support::TrueOrFalse(UseFallback), Support::TrueOrFalse(UseDeep));
}

}  // namespace Game
