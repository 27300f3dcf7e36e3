/*
 * Maps each logical asset path to the archives it needs, and each archive to a memory mode.
 * Entries from a record file are marked as listed, while a path asked for without one gets a
 * derived list, cached in the same map, so HasAsset has to tell the two kinds apart. Modes are
 * kept per archive rather than per asset: assets that share an archive share its mode, and the
 * last change wins.
 */
#include "asset/pool/asset_record.h"

#include "asset/pool/asset_names.h"
#include "engine/scene/fields.h"

namespace Game {

void AssetDependencyEntry::Describe(Engine::Fields& fields) {
    fields("path", path);
    fields("physicalPaths", physicalPaths);
}

void AssetRecordScriptableObject::Describe(Engine::Fields& fields) {
    fields("dependencyEntries", dependencyEntries);
}

AssetRecord& AssetRecord::Instance() {
    static AssetRecord instance;
    return instance;
}

void AssetRecord::Initialize(const AssetRecordScriptableObject* record) {
    if (!record)
        return;
    for (const AssetDependencyEntry& entry : record->dependencyEntries)
        Instance().mDependentPhysicalPathsDict[entry.path] = {
            std::make_shared<std::vector<std::string>>(entry.physicalPaths), true};
}

PhysicalPaths AssetRecord::GetDependentPhysicalPaths(const std::string& path) {
    // Indexing inserts an empty entry for an unknown path; its null list is what marks it as still
    // to be derived.
    Entry& entry = mDependentPhysicalPathsDict[path];
    if (!entry.physicalPaths) {
        auto derived = std::make_shared<std::vector<std::string>>();
        if (!AssetNames::NeedsRecordEntry(path))
            derived->push_back(AssetNames::OwnArchiveOf(path));
        entry.physicalPaths = std::move(derived);
    }
    return entry.physicalPaths;
}

bool AssetRecord::HasAsset(const std::string& path) const {
    const auto known = mDependentPhysicalPathsDict.find(path);
    if (known == mDependentPhysicalPathsDict.end())
        return !AssetNames::NeedsRecordEntry(path);
    // A derived entry with an empty list belongs to a path that needs a record entry and has none,
    // so merely asking for its archives does not make it count as present.
    return known->second.isListed || !known->second.physicalPaths->empty();
}

void AssetRecord::ChangeMemoryStrategy(const std::string& path, int mode) {
    const PhysicalPaths physicalPaths = GetDependentPhysicalPaths(path);
    for (const std::string& physicalPath : *physicalPaths)
        mMemoryStrategyDict[physicalPath] = mode;
}

int AssetRecord::GetMemeoryStrategy(std::string_view physicalPath) const {
    const auto found = mMemoryStrategyDict.find(physicalPath);
    return found == mMemoryStrategyDict.end() ? AssetMemoryMode::RERERENCE : found->second;
}

}  // namespace Game
