#pragma once

// The sub-package manifest: the files that the package leaves to a background download (docs/formats.md).

#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "patch/manifest/entry_dict.h"
#include "patch/manifest/version_reader.h"
#include "support/bytes.h"

namespace Game {

struct VersionSortAsset {
    static constexpr int kPending = 1;
    static constexpr int kDownloaded = 2;  // and queued for writing
    static constexpr int kWritten = 3;

    VersionSortAsset() = default;
    VersionSortAsset(std::string targetText, std::string sizeText, std::string md5Text, std::string sortText,
                     std::string versionText);

    // First, so that it shares a cache line with the target and the shared count: a download of tens of
    // thousands of files touches those three for each, and little else.
    std::atomic<int> status{kPending};
    std::string target;  // the physical path; never changed
    std::string size;    // bytes, in decimal
    std::string md5;
    std::string sort;     // carried along; nothing is ordered by it
    std::string version;  // the patch version
};

using VersionSortAssetPtr = std::shared_ptr<VersionSortAsset>;
// None for a group that the file does not have.
using VersionSortAssetArray = std::optional<std::vector<VersionSortAssetPtr>>;

struct VersionSortAssetCollection {
    static constexpr const char* kFileName = "subpackage.json";

    // Logs a damaged or unsafe manifest and gives none. A stop gives none within a few milliseconds, and
    // logs nothing.
    static std::optional<VersionSortAssetCollection> Parse(Support::ByteView bytes, bool noDecompress = false,
                                                           const std::stop_token& stop = {});
    // The compressed file.
    Support::Bytes Write() const;

    // The group "list", "extend" or "stream".
    VersionSortAssetArray GetAssetArr(std::string_view key) const;

    std::string version;
    VersionSortAssetArray list;
    VersionSortAssetArray extend;
    VersionSortAssetArray stream;
};

// An index over one group. It shares the group's entries, and gives those without a sort text "0".
class VersionSortReader {
public:
    VersionSortReader(const VersionSortAssetArray& arrAsset, VersionReader::ReaderEnum readerEnum,
                      std::string version);

    std::string subVersion;
    std::vector<VersionSortAssetPtr> list;  // in file order, repeated and empty targets included
    EntryDict<VersionSortAsset, &VersionSortAsset::target> dict;  // of a repeated target, the last
};

}  // namespace Game
