#include "patch/update/resource_folder.h"

#include "core/base/log.h"
#include "core/config/base_setting.h"
#include "core/context/game_context.h"
#include "core/context/manifest_files.h"
#include "patch/bridge/patch_down_manager.h"
#include "patch/store/asset_store.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"

namespace Game {
namespace {

// None for an entry that would lie outside the folder, and so was never stored.
std::optional<std::string> FileOf(const std::string& root, const VersionAsset& entry) {
    try {
        return AssetStore::LocalPath(root, entry);
    } catch (const Support::FormatError&) {
        return std::nullopt;
    }
}

// Paths with their MD5s.
Support::TextMap<std::string> ResourcesOf(Support::ByteView manifest) {
    Support::TextMap<std::string> resources;
    for (const VersionAssetPtr& entry : VersionReader(manifest, VersionReader::ReaderEnum::Dict).dict) {
        if (!AssetStore::CheckIsManifest(entry->path))
            resources.emplace(entry->path, entry->md5);
    }
    return resources;
}

}  // namespace

ResourceFolder::ResourceFolder(std::string root, const std::string& language)
    : Root(std::move(root)),
      ManifestPath(Root + "/" + VersionReader::FILE_VERSION),
      LanguageManifestPath(Support::JoinChecked(Root, language + VersionReader::FILE_VERSION)),
      TargetManifestPath(Root + "/" + VersionReader::FILE_VERSION_NEW) {}

ResourceFolder ResourceFolder::Of(const GameContext& context) {
    return {context.LocalResPath, context.CurLanguage()};
}

bool ResourceFolder::IsManifestRefused(ManifestFiles& files) const {
    if (!Support::FileExists(ManifestPath))
        return false;
    try {
        if (Support::FileSize(ManifestPath) == kPlaceholderManifest.size() &&
            Support::AsText(Support::ReadFile(ManifestPath)) == kPlaceholderManifest)
            return false;
    } catch (const Support::FileError&) {
        return true;  // a file that is there but cannot be read is of no more use than damaged bytes
    }
    ManifestFiles::ReaderPtr reader;
    files.Read(reader, ManifestPath, VersionReader::ReaderEnum::Both);
    return reader->Failed();
}

bool ResourceFolder::IsLanguageBehind() const {
    if (!Support::FileExists(ManifestPath))
        return false;
    const Support::Bytes manifest = Support::ReadFile(ManifestPath);
    if (Support::AsText(manifest) == kPlaceholderManifest)
        return false;
    if (!Support::FileExists(LanguageManifestPath))
        return true;
    // The package's copies differ from its manifest in what they say about themselves.
    const Support::Bytes copy = Support::ReadFile(LanguageManifestPath);
    return copy != manifest && ResourcesOf(copy) != ResourcesOf(manifest);
}

void ResourceFolder::AlignLanguageManifest() const {
    if (!Support::FileExists(ManifestPath) || !Support::FileExists(LanguageManifestPath))
        return;
    const Support::Bytes manifest = Support::ReadFile(ManifestPath);
    if (Support::AsText(manifest) == kPlaceholderManifest)
        return;
    // A copy that lists the same resources becomes the manifest's bytes; one that lists others is behind.
    const Support::Bytes copy = Support::ReadFile(LanguageManifestPath);
    if (copy != manifest && ResourcesOf(copy) == ResourcesOf(manifest))
        Support::ReplaceFile(LanguageManifestPath, manifest);
}

void ResourceFolder::RemoveRedundant(const std::vector<VersionAsset>& entries,
                                     const VersionAssetDict& kept) const {
    Log::Debug("检测资源冗余, 数量: {}", entries.size());
    const Support::TextSet keptFiles = entries.empty() ? Support::TextSet() : FilesToKeep(kept);
    std::string report;
    int count = 0;
    for (const VersionAsset& entry : entries) {
        const auto file = FileOf(Root, entry);
        if (!file || keptFiles.contains(*file))
            continue;
        if (Support::FileExists(*file) && Support::RemoveFile(*file))
            report +=
                fmt::format("\t{}: name: {}, md5: {}, path: {}\n", ++count, entry.path, entry.md5, *file);
        else
            report += fmt::format("\tThe file is not exists, name: {}, md5: {}, path: {}\n", entry.path,
                                  entry.md5, *file);
    }
    Log::Debug("检测资源冗余, 删除完毕, 数量: {}, 删除的文件如下：\n{}", count, report);
}

void ResourceFolder::RemoveLeftovers(const std::vector<VersionAsset>& downloads,
                                     const VersionAssetDict& kept) const {
    Support::TextSet leftovers;
    for (const VersionAsset& entry : downloads) {
        const std::string hostFile = Root + "/" + AssetStore::HostRelativePath(entry.path);
        leftovers.insert({hostFile, AssetStore::PartialPath(hostFile, entry)});
        if (const auto file = FileOf(Root, entry))
            leftovers.insert(AssetStore::PartialPath(*file, entry));
    }
    const Support::TextSet keptFiles = FilesToKeep(kept);
    for (const std::string& relative : Support::ListFiles(Root)) {
        const std::string file = Root + "/" + relative;
        const bool isLeftover = leftovers.contains(file) || BasePatchDownManager::IsDiffFileName(relative) ||
                                Support::AtomicFile::IsDraftName(Support::FileNameOf(relative));
        if (isLeftover && !keptFiles.contains(file))
            Support::RemoveFile(file);
    }
}

Support::TextSet ResourceFolder::FilesToKeep(const VersionAssetDict& entries) const {
    Support::TextSet files{ManifestPath, LanguageManifestPath, Root + "/" + BaseSetting::LocalName()};
    for (const VersionAssetPtr& entry : entries) {
        if (auto file = FileOf(Root, *entry))
            files.insert(std::move(*file));
    }
    return files;
}

}  // namespace Game
