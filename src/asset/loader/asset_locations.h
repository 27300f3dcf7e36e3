#pragma once

#include <functional>
#include <string>

#include "asset/loader/asset_url.h"
#include "asset/settings/asset_bundle_enums.h"

namespace Game {

struct VersionAsset;

// The half of AssetLoader that decides where an archive is read from. Main thread only.
class AssetLocations : public AssetUrl {
public:
    // Tells whether the local folder has an archive.
    using LocalCheck = std::function<bool(const std::string& physicalPath, const std::string& md5)>;

    struct Address {
        std::string url;
        AssetBundleLocationType locationType;
    };

    // The first that applies: the development folder in development mode, the local folder, the server for
    // an archive of a sub-package, the package. A file's address is a plain path.
    static Address GetAssetLoadFromFileUrl(const std::string& physicalPath, const std::string& md5,
                                           const LocalCheck& checkLocal = {});
    // The same, with a file's address as a "file://" URL.
    static Address GetAssetWebUrl(const std::string& physicalPath, const std::string& md5,
                                  const LocalCheck& checkLocal = {});

    // Without `checkLocal`, the local-file set answers.
    static bool CheckIsLocalAsset(const std::string& physicalPath, const std::string& md5,
                                  const LocalCheck& checkLocal = {});
    // Without `versionAsset` the local manifest is asked. Empty when that has no entry.
    static std::string GetAssetRemoteUrl(const std::string& physicalPath,
                                         const VersionAsset* versionAsset = nullptr);
    static std::string GetAssetStreamingUrl(const std::string& physicalPath, const std::string& md5,
                                            bool needParse);
    // A record file is named by the settings of its own type, anything else by those of the type Asset.
    static std::string CombineAssetUrl(const std::string& rootPath, const std::string& physicalPath,
                                       const std::string& md5, AssetBundleLocationType locationType,
                                       bool needParse);
};

}  // namespace Game
