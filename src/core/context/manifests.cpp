// Lookups in the version manifests that the context holds.

#include "core/context/context_internals.h"
#include "patch/manifest/version_reader.h"

namespace Game {
namespace {

VersionAssetPtr EntryOf(const std::shared_ptr<const VersionReader>& reader, const std::string& physicalPath) {
    return reader ? reader->GetAsset(physicalPath) : nullptr;
}

std::string Md5Of(const VersionAssetPtr& entry) {
    return entry ? entry->md5 : std::string();
}

}  // namespace

VersionAssetPtr GameContext::GetVersionAsset(const std::string& physicalPath) const {
    return EntryOf(LocalAssetVersionReader, physicalPath);
}

std::string GameContext::GetVersionAssetMd5(const std::string& physicalPath) const {
    return Md5Of(GetVersionAsset(physicalPath));
}

std::shared_ptr<const VersionReader> GameContext::OpenAssetVersionReader() const {
    return LocalAssetVersionReader ? LocalAssetVersionReader : PackageAssetVersionReader;
}

VersionAssetPtr GameContext::GetOpenVersionAsset(const std::string& physicalPath) const {
    return EntryOf(OpenAssetVersionReader(), physicalPath);
}

std::string GameContext::GetOpenVersionAssetMd5(const std::string& physicalPath) const {
    return Md5Of(GetOpenVersionAsset(physicalPath));
}

ManifestFiles& GameContext::VersionFiles() {
    return mInternals->versionFiles;
}

}  // namespace Game
