#pragma once

#include "patch/bridge/base_down_manager.h"

namespace Game {

enum class SubpackageStatus { Init = 0, Loading = 1, Pause = 2 };

// The sub-package's runs of the host's downloader. It lives as long as the process.
class BaseSubpackageDownManager : public BaseDownManager {
public:
    static BaseSubpackageDownManager& GetInstance();

    // Keeps the thread count and the end listener.
    void Clear() override;
    // When it returns, the host writes no more files for the sub-package, and the list of its run is gone.
    void Stop() override;
    // The list of this run. The first in a resource folder also deletes those that earlier launches, ended
    // before their runs were, left there.
    std::string CreateDiffFile();

    // While paused the host starts no further file.
    virtual void DownloadSubpackChgStatus(SubpackageStatus status) = 0;
    virtual void OnDownloadSubpackFinish() = 0;
    virtual void OnDownloadSubpackStop() = 0;

    // The name of a status; "Unknown" for a value that is none.
    static std::string ChangeStatus(SubpackageStatus status);

protected:
    BaseSubpackageDownManager();

private:
    std::string mListFile;   // of the run under way
    std::string mCleanRoot;  // the resource folder with no lists of earlier launches
};

}  // namespace Game
