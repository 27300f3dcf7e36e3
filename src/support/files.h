#pragma once

// Every change to a file goes through here. All of it may be used from any thread, and throws FileError
// with the path and the system's reason unless it says otherwise.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace Support {

// An open file. The destructor closes it silently; call Close() when what was written matters.
class File {
public:
    static File OpenToRead(const std::string& path);
    // These two make the file and its missing folders.
    static File Create(const std::string& path);  // empties an existing file
    static File OpenToAppend(const std::string& path);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    const std::string& Path() const { return mPath; }
    std::uint64_t Size() const;

    // Both fill the buffer unless the file ends first, and return the count read. ReadAt leaves the
    // position of Read alone.
    std::size_t Read(std::span<std::uint8_t> buffer);
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const;

    void Write(ByteView bytes);
    void Truncate(std::uint64_t size);
    void Sync();
    void Close();

private:
    File(std::string path, int flags);

    std::string mPath;
    int mDescriptor = -1;
    std::uint64_t mReadPosition = 0;
};

enum class Durability {
    Synced,    // on the disk when the call returns
    Deferred,  // survives a kill, but a power cut only after SyncFileSystem: for many files in a row
};

// Replaces a file whole: readers see the old content or the new, never a mixture. Until Commit() the
// bytes go to a file beside it, which is removed if the writer is dropped. Several writers may aim at one
// path; the last to commit wins.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    void Write(ByteView bytes) { mDraft.Write(bytes); }
    void Commit(Durability durability = Durability::Synced);

    // Whether a file name is that of a draft, which only a killed process leaves behind.
    static bool IsDraftName(std::string_view name);

private:
    std::string mPath;
    File mDraft;
    bool mCommitted = false;
};

Bytes ReadFile(const std::string& path);
std::string ReadTextFile(const std::string& path);  // the bytes as they are

// AtomicFile in one call.
void ReplaceFile(const std::string& path, ByteView bytes, Durability durability = Durability::Synced);
void ReplaceFile(const std::string& path, std::string_view text, Durability durability = Durability::Synced);

// One rename, over an existing file. Makes the target's missing folders.
void MoveFile(const std::string& from, const std::string& to, Durability durability = Durability::Synced);

// Nothing there is no failure. RemoveFile tells whether there was a file.
bool RemoveFile(const std::string& path);
void RemoveFolder(const std::string& path);  // with all that is in it
void CreateFolders(const std::string& path);

// Puts everything written so far to the file system of `path` on the disk.
void SyncFileSystem(const std::string& path);

// These three never throw.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
std::optional<std::uint64_t> FileSize(const std::string& path);

enum class ListDepth { Any, Top };
// The files below a folder, at any depth or only those directly in it, relative to it and sorted. A missing
// folder has none.
std::vector<std::string> ListFiles(const std::string& folder, ListDepth depth = ListDepth::Any);

enum class FileOperation { Open, Write, Truncate, Sync, Close, Rename, Remove, CreateFolder };

// For tests: runs before each operation that changes the disk, on the calling thread. Throwing FileError
// from it fails the operation. An empty hook switches it off.
using FileHook = std::function<void(FileOperation operation, const std::string& path)>;
void SetFileHook(FileHook hook);

}  // namespace Support
