#pragma once

// The archive format as plain data: named, typed objects behind an index (see docs/formats.md). Nothing
// here touches an engine object, so all of it may be used from any thread. AssetBundle turns the objects
// of an archive into assets.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace Engine {

// What the index says about one object. Each text is at most 65,535 bytes long.
struct ArchiveEntry {
    std::string type;  // short type name: "TextAsset", "Sprite", "GameObject", ...
    std::string name;
    std::string path;    // the source file that it came from; references name objects by it
    bool listed = true;  // false: only there because another object refers to it
};

struct ArchiveObject : ArchiveEntry {
    Support::Bytes content;
};

ArchiveObject TextObject(std::string name, Support::Bytes content);

// The same objects always give the same bytes. Throws ArgumentError for a text that is too long.
Support::Bytes WriteArchive(std::span<const ArchiveObject> objects);

// An archive whose index has been read. It keeps no file open between reads, so any number of them may
// exist at once.
class ArchiveReader {
public:
    // Opening checks the content of an archive up to this size; that of a larger one is checked by Read.
    static constexpr std::uint64_t kCheckedOnOpening = 4 << 20;

    // The archive starts at `offset` and only zero bytes may follow it. Both throw FormatError for one that
    // is damaged or cut; the first throws FileError too.
    ArchiveReader(std::string path, std::uint64_t offset);
    ArchiveReader(std::shared_ptr<const Support::Bytes> bytes, std::uint64_t offset);

    const std::vector<ArchiveEntry>& Entries() const { return mEntries; }

    // The content of one entry. Throws as the constructors do.
    Support::Bytes Read(std::size_t index) const;

private:
    class Source;
    struct Extent {
        std::uint64_t start;
        std::uint64_t size;
        std::uint32_t checksum;
    };

    void Open(std::uint64_t offset);
    std::uint64_t ReadIndex(const Source& source, std::uint64_t offset);
    void Check(std::size_t index, std::uint32_t checksum) const;

    std::string mPath;
    std::shared_ptr<const Support::Bytes> mBytes;
    std::vector<ArchiveEntry> mEntries;
    std::vector<Extent> mExtents;
};

}  // namespace Engine
