#pragma once

// The LZMA container and the packed file stream (docs/formats.md), for any thread. Damaged input throws
// FormatError; a file that cannot be read or written, FileError.

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>

#include "support/bytes.h"

namespace Game::Utils {

// A container that claims or yields more is refused.
inline constexpr std::size_t kMaxDecompressedSize = std::size_t{512} << 20;

Support::Bytes Compress(Support::ByteView bytes);
void Compress(Support::ByteView bytes, const std::string& outFile);
void Compress(const std::string& inFile, const std::string& outFile);

// Decoded content followed by room that is part of the buffer, for a reader that may look past the end
// of the content. The room's bytes are zero.
struct PaddedBytes {
    Support::Bytes bytes;    // the content, then the room
    std::size_t length = 0;  // of the content

    Support::ByteView Content() const { return {bytes.data(), length}; }
    std::size_t Room() const { return bytes.size() - length; }
};

// Bytes after the end of the stream, such as AES padding, are ignored. Memory follows what the stream
// delivers, not what its header claims: the first buffer holds the claimed size, but no more than 16 times
// the input or 1 MiB, and it doubles from there. So a stream that keeps its word ends in a buffer of the
// claimed size, and one that shrinks less than 16-fold, as a manifest does, is decoded into that one alone.
Support::Bytes Decompress(Support::ByteView bytes);
// The same, with `room` bytes after the content. A stop throws StateError within a few milliseconds.
PaddedBytes DecompressLeavingRoom(Support::ByteView bytes, std::size_t room,
                                  const std::stop_token& stop = {});
void Decompress(Support::ByteView bytes, const std::string& outFile);
void Decompress(const std::string& inFile, const std::string& outFile);

// Writes each record of a packed file stream to targetPath + its name, so targetPath ends in "/". A
// record that is cut short, or whose name would leave the folder, throws before anything of it is
// written; the files before it stay. All is on the disk when the call returns.
void DeCompressZip(const std::string& targetPath, Support::ByteView ms);
// The same, for a thread that may be told to stop: a stop ends it with FileError before the next file or
// piece of a large one, and the files written before stay. Nothing of the unfinished one is left.
void ExpandPackedFiles(const std::string& targetPath, Support::ByteView stream, const std::stop_token& stop);
void DeCompressFromByteZip(const std::string& targetPath, Support::ByteView content);
// A missing file is no failure.
void DeCompressFromFileZip(const std::string& zipPath, const std::string& targetPath);

// Adds one record to a packed file stream.
void AppendPackedFile(Support::Bytes& stream, std::string_view name, Support::ByteView content);

}  // namespace Game::Utils
