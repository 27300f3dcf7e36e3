#pragma once

// Turns source files into archive objects. docs/formats.md lists the kinds of source file and the two ways
// in which their JSON may refer to another asset.

#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "support/text.h"

namespace Pack {

struct ImportedAsset {
    std::vector<Engine::ArchiveObject> objects;  // ready for Engine::WriteArchive
    std::vector<std::string> dependencies;       // logical paths named by its "key:" references, sorted
};

// An asset is one file, or a folder whose name ends in ".folder" with all that is in it. Its logical path
// is its path below the root. One importer serves any number of threads at once.
class AssetImporter {
public:
    // References are looked up below `root`, then below `referenceRoot` when one is given: scenes and
    // built-in resources may use the game's assets.
    explicit AssetImporter(std::string root, std::string referenceRoot = {});

    // The logical paths of all assets, sorted.
    std::vector<std::string> List() const;

    // Throws a Support::Error that names the file and the reason: an unknown kind of file, a picture that
    // does not decode, bad JSON, a reference to something that does not exist.
    ImportedAsset Import(const std::string& logicalPath) const;

    // The name of the asset's archive, such as unit$npc$prefab$71006.prefab.single.
    static std::string PhysicalPathOf(std::string_view logicalPath);

private:
    class Job;

    // The asset's own objects, with their references as they were written.
    std::vector<Engine::ArchiveObject> Convert(const std::string& logicalPath) const;
    const std::vector<Engine::ArchiveEntry>& EntriesOf(const std::string& logicalPath) const;

    std::string mRoot;
    std::string mReferenceRoot;
    mutable std::mutex mEntriesLock;
    mutable Support::TextMap<std::vector<Engine::ArchiveEntry>> mEntries;  // of assets that others refer to
};

// Logical path to ImportedAsset::dependencies, for every asset.
using DependencyGraph = Support::TextMap<std::vector<std::string>>;

// The only object of a record file ("_resources.asset"), for the given assets. It lists those that the
// client cannot derive by itself, each with the archives of all its direct and indirect dependencies.
Engine::ArchiveObject DependencyRecordObject(std::span<const std::string> logicalPaths,
                                             const DependencyGraph& graph);

}  // namespace Pack
