#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/bytes.h"

namespace Pack {

// The output folder, changed all at once or not at all. New files go to a hidden folder inside it, which
// Commit moves into place; without a Commit the destructor leaves the output as it was found.
//
//     package/                    the installation package, written by the first run only
//     cdn/settings.json           the remote settings document
//     cdn/android/                the files of the first version, under their real paths
//     cdn/android_patch/          patch_list.json, and a folder for each version and for "0"
//     cdn/ios*, cdn/pc*           links to those two
class OutputTree {
public:
    static constexpr const char* kPackage = "package/";
    static constexpr const char* kStreaming = "package/streaming/";
    static constexpr const char* kBaseRoot = "cdn/android/";
    static constexpr const char* kPatchRoot = "cdn/android_patch/";

    // Throws when another run is at work in the folder, or what it holds is not the output of one.
    explicit OutputTree(std::string folder);
    OutputTree(const OutputTree&) = delete;
    OutputTree& operator=(const OutputTree&) = delete;
    ~OutputTree();

    // What earlier runs have published, oldest first.
    const std::vector<std::string>& Versions() const { return mVersions; }
    std::string PublishedPath(std::string_view path) const { return mFolder + "/" + std::string(path); }

    // Any thread. After the first run, only paths in the new version's folder.
    void Write(const std::string& path, Support::ByteView bytes) const;

    void Commit(const std::string& version, const std::string& remoteSettings);

private:
    void Open();
    void Close() noexcept;
    void CommitFirst(const std::string& patchList, const std::string& remoteSettings);
    void CommitPatch(const std::string& version, const std::string& patchList,
                     const std::string& remoteSettings);

    std::string mFolder;
    std::string mStaging;
    std::string mMadeFolder;  // the outermost folder that did not exist before
    std::vector<std::string> mVersions;
    int mLock = -1;
};

}  // namespace Pack
