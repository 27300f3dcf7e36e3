#pragma once

#include "patch/bridge/base_down_manager.h"

namespace Game {

enum class PatchDownState { None = 0, First = 1, Finish = 2 };

// The patch update's runs of the host's downloader. It lives as long as the process.
class BasePatchDownManager : public BaseDownManager {
public:
    static BasePatchDownManager& GetInstance();

    void Clear() override;
    // When it returns, the host writes no more files for the patch.
    void Stop() override;
    std::string CreateDiffFile();
    // The list file of this run; empty after Clear().
    const std::string& GetDiffPath() const { return mDiffPath; }
    // Whether a file name is that of a patch's list file, of this launch or an earlier one.
    static bool IsDiffFileName(std::string_view name);

    virtual void OnDownloadPatchFinish() = 0;
    virtual void OnDownloadPatchStop() = 0;

    // Kept in the preferences by its name.
    static std::string GetPatchDownStateKey() { return "Client_PatchDownState"; }
    static PatchDownState GetPatchDownState();
    static void SetPatchDownState(PatchDownState state, bool noSave = false);

protected:
    BasePatchDownManager();

private:
    std::string mDiffPath;
};

}  // namespace Game
