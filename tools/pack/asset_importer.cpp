#include "tools/pack/asset_importer.h"

#include <algorithm>
#include <set>

#include "asset/pool/asset_names.h"
#include "engine/assets/asset_reference.h"
#include "support/error.h"
#include "support/files.h"
#include "support/json.h"
#include "support/paths.h"
#include "tools/pack/source_kinds.h"

namespace Pack {

using Engine::ArchiveEntry;
using Engine::ArchiveObject;
using Engine::AssetReference;
using Support::FormatError;
using Support::Json;

namespace AssetNames = Game::AssetNames;

namespace {

constexpr std::string_view kKeyScheme = "key:";

bool IsAssetFile(std::string_view path) {
    return !path.ends_with(kSidecarExtension) && !Support::FileNameOf(path).starts_with('.');
}

// The file itself, or the ".folder" that it lies in.
std::string AssetOfFile(const std::string& path) {
    const std::size_t at = Support::ToLower(path).find(std::string(AssetNames::POSTFIX_FOLDER) + "/");
    return at == std::string::npos ? path : path.substr(0, at + AssetNames::POSTFIX_FOLDER.size());
}

std::vector<ArchiveObject> ConvertNamingFile(const std::string& root, const std::string& path) {
    try {
        return ConvertSourceFile(root, path);
    } catch (const std::exception& error) {
        throw FormatError("{}: {}", path, error.what());
    }
}

std::string KeyOf(const std::string& physicalPath, std::size_t objectCount, const ArchiveEntry& entry) {
    if (AssetNames::IsShaderArchive(physicalPath))
        return entry.name;
    return AssetNames::ObjectKey(physicalPath, objectCount, entry.type, entry.name);
}

// The pool would keep only the first of two objects with one key.
void RequireDistinctKeys(const std::string& logicalPath, const std::vector<ArchiveObject>& objects) {
    const std::string physicalPath = AssetNames::OwnArchiveOf(logicalPath);
    Support::TextSet keys;
    for (const ArchiveObject& object : objects) {
        if (!keys.insert(KeyOf(physicalPath, objects.size(), object)).second)
            throw FormatError("{}: two objects are named \"{}\"", logicalPath, object.name);
    }
}

}  // namespace

// Resolves the references of one asset, and of everything that they draw into its archive.
class AssetImporter::Job {
public:
    Job(const AssetImporter& importer, const std::string& logicalPath)
        : mImporter(importer), mLogicalPath(logicalPath), mObjects(importer.Convert(logicalPath)) {
        RequireDistinctKeys(logicalPath, mObjects);
        for (const ArchiveObject& object : mObjects)
            mFilesInside.insert(object.path);
    }

    ImportedAsset Run() && {
        for (std::size_t i = 0; i < mObjects.size(); ++i) {  // grows as references are followed
            if (!IsDocumentType(mObjects[i].type))
                continue;
            Json document = Support::ParseJson(Support::AsText(mObjects[i].content));
            Resolve(document, std::string(mObjects[i].path));
            mObjects[i].content = Support::ToBytes(Support::ToJsonText(document));
        }
        mDependencies.erase(mLogicalPath);
        return {std::move(mObjects), {mDependencies.begin(), mDependencies.end()}};
    }

private:
    void Resolve(Json& value, const std::string& file) {
        if (value.is_structured()) {
            for (Json& member : value)
                Resolve(member, file);
        }
        if (!value.is_string())
            return;
        const auto text = value.get<std::string>();
        try {
            if (const auto direct = AssetReference::Parse(text))
                Embed(*direct);
            else if (const auto keyed = AssetReference::Parse(text, kKeyScheme))
                value = KeyFor(*keyed);
        } catch (const std::exception& error) {
            throw FormatError("{}: missing dependency \"{}\": {}", file, text, error.what());
        }
    }

    void Embed(const AssetReference& reference) {
        const std::string path(reference.path);
        if (mFilesInside.insert(path).second) {
            for (ArchiveObject& object : mImporter.Convert(path)) {
                object.listed = false;
                mObjects.push_back(std::move(object));
            }
        }
        if (std::ranges::none_of(mObjects, [&](const ArchiveObject& object) {
                return object.path == path && reference.Selects(object);
            }))
            throw FormatError("it has no such object");
    }

