#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "support/event.h"
#include "support/text.h"

namespace Game {

// The archives that the installation package leaves out. The asset loader fetches each from the server when
// it is first needed. Main thread.
class CSSubpackageManager : public std::enable_shared_from_this<CSSubpackageManager> {
public:
    static inline bool isSubpackage = false;  // the build has sub-packages

    static CSSubpackageManager& GetInstance();
    // Stops being the singleton.
    void Dispose();

    // Reads the package's list of those archives, if the build has one, and then runs the action.
    void Init(const Support::Action& completedAction);
    // After the scan of the local folder.
    void SetLocalDict() {}

    bool CheckInSubpackage(const std::string& physicalPath) const;
    // The loader has stored this archive.
    void SetResWrited(const std::string& /*physicalPath*/) {}

    // The count of downloads that the player is waiting for.
    void IncreaseAssetLoadCount() { ++mAssetLoadCount; }
    void DecreaseAssetLoadCount();
    int AssetLoadCount() const { return mAssetLoadCount; }

private:
    Support::TextSet mListed;
    std::atomic<int> mAssetLoadCount = 0;
};

}  // namespace Game
