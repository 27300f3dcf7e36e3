#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Game {

// One entry of a version manifest, and in general the description of a file to fetch. Entries are shared
// between readers, queues and threads, and never change once made.
struct VersionAsset {
    VersionAsset() = default;
    VersionAsset(std::string pathText, std::string patchVersionText, std::string sizeText,
                 std::string md5Text)
        : path(std::move(pathText)),
          size(std::move(sizeText)),
          patchVersion(std::move(patchVersionText)),
          md5(std::move(md5Text)) {}

    // The patch version of a file that has not changed since the package was made.
    static constexpr const char* kBaseVersion = "0";

    std::string path;          // the physical path
    std::string size;          // bytes, in decimal
    std::string patchVersion;  // the folder of the patch server that holds the file
    std::string md5;           // upper case
};

using VersionAssetPtr = std::shared_ptr<VersionAsset>;

}  // namespace Game
