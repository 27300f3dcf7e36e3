/*
 * Keeps the list of paths behind each releaser in step with the reference counts of AssetPool.
 * Adding or cloning registers the releaser with AutoReleaseManager, and the references come back
 * through HeldAssets::GiveBack, called by OnDestroy or by the manager. The single-path releasers
 * use the same list with at most one element.
 */
#include "asset/release/auto_releasers.h"

#include <algorithm>

#include "asset/pool/asset_pool.h"
#include "asset/release/auto_release_manager.h"
#include "engine/scene/fields.h"

namespace Game {

void HeldAssets::GiveBack() {
    // The flag is set before any count drops, so a second call finds it set and returns.
    if (std::exchange(isDestroy, true))
        return;
    for (const std::string& path : paths)
        AssetPool::DecreaseReferenceCount(path, false);
}

void IAutoReleaser::OnClone() {
    Register();
    for (const std::string& path : mHeld->paths)
        AssetPool::IncreaseReferenceCount(path);
}

bool IAutoReleaser::RemovePath(const std::string& path) {
    // Only the first match goes, because a path added twice stands for two references.
    const auto found = std::ranges::find(mHeld->paths, path);
    if (found == mHeld->paths.end())
        return false;
    mHeld->paths.erase(found);
    return true;
}

void IAutoReleaser::Register() {
    AutoReleaseManager::GetInstance().Add(*this);
}

std::optional<std::string> IAutoReleaser::OnlyPath() const {
    return mHeld->paths.empty() ? std::nullopt : std::optional(mHeld->paths.front());
}

void IAutoReleaser::SetOnlyPath(std::optional<std::string> path) {
    mHeld->paths.clear();
    if (path)
        mHeld->paths.push_back(std::move(*path));
}

void IAutoReleaser::DescribeOnlyPath(Engine::Fields& fields) {
    // No path is written as an empty text, and an empty text read back leaves the list untouched.
    std::string path = OnlyPath().value_or("");
    fields("path", path);
    if (fields.IsLoading() && !path.empty())
        SetOnlyPath(std::move(path));
}

void AssetAutoReleaser::Add(const std::string& path) {
    Held()->paths.push_back(path);
    AssetPool::IncreaseReferenceCount(path);
    Register();
}

void AssetAutoReleaser::Describe(Engine::Fields& fields) {
    fields("pathList", Held()->paths);
}

void IconAutoReleaser::SetPath(std::optional<std::string> path) {
    SetOnlyPath(std::move(path));
    Register();
}

bool IconAutoReleaser::RemovePath(const std::string& path) {
    // An absent path equals no text, not even an empty one, so a releaser that holds nothing
    // returns false here.
    if (Path() != path)
        return false;
    SetPath(std::nullopt);
    return true;
}

void SimpleAutoReleaser::OnDestroy() {
    if (const auto path = Path())
        AssetPool::DecreaseReferenceCount(*path, false);
}

void SimpleAssetRecorder::Describe(Engine::Fields& fields) {
    fields("path", path);
}

}  // namespace Game
