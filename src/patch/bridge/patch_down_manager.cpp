#include "patch/bridge/patch_down_manager.h"

#include <algorithm>
#include <array>

#include "engine/platform/host_bridge.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"

namespace Game {
namespace {

constexpr int kDefaultThreadCount = 3;
constexpr std::string_view kListPrefix = "diff_";
constexpr std::array<std::string_view, 3> kStateNames = {"None", "First", "Finish"};

class JavaPatchDownManager final : public BasePatchDownManager {
public:
    bool Download() override { return StartHostDownload("DownloadPatch", CreateDiffFile()); }
    void OnDownloadPatchFinish() override { TryCallJavaFunc("OnDownloadPatchFinish", {}); }
    void OnDownloadPatchStop() override { TryCallJavaFunc("OnDownloadPatchStop", {}); }
};

}  // namespace

BasePatchDownManager::BasePatchDownManager() : BaseDownManager(kDefaultThreadCount) {}

BasePatchDownManager& BasePatchDownManager::GetInstance() {
    static JavaPatchDownManager sInstance;
    return sInstance;
}

void BasePatchDownManager::Clear() {
    DropRun();
    webEndCallback = nullptr;
    mDiffPath.clear();
    threadCount = kDefaultThreadCount;
}

void BasePatchDownManager::Stop() {
    Clear();
    OnDownloadPatchStop();
}

std::string BasePatchDownManager::CreateDiffFile() {
    return mDiffPath = WriteListFile(kListPrefix);
}

bool BasePatchDownManager::IsDiffFileName(std::string_view name) {
    return IsListFileName(name, kListPrefix);
}

PatchDownState BasePatchDownManager::GetPatchDownState() {
    const std::string name = Engine::Runtime::Get().Prefs().GetString(GetPatchDownStateKey());
    const auto found = std::ranges::find(kStateNames, name);
    return found == kStateNames.end() ? PatchDownState::None
                                      : static_cast<PatchDownState>(found - kStateNames.begin());
}

void BasePatchDownManager::SetPatchDownState(PatchDownState state, bool noSave) {
    Engine::Preferences& preferences = Engine::Runtime::Get().Prefs();
    preferences.SetString(GetPatchDownStateKey(), std::string(kStateNames.at(static_cast<size_t>(state))));
    if (!noSave)
        preferences.Save();
}

}  // namespace Game
