#include "core/base/utils_compression.h"

#include <algorithm>
#include <limits>

#include <lzma.h>

#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"

namespace Game::Utils {

using Support::Bytes;
using Support::ByteView;
using Support::FormatError;

namespace {

constexpr std::uint32_t kDictionarySize = 4 << 20;
constexpr std::uint64_t kUnknownSize = std::numeric_limits<std::uint64_t>::max();  // an end marker follows
// Even a run of one byte shrinks only about 7,000-fold.
constexpr std::uint64_t kMaxRatio = 10000;
// What the first buffer of a decoding believes of the stated size: as much as this many times the input
// holds, and at least kLikelySize. A manifest shrinks some fivefold, since each entry carries the 16
// random bytes of an MD5; what shrinks further, such as a map of mostly equal cells, reaches its size in a
// few doublings.
constexpr std::uint64_t kLikelyRatio = 16;
constexpr std::uint64_t kLikelySize = 1 << 20;
constexpr int kPropertyCombinations = 9 * 5 * 5;  // lc 0 to 8, lp 0 to 4, pb 0 to 4
// Output of one call of the coder, between looks at a stop: a few milliseconds of decoding.
constexpr std::size_t kDecodePiece = std::size_t{256} << 10;

// One direction of a raw LZMA stream.
class Coder {
public:
    Coder(decltype(lzma_raw_encoder) start, lzma_options_lzma options, std::uint64_t size,
          std::uint64_t sizeBound) {
        // No match reaches further back than the data is long, so a larger window would only cost memory.
        options.dict_size = std::max<std::uint64_t>(std::min<std::uint64_t>(options.dict_size, sizeBound),
                                                    LZMA_DICT_SIZE_MIN);
        lzma_set_ext_size(options, size);
        const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        if (start(&mStream, filters) != LZMA_OK)
            throw FormatError("LZMA: unusable properties");
    }
    Coder(const Coder&) = delete;
    Coder& operator=(const Coder&) = delete;
    ~Coder() { lzma_end(&mStream); }

    // Appends to `output` and gives its length. The buffer grows with what is really produced: to `first`
    // bytes at once, then by doubling up to `maxOutput`, and by one byte more only to find out whether the
    // coder goes beyond. Each buffer is made with `room` more bytes, which end up as zeros after the output.
    std::size_t Run(ByteView input, Bytes& output, std::size_t maxOutput, std::size_t first,
                    std::size_t room = 0, const std::stop_token& stop = {}) {
        mStream.next_in = input.data();
        mStream.avail_in = input.size();
        std::size_t used = output.size();
        lzma_ret result = LZMA_OK;
        while (result == LZMA_OK && used <= maxOutput) {
            if (stop.stop_requested())
                throw Support::StateError("LZMA: stopped after {} bytes", used);
            if (used == output.size()) {
                const std::size_t next =
                    used < maxOutput ? std::min(std::max({first, used * 2, used + 1}), maxOutput) : used + 1;
                output.reserve(next + room);
                output.resize(next);
            }
            mStream.next_out = output.data() + used;
            mStream.avail_out = std::min(output.size() - used, kDecodePiece);
            result = lzma_code(&mStream, LZMA_FINISH);
            used = static_cast<std::size_t>(mStream.next_out - output.data());
        }
        if (used > maxOutput)
            throw FormatError("LZMA: more than {} bytes of data", maxOutput);
        if (result != LZMA_STREAM_END)
            throw FormatError(result == LZMA_BUF_ERROR ? "LZMA: the stream is cut short"
                                                       : "LZMA: the stream is damaged");
        output.resize(used);
        output.resize(used + room);
        return used;
    }

private:
    lzma_stream mStream = LZMA_STREAM_INIT;
};

ByteView TakeField(Support::ByteReader& reader) {
    const auto length = reader.Read<std::int32_t>();
    if (length < 0)
        throw FormatError("packed file stream: negative length {}", length);
    return reader.Take(length);
}

void AppendField(Bytes& stream, ByteView field) {
    if (!std::in_range<std::int32_t>(field.size()))
        throw Support::ArgumentError("{} bytes are too many for a packed file stream", field.size());
    Support::AppendInteger(stream, static_cast<std::int32_t>(field.size()));
    Support::Append(stream, field);
}

}  // namespace

Bytes Compress(ByteView bytes) {
    if (bytes.size() > kMaxDecompressedSize)
        throw Support::ArgumentError("LZMA: more than {} bytes of data", kMaxDecompressedSize);
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    options.dict_size = kDictionarySize;
    options.nice_len = 32;

    Bytes container{static_cast<std::uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc)};
    Support::AppendInteger(container, kDictionarySize);
    Support::AppendInteger<std::uint64_t>(container, bytes.size());
    Coder(lzma_raw_encoder, options, bytes.size(), bytes.size())
        .Run(bytes, container, 2 * kMaxDecompressedSize, container.size() + bytes.size() + 4096);
    return container;
}