    std::string KeyFor(const AssetReference& reference) {
        const std::string asset = AssetOfFile(std::string(reference.path));
        const std::vector<ArchiveEntry>& entries = mImporter.EntriesOf(asset);
        const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const ArchiveEntry& entry) {
            return (reference.path == asset || reference.path == entry.path) && reference.Selects(entry);
        });
        if (found == entries.rend())
            throw FormatError("it has no such object");
        mDependencies.insert(asset);
        return KeyOf(PhysicalPathOf(asset), entries.size(), *found);
    }

    const AssetImporter& mImporter;
    const std::string& mLogicalPath;
    std::vector<ArchiveObject> mObjects;
    Support::TextSet mFilesInside;
    std::set<std::string> mDependencies;
};

AssetImporter::AssetImporter(std::string root, std::string referenceRoot)
    : mRoot(std::move(root)), mReferenceRoot(std::move(referenceRoot)) {}

std::vector<std::string> AssetImporter::List() const {
    std::set<std::string> assets;
    for (const std::string& path : Support::ListFiles(mRoot)) {
        if (IsAssetFile(path))
            assets.insert(AssetOfFile(path));
    }
    return {assets.begin(), assets.end()};
}

ImportedAsset AssetImporter::Import(const std::string& logicalPath) const {
    return Job(*this, logicalPath).Run();
}

std::string AssetImporter::PhysicalPathOf(std::string_view logicalPath) {
    return AssetNames::OwnArchiveOf(logicalPath);
}

std::vector<ArchiveObject> AssetImporter::Convert(const std::string& logicalPath) const {
    for (const std::string& root : {mRoot, mReferenceRoot}) {
        if (root.empty())
            continue;
        const std::string source = Support::JoinChecked(root, logicalPath);
        if (Support::FileExists(source))
            return ConvertNamingFile(root, logicalPath);
        if (!Support::ToLower(logicalPath).ends_with(AssetNames::POSTFIX_FOLDER) ||
            !Support::FolderExists(source))
            continue;

        std::vector<ArchiveObject> objects;
        for (const std::string& file : Support::ListFiles(source)) {
            if (IsAssetFile(file))
                std::ranges::move(ConvertNamingFile(root, logicalPath + "/" + file),
                                  std::back_inserter(objects));
        }
        return objects;
    }
    throw FormatError("there is no asset {}", logicalPath);
}

const std::vector<ArchiveEntry>& AssetImporter::EntriesOf(const std::string& logicalPath) const {
    {
        const std::scoped_lock lock(mEntriesLock);
        if (const auto known = mEntries.find(logicalPath); known != mEntries.end())
            return known->second;
    }
    const std::vector<ArchiveObject> objects = Convert(logicalPath);
    const std::scoped_lock lock(mEntriesLock);
    return mEntries.try_emplace(logicalPath, objects.begin(), objects.end()).first->second;
}

namespace {

// Depth first, so that each archive follows those that it needs.
void AppendArchives(const std::string& logicalPath, const DependencyGraph& graph, Support::TextSet& seen,
                    std::vector<std::string>& physicalPaths) {
    if (!seen.insert(logicalPath).second)
        return;
    if (const auto node = graph.find(logicalPath); node != graph.end()) {
        for (const std::string& dependency : node->second)
            AppendArchives(dependency, graph, seen, physicalPaths);
    }
    physicalPaths.push_back(AssetNames::OwnArchiveOf(logicalPath));
}

}  // namespace

ArchiveObject DependencyRecordObject(std::span<const std::string> logicalPaths,
                                     const DependencyGraph& graph) {
    Json entries = Json::array();
    for (const std::string& path : logicalPaths) {
        Support::TextSet seen;
        std::vector<std::string> physicalPaths;
        AppendArchives(path, graph, seen, physicalPaths);
        if (physicalPaths.size() > 1 || AssetNames::NeedsRecordEntry(path))
            entries.push_back({{"path", path}, {"physicalPaths", physicalPaths}});
    }
    const Json record = {{"dependencyEntries", std::move(entries)}};
    return {{"AssetRecordScriptableObject", "AssetRecord"}, Support::ToBytes(Support::ToJsonText(record))};
}

}  // namespace Pack
