#pragma once

#include <string>
#include <vector>

#include "patch/manifest/version_reader.h"

namespace Game {

class GameContext;
class ManifestFiles;

// The manifests of a resource folder, and the files in it that belong to no version. Whatever changes the
// folder throws FileError, and may simply be done again.
class ResourceFolder {
public:
    ResourceFolder(std::string root, const std::string& language);
    static ResourceFolder Of(const GameContext& context);

    // Stands in for the manifest of a package that has none.
    static constexpr std::string_view kPlaceholderManifest = "[]";

    const std::string Root;
    const std::string ManifestPath;          // of the last patch that finished, in whichever language
    const std::string LanguageManifestPath;  // of the last one that finished in this language
    const std::string TargetManifestPath;    // of the patch under way

    // Whether the manifest is there but cannot be read, which only a patch mends. The placeholder is not
    // refused. Unless the file has changed since the launch read it, this reads no more than its bytes.
    bool IsManifestRefused(ManifestFiles& files) const;
    // Whether a patch in another language has finished since this language's files were brought up to date.
    bool IsLanguageBehind() const;
    // For the package's files, just unpacked: its copy of this language's manifest lists the same resources
    // as its manifest in other bytes, which IsLanguageBehind would read in full at every launch. Such a copy
    // takes the manifest's bytes, as a finished patch leaves it.
    void AlignLanguageManifest() const;

    // Deletes the files of these entries, but for those that an entry of `kept` is stored under too.
    void RemoveRedundant(const std::vector<VersionAsset>& entries, const VersionAssetDict& kept) const;
    // Deletes what interrupted work leaves: drafts, the patch's download lists, and the partial files and
    // unmoved host files of `downloads`.
    void RemoveLeftovers(const std::vector<VersionAsset>& downloads = {},
                         const VersionAssetDict& kept = {}) const;

private:
    // The entries' files, and those that record the installed version.
    Support::TextSet FilesToKeep(const VersionAssetDict& entries) const;
};

}  // namespace Game
