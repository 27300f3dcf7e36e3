#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "support/text.h"

namespace Game {

// The archives of one asset: its dependencies first, its own last. Shared, so that whoever walks a list is
// not disturbed when the record replaces it.
using PhysicalPaths = std::shared_ptr<const std::vector<std::string>>;

struct AssetMemoryMode {
    static constexpr int RERERENCE = 0;  // unloaded when no longer referenced
    static constexpr int PERMANENT = 1;  // never swept
};

struct AssetDependencyEntry {
    std::string path;  // the logical path, exactly as scripts request it
    std::vector<std::string> physicalPaths;

    void Describe(Engine::Fields& fields);
};

// The one object of a record file.
class AssetRecordScriptableObject final : public Engine::DataAsset {
    ENGINE_OBJECT(AssetRecordScriptableObject, DataAsset);

    std::vector<AssetDependencyEntry> dependencyEntries;

    void Describe(Engine::Fields& fields) override;
};

// Which archives each logical path needs. It outlives a soft restart. Main thread only.
class AssetRecord {
public:
    static AssetRecord& Instance();

    // Adds the entries of `record`, which may be null. Each replaces what was known about its path.
    static void Initialize(const AssetRecordScriptableObject* record);

    // For a path that no record file lists: its own archive alone, or none for an interface template.
    // Never null.
    PhysicalPaths GetDependentPhysicalPaths(const std::string& path);
    // False only for an interface template that no record file lists.
    bool HasAsset(const std::string& path) const;

    // Sets the AssetMemoryMode of every archive of the asset.
    void ChangeMemoryStrategy(const std::string& path, int mode);
    int GetMemeoryStrategy(std::string_view physicalPath) const;

private:
    struct Entry {
        PhysicalPaths physicalPaths;
        bool isListed = false;  // otherwise derived, and only cached here
    };

    Support::TextMap<Entry> mDependentPhysicalPathsDict;
    Support::TextMap<int> mMemoryStrategyDict;
};

}  // namespace Game
