/*
 * Writes and reads archives: a header, an index, then the contents in the index's order. No
 * positions are stored; ReadIndex works them out by adding up the sizes, so writer and reader must
 * agree on the order. Every operation of a reader works through a Source, which hides whether the
 * bytes lie in a file or in memory. The index is checked against its checksum before it is parsed,
 * and contents on opening or in Read.
 */
#include "engine/assets/archive.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include <zlib.h>

#include "support/error.h"
#include "support/files.h"

namespace Engine {

using Support::AppendInteger;
using Support::Bytes;
using Support::ByteView;
using Support::FormatError;

namespace {

constexpr std::string_view kSignature = "MVAR";
constexpr std::uint32_t kVersion = 1;
// Four fields of 4 bytes: signature, version, index size and index checksum.
constexpr std::size_t kHeaderSize = 16;

// `sofar` continues an earlier checksum, so pieces give the same result as the whole. Empty input
// must not reach zlib: its pointer may be null, for which crc32_z returns the initial value and
// would lose `sofar`.
std::uint32_t Checksum(ByteView bytes, std::uint32_t sofar = 0) {
    return bytes.empty() ? sofar : static_cast<std::uint32_t>(crc32_z(sofar, bytes.data(), bytes.size()));
}

void AppendText(Bytes& out, const std::string& text) {
    // The length is stored in 16 bits: 65,535 bytes still fit, 65,536 do not.
    if (text.size() > std::numeric_limits<std::uint16_t>::max())
        throw Support::ArgumentError("a name of {} bytes does not fit into an archive", text.size());
    AppendInteger(out, static_cast<std::uint16_t>(text.size()));
    Support::Append(out, Support::AsBytes(text));
}

std::string TakeText(Support::ByteReader& index) {
    return Support::ToText(index.Take(index.Read<std::uint16_t>()));
}

}  // namespace

ArchiveObject TextObject(std::string name, Bytes content) {
    return {{.type = "TextAsset", .name = std::move(name)}, std::move(content)};
}

Bytes WriteArchive(std::span<const ArchiveObject> objects) {
    Bytes index;
    std::size_t contentSize = 0;
    for (const ArchiveObject& object : objects) {
        // ReadIndex takes the fields in exactly this order and width. A change here needs the same
        // change there, and a new kVersion.
        AppendText(index, object.type);
        AppendText(index, object.name);
        AppendText(index, object.path);
        AppendInteger<std::uint8_t>(index, object.listed);
        AppendInteger<std::uint64_t>(index, object.content.size());
        AppendInteger(index, Checksum(object.content));
        contentSize += object.content.size();
    }

    Bytes archive = Support::ToBytes(kSignature);
    archive.reserve(kHeaderSize + index.size() + contentSize);
    AppendInteger(archive, kVersion);
    AppendInteger(archive, static_cast<std::uint32_t>(index.size()));
    AppendInteger(archive, Checksum(index));
    Support::Append(archive, index);
    for (const ArchiveObject& object : objects)
        Support::Append(archive, object.content);
    return archive;
}

// The reader's file or memory, for the length of one operation.
class ArchiveReader::Source {
public:
    // Borrows the reader's bytes, so a Source must not outlive its reader. No bytes means that the
    // path is to be opened.
    explicit Source(const ArchiveReader& reader) : mBytes(reader.mBytes.get()) {
        if (!mBytes)
            mFile = Support::File::OpenToRead(reader.mPath);
        mSize = mBytes ? mBytes->size() : mFile->Size();
    }

    std::uint64_t Size() const { return mSize; }

    void Require(std::uint64_t start, std::uint64_t size) const {
        // Compares with what is left rather than adding, as a damaged start plus size could wrap
        // around. With 100 bytes, a start of 90 and a size of 20, 20 exceeds the remaining 10.
        if (start > mSize || size > mSize - start)
            throw FormatError("the archive is cut short");
    }

    Bytes Read(std::uint64_t start, std::uint64_t size) const {
        // Comes before the allocation, so a damaged size fails here instead of asking for a huge
        // buffer.
        Require(start, size);
        Bytes bytes(size);
        Fill(start, bytes);
        return bytes;
    }

