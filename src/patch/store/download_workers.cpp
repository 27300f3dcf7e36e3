#include "patch/store/download_workers.h"

namespace Game {
namespace {

// Never destroyed: an owner may be a static that outlives this file's.
Support::Event<>& Owners() {
    static auto* const sOwners = new Support::Event<>();
    return *sOwners;
}

}  // namespace

DownloadWorkers::DownloadWorkers(Support::Action stopAndJoin)
    : mListener(Owners().Add(std::move(stopAndJoin))) {}

DownloadWorkers::~DownloadWorkers() {
    Owners().Remove(mListener);
}

void DownloadWorkers::StopAll() {
    Owners().Invoke();
}

}  // namespace Game
