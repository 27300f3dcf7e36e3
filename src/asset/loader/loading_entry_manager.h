#pragma once

#include <list>

#include "asset/asset_manager.h"
#include "asset/pool/asset_record.h"

namespace Game {

// The requests that wait until their archives are pooled and read, in the order in which they were made.
// Main thread only.
class LoadingEntryManager {
public:
    static constexpr int kCompletionsPerPass = 15;

    // A request without archives is logged, and later dropped without its callback.
    static void LoadEntry(const std::string& path, PhysicalPaths physicalPaths, ObjectCallback callback);

    // Whether a request lists the archive, which the pool then must not unload.
    static bool IsWaitForLoad(std::string_view physicalPath) {
        return sWaitLoadPathDict.contains(physicalPath);
    }
    static bool IsPhysicalPathBundleLoaded(const std::vector<std::string>& physicalPaths);
    static bool IsPhysicalPathAssetsLoaded(const std::vector<std::string>& physicalPaths);

    // Starts reading the objects for each request whose archives are all pooled. Forced, it starts on
    // whatever is pooled, for when no later poll will come.
    static void PollLoadingAssets(bool force);

    // Once a frame: runs the callbacks of ready requests, and only then lets the pool look at their archives,
    // so that a reference taken in a callback keeps them. A request made in a callback waits for the next
    // pass; a callback that throws is logged.
    static void PollLoadingEntry();

    // Drops the requests without their callbacks, also from inside one of them.
    static void Dispose();

private:
    struct LoadingEntry {
        std::string path;
        PhysicalPaths physicalPaths;
        ObjectCallback callback;
        bool isLoaded = false;  // the reading of its objects was started
    };

    static void RunCallback(LoadingEntry& entry);
    static void Remove(std::list<LoadingEntry>::iterator entry);

    static inline std::list<LoadingEntry> sOnboardList;
    static inline Support::TextMap<int> sWaitLoadPathDict;  // the number of requests that list an archive
    static inline unsigned sDisposeCount = 0;
};

}  // namespace Game
