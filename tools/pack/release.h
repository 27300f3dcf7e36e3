#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "patch/manifest/version_reader.h"
#include "tools/pack/game_settings.h"
#include "tools/pack/output_tree.h"
#include "tools/pack/packer.h"
#include "tools/pack/storage_forms.h"

namespace Pack {

// Where a file of the first version reaches the player from.
enum class Delivery { Package, Subpackage, ExtendedSubpackage };

// One resource version in the making. It takes finished files, puts each in every place and form in which
// the client may look for it, and at the end describes them in the manifests.
class Release {
public:
    // Throws when the version or the archive settings do not follow on what `output` already holds.
    Release(std::string version, const GameSettings& settings, OutputTree& output);

    bool IsFirst() const { return mOutput.Versions().empty(); }

    // Any thread. `type` chooses the encoding.
    void AddFile(const std::string& path, AssetType type, Support::ByteView content,
                 Delivery delivery = Delivery::Package);
    // An entry without a file of its own, for the preload. The manifest keeps the order of these calls.
    void AddModule(const std::string& path, Support::ByteView text);

    Summary Publish(Support::ByteView hotswap);

private:
    struct StoredFile {
        Game::VersionAssetPtr entry;
        Delivery delivery;
        std::string localPath;  // these two only for the data archives of the first-run unpack
        Support::Bytes localBytes;
    };

    void ReadPrevious();
    Game::VersionAssetPtr Describe(const std::string& path, Support::ByteView bytes) const;
    // The real path, which no file with other content may have.
    std::string Claim(Location location, AssetType type, const Game::VersionAsset& entry);
    void AddLanguageCopies(std::vector<Game::VersionAssetPtr>& entries) const;
    void WritePackageDocuments(const std::string& baseSetting) const;
    void WriteSubpackageManifest() const;
    void WriteDataZips() const;

    const std::string mVersion;
    const GameSettings& mSettings;
    OutputTree& mOutput;
    const StorageForms mForms;
    const Game::BaseAssetBundleSettings::RegionData mArchiveSettings;
    std::string mGameVersion;
    Game::VersionAssetDict mPrevious;

    std::mutex mFilesLock;
    std::array<Support::TextMap<std::string>, kLocations.size()> mMd5OfRealPath;
    std::map<std::string, StoredFile> mFiles;
    std::vector<Game::VersionAssetPtr> mModules;
};

}  // namespace Pack
