#include "patch/bridge/subpackage_down_manager.h"

#include "core/base/log.h"
#include "engine/platform/host_bridge.h"
#include "support/files.h"
#include "support/paths.h"

namespace Game {
namespace {

constexpr int kDefaultThreadCount = 2;
constexpr std::string_view kListPrefix = "diff_subpack_";

// A list that stays behind is only clutter: the failure is logged, and the download goes on.
void RemoveList(const std::string& file) {
    try {
        Support::RemoveFile(file);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

class JavaSubpackageDownManager final : public BaseSubpackageDownManager {
public:
    bool Download() override { return StartHostDownload("DownloadSubpack", CreateDiffFile()); }
    void DownloadSubpackChgStatus(SubpackageStatus status) override {
        TryCallJavaFunc("DownloadSubpackChgStatus", {ChangeStatus(status)});
    }
    void OnDownloadSubpackFinish() override { TryCallJavaFunc("OnDownloadSubpackFinish", {}); }
    void OnDownloadSubpackStop() override { TryCallJavaFunc("OnDownloadSubpackStop", {}); }
};

}  // namespace

BaseSubpackageDownManager::BaseSubpackageDownManager() : BaseDownManager(kDefaultThreadCount) {}

BaseSubpackageDownManager& BaseSubpackageDownManager::GetInstance() {
    static JavaSubpackageDownManager sInstance;
    return sInstance;
}

void BaseSubpackageDownManager::Clear() {
    DropRun();
    OnDownloadSubpackFinish();
}

void BaseSubpackageDownManager::Stop() {
    Clear();
    OnDownloadSubpackStop();
    if (!mListFile.empty())
        RemoveList(std::exchange(mListFile, {}));
}

std::string BaseSubpackageDownManager::CreateDiffFile() {
    mListFile = WriteListFile(kListPrefix);
    if (const std::string root(Support::FolderOf(mListFile)); root != mCleanRoot) {
        for (const std::string& name : Support::ListFiles(root, Support::ListDepth::Top)) {
            const std::string file = root + "/" + name;
            if (IsListFileName(name, kListPrefix) && file != mListFile)
                RemoveList(file);
        }
        mCleanRoot = root;
    }
    return mListFile;
}

std::string BaseSubpackageDownManager::ChangeStatus(SubpackageStatus status) {
    switch (status) {
    case SubpackageStatus::Init:
        return "Init";
    case SubpackageStatus::Loading:
        return "Loading";
    case SubpackageStatus::Pause:
        return "Pause";
    }
    return "Unknown";
}

}  // namespace Game
