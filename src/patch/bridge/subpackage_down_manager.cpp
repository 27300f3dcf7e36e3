#include "patch/bridge/subpackage_down_manager.h"

#include "engine/platform/host_bridge.h"

namespace Game {
namespace {

constexpr int kDefaultThreadCount = 2;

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
}

std::string BaseSubpackageDownManager::CreateDiffFile() {
    return WriteListFile("diff_subpack_");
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