    // Shows a range piece by piece, without holding it in memory.
    template <class Visit>
    void Scan(std::uint64_t start, std::uint64_t size, Visit visit) const {
        // 70,000 bytes are shown as pieces of 32,768, 32,768 and 4,464. The range is not checked
        // here; callers pass ranges that ReadIndex has already put through Require.
        std::array<std::uint8_t, 32 << 10> buffer;
        for (std::uint64_t done = 0; done < size; done += buffer.size()) {
            const auto piece = std::span(buffer).first(std::min<std::uint64_t>(buffer.size(), size - done));
            Fill(start + done, piece);
            visit(ByteView(piece));
        }
    }

private:
    void Fill(std::uint64_t start, std::span<std::uint8_t> buffer) const {
        // The memory branch relies on a checked range; the file branch also notices a file that
        // has become shorter since.
        if (mBytes)
            std::copy_n(mBytes->data() + start, buffer.size(), buffer.data());
        else if (mFile->ReadAt(start, buffer) != buffer.size())
            throw FormatError("the archive is cut short");
    }

    const Bytes* mBytes;
    std::optional<Support::File> mFile;
    std::uint64_t mSize = 0;
};

ArchiveReader::ArchiveReader(std::string path, std::uint64_t offset) : mPath(std::move(path)) {
    Open(offset);
}

// A null pointer becomes an empty buffer. Left null, it would make Source take the empty path for
// a file.
ArchiveReader::ArchiveReader(std::shared_ptr<const Bytes> bytes, std::uint64_t offset)
    : mBytes(bytes ? std::move(bytes) : std::make_shared<const Bytes>()) {
    Open(offset);
}

void ArchiveReader::Open(std::uint64_t offset) {
    const Source source(*this);
    const std::uint64_t end = ReadIndex(source, offset);

    source.Scan(end, source.Size() - end, [](ByteView piece) {
        if (std::any_of(piece.begin(), piece.end(), [](std::uint8_t byte) { return byte != 0; }))
            throw FormatError("other data follows the archive");
    });

    // Measures the archive alone, without what lies before `offset` in the file.
    if (end - offset > kCheckedOnOpening)
        return;
    for (std::size_t i = 0; i < mExtents.size(); ++i) {
        std::uint32_t checksum = 0;
        source.Scan(mExtents[i].start, mExtents[i].size,
                    [&](ByteView piece) { checksum = Checksum(piece, checksum); });
        Check(i, checksum);
    }
}

// Returns where the archive ends.
std::uint64_t ArchiveReader::ReadIndex(const Source& source, std::uint64_t offset) {
    const Bytes headerBytes = source.Read(offset, kHeaderSize);
    Support::ByteReader header(headerBytes);
    if (Support::AsText(header.Take(kSignature.size())) != kSignature)
        throw FormatError("this is not an archive");
    if (const auto version = header.Read<std::uint32_t>(); version != kVersion)
        throw FormatError("the archive has the unknown format version {}", version);

    // The header is read in its stored order: the size is taken here, the checksum in the next
    // statement.
    const Bytes indexBytes = source.Read(offset + kHeaderSize, header.Read<std::uint32_t>());
    if (Checksum(indexBytes) != header.Read<std::uint32_t>())
        throw FormatError("the archive's index is damaged");

    // Contents start right behind the index: at offset 0 with an index of 100 bytes the first lies
    // at 116, and if it has 40 bytes the next lies at 156.
    std::uint64_t position = offset + kHeaderSize + indexBytes.size();
    for (Support::ByteReader index(indexBytes); index.Remaining() > 0;) {
        // The braces guarantee evaluation from left to right, so the texts are taken as type, name
        // and path. Ordinary call arguments would not promise that.
        mEntries.push_back(
            {TakeText(index), TakeText(index), TakeText(index), index.Read<std::uint8_t>() != 0});
        const Extent extent{position, index.Read<std::uint64_t>(), index.Read<std::uint32_t>()};
        // Also keeps `position` within the source's size, so the sum cannot overflow.
        source.Require(extent.start, extent.size);
        mExtents.push_back(extent);
        position += extent.size;
    }
    return position;
}

void ArchiveReader::Check(std::size_t index, std::uint32_t checksum) const {
    if (checksum != mExtents[index].checksum)
        throw FormatError("the archive's object \"{}\" is damaged", mEntries[index].name);
}

Bytes ArchiveReader::Read(std::size_t index) const {
    // An index past the end throws std::out_of_range, not FormatError.
    const Extent& extent = mExtents.at(index);
    Bytes content = Source(*this).Read(extent.start, extent.size);
    Check(index, Checksum(content));
    return content;
}

}  // namespace Engine
