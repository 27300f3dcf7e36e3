#pragma once

#include <memory>
#include <string>

#include "asset/naming/asset_paths.h"

namespace Game {

enum class ScanFileMode { MainSync = 1, MainAsync = 2, ThreadSingle = 11, ThreadMultiple = 12 };

struct ScanLocalDirArgs {
    // Makes FileDict when there is none.
    ScanLocalDirArgs& Prepare();
    ScanFileMode CalcScanMode() const;
    std::string ToString() const;

    int ScanSpeed = 0;    // file names a timer tick, when there are no workers; 0 or less: all at once
    int ThreadCount = 0;  // workers; at most ten run
    std::string RootPath;
    bool UseInfoMode = false;  // walk folder by folder, and go on past one that cannot be read
    bool UseFallback = false;  // after an error, scan everything again on the main thread
    bool UseDeep = true;       // without UseInfoMode: one enumeration for the whole tree
    // Gains the name, without its folder, of every file found. It must outlive the scan.
    LocalFileSet* FileDict = nullptr;
    std::shared_ptr<LocalFileSet> OwnFileDict;  // the one that Prepare made
};

}  // namespace Game
