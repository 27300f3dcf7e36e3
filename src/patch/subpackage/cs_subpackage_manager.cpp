#include "patch/subpackage/cs_subpackage_manager.h"

#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "patch/manifest/version_sort_reader.h"
#include "support/files.h"

namespace Game {

namespace {

std::shared_ptr<CSSubpackageManager> sInstance;

}  // namespace

CSSubpackageManager& CSSubpackageManager::GetInstance() {
    if (!sInstance)
        sInstance = std::make_shared<CSSubpackageManager>();
    return *sInstance;
}

void CSSubpackageManager::Dispose() {
    if (sInstance.get() == this)
        sInstance.reset();
}

void CSSubpackageManager::Init(const Support::Action& completedAction) {
    if (isSubpackage) {
        Engine::Guarded([this] {
            const std::string folder = Engine::Runtime::Get().Options.StreamingFolder();
            const auto manifest = VersionSortAssetCollection::Parse(
                Support::ReadFile(folder + "/" + VersionSortAssetCollection::kFileName));
            if (!manifest || !manifest->list)
                return;
            for (const VersionSortAssetPtr& entry : *manifest->list)
                mListed.insert(entry->target);
        });
    }
    if (completedAction)
        completedAction();
}

bool CSSubpackageManager::CheckInSubpackage(const std::string& physicalPath) const {
    return isSubpackage && mListed.contains(physicalPath);
}

void CSSubpackageManager::DecreaseAssetLoadCount() {
    if (mAssetLoadCount > 0)
        --mAssetLoadCount;
}

}  // namespace Game
