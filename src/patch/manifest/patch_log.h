#pragma once

// The patch journal: one line for each file that an unfinished patch has stored (docs/formats.md). A line
// counts only once its line feed is written. It is never read and written at the same time.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "patch/manifest/entry_dict.h"
#include "support/files.h"

namespace Game {

struct PatchLogAsset {
    // None for an empty line. FormatError unless it is a JSON object with a path.
    static std::optional<PatchLogAsset> Create(std::string_view line);
    // Without the line end.
    std::string ToString() const;

    std::string path;  // the physical path
    std::string md5;   // the manifest's MD5 of the version that was stored
};

class PatchLogReader {
public:
    // Under the context's temporary folder. Main thread.
    static std::string GetPatchRoot();
    static std::string GetPatchLogPath();

    // An empty path is GetPatchLogPath(). Does not throw: a missing journal is empty, a damaged line is
    // logged and hides the lines before it, and a journal whose first line holds "===" is deleted.
    explicit PatchLogReader(const std::string& filePath = {});

    // The newest record of the path, or null.
    std::shared_ptr<PatchLogAsset> GetAsset(std::string_view path) const;

    std::vector<std::shared_ptr<PatchLogAsset>> list;  // newest first, one for each path
    EntryDict<PatchLogAsset, &PatchLogAsset::path> dict;

private:
    void Parse(const std::string& filePath);
};

// Appends to a journal, making it and its folder when they are missing. Throws FileError.
class PatchLogWriter {
public:
    explicit PatchLogWriter(const std::string& filePath);

    // The line survives the end of the process once this returns. What a crash or a failed call left of
    // an earlier line is cut off first.
    void Append(const PatchLogAsset& record);

private:
    Support::File mFile;
    std::uint64_t mWholeSize = 0;  // up to the last line feed
    bool mHasTornTail = false;
};

}  // namespace Game