void Compress(ByteView bytes, const std::string& outFile) {
    Support::ReplaceFile(outFile, Compress(bytes));
}

void Compress(const std::string& inFile, const std::string& outFile) {
    Compress(Support::ReadFile(inFile), outFile);
}

Bytes Decompress(ByteView bytes) {
    return DecompressLeavingRoom(bytes, 0).bytes;
}

PaddedBytes DecompressLeavingRoom(ByteView bytes, std::size_t room, const std::stop_token& stop) {
    Support::ByteReader reader(bytes);
    const auto properties = reader.Read<std::uint8_t>();
    if (properties >= kPropertyCombinations)
        throw FormatError("LZMA: {:#04x} is no properties byte", properties);
    lzma_options_lzma options{};
    options.lc = properties % 9;
    options.lp = properties / 9 % 5;
    options.pb = properties / 45;
    // The format allows lc + lp up to 12; liblzma, like every common encoder, keeps to 4.
    if (options.lc + options.lp > LZMA_LCLP_MAX)
        throw FormatError("LZMA: lc {} + lp {} is more than {}, which this client does not read", options.lc,
                          options.lp, LZMA_LCLP_MAX);
    options.dict_size = reader.Read<std::uint32_t>();
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    const auto size = reader.Read<std::uint64_t>();
    const ByteView stream = reader.Take(reader.Remaining());

    const std::uint64_t bound = std::min<std::uint64_t>(kMaxDecompressedSize, stream.size() * kMaxRatio);
    if (size != kUnknownSize && size > bound)
        throw FormatError("LZMA: {} bytes claim to hold {}", bytes.size(), size);
    const std::uint64_t limit = std::min(size, bound);
    // A claim within the bound may still be a lie, and only the decoding tells. So the buffer starts at
    // what the input is likely to hold, and an honest stream pays for its growth only when it shrinks more
    // than kLikelyRatio.
    const std::uint64_t first = std::min(limit, std::max(kLikelySize, stream.size() * kLikelyRatio));

    PaddedBytes content;
    content.length =
        Coder(lzma_raw_decoder, options, size, limit).Run(stream, content.bytes, limit, first, room, stop);
    return content;
}

void Decompress(ByteView bytes, const std::string& outFile) {
    Support::ReplaceFile(outFile, Decompress(bytes));
}

void Decompress(const std::string& inFile, const std::string& outFile) {
    Decompress(Support::ReadFile(inFile), outFile);
}

void DeCompressZip(const std::string& targetPath, ByteView ms) {
    ExpandPackedFiles(targetPath, ms, {});
}

void ExpandPackedFiles(const std::string& targetPath, ByteView stream, const std::stop_token& stop) {
    // A large file is written in pieces, so that a stop never waits for more than one.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const auto throwIfStopped = [&](std::string_view name) {
        if (stop.stop_requested())
            throw Support::FileError("stopped unpacking into {} at {}", targetPath, name);
    };
    Support::ByteReader reader(stream);
    std::string written;
    while (reader.Remaining() > 0) {
        const std::string_view name = Support::AsText(TakeField(reader));
        const ByteView content = TakeField(reader);
        if (!Support::IsSafeRelativePath(name))
            throw FormatError("packed file stream: the name {:?} leaves the target folder", name);
        throwIfStopped(name);
        written = targetPath + std::string(name);
        Support::AtomicFile file(written);
        for (std::size_t at = 0; at < content.size(); at += kPiece) {
            if (at > 0)
                throwIfStopped(name);
            file.Write(content.subspan(at, std::min(kPiece, content.size() - at)));
        }
        file.Commit(Support::Durability::Deferred);
    }
    if (!written.empty())
        Support::SyncFileSystem(written);
}

void DeCompressFromByteZip(const std::string& targetPath, ByteView content) {
    DeCompressZip(targetPath, content);
}

void DeCompressFromFileZip(const std::string& zipPath, const std::string& targetPath) {
    if (Support::FileExists(zipPath))
        DeCompressZip(targetPath, Support::ReadFile(zipPath));
}

void AppendPackedFile(Bytes& stream, std::string_view name, ByteView content) {
    AppendField(stream, Support::AsBytes(name));
    AppendField(stream, content);
}

}  // namespace Game::Utils
