#pragma once

#include <memory>
#include <string>
#include <vector>

#include "patch/manifest/version_reader.h"
#include "support/bytes.h"

namespace Game {

// The readers of version manifest files, each with the digest of the bytes that it was read from. A reader
// never changes once built, so a file that still holds those bytes would give the same reader again: read
// once more, it keeps the reader. The readers are not owned here; one that nobody holds is read anew.
//
// Main thread only.
class ManifestFiles {
public:
    using ReaderEnum = VersionReader::ReaderEnum;
    // Const, since the reuse rests on it: a reader that someone could change would no longer be the file's.
    using ReaderPtr = std::shared_ptr<const VersionReader>;

    // Sets `slot` to a reader of the file at `path` in this mode. When one has to be read, `slot` lets go of
    // its reader first, so that a large manifest is not held twice. A file that cannot be read gives the
    // empty reader that VersionReader makes of it, and its log line.
    void Read(ReaderPtr& slot, const std::string& path, ReaderEnum mode);
    // A new reader of `bytes`, which serves as the reader of the file at `path` while the file holds them.
    ReaderPtr ReadAs(const std::string& path, Support::ByteView bytes, ReaderEnum mode);

private:
    struct Kept {
        std::string path;
        ReaderEnum mode;
        Support::Bytes digest;
        std::weak_ptr<const VersionReader> reader;
    };

    ReaderPtr Remember(const std::string& path, Support::ByteView bytes, Support::Bytes digest,
                       ReaderEnum mode);

    std::vector<Kept> mKept;
};

}  // namespace Game
