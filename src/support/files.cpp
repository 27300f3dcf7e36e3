/*
 * Wraps the system's file calls and turns their failures into FileError. File owns one descriptor
 * and keeps its own read position. Replacing a file whole runs through AtomicFile: a draft in the
 * target's folder is written, synced if asked, closed, and renamed over the target by MoveFile.
 * Calls that change the disk, such as Write and MoveFile, first run the shared hook, which can
 * stop them by throwing.
 */
#include "support/files.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/error.h"
#include "support/paths.h"

namespace Support {
namespace {

namespace fs = std::filesystem;

// Shared by NewDraftPath and IsDraftName, so that abandoned drafts are recognised.
constexpr std::string_view kDraftPrefix = ".draft-";

std::mutex sHookMutex;
std::shared_ptr<const FileHook> sHook;

void RunHook(FileOperation operation, const std::string& path) {
    std::unique_lock lock(sHookMutex);
    const auto hook = sHook;
    // The hook runs unlocked on its own reference, so it may change files or call SetFileHook
    // without a deadlock, and it stays alive if it is replaced meanwhile.
    lock.unlock();
    if (hook)
        (*hook)(operation, path);
}

// The default code is errno at the moment of the call, so nothing that may change errno can stand
// between the failed system call and this one. Otherwise the caller saves the code and passes it.
[[noreturn]] void Fail(std::string_view verb, const std::string& path, int code = errno) {
    throw FileError("cannot {} {}: {}", verb, path, std::generic_category().message(code));
}

// The system would stop reading at a NUL and act on another path.
const char* SystemPath(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        throw FileError("the path {:?} holds a NUL", path);
    return path.c_str();
}

// Nothing for whatever reason stat fails, not just for a missing file. Links are followed.
std::optional<struct stat> Status(const std::string& path) {
    struct stat status {};
    if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

std::string ParentOf(const std::string& path) {
    const std::string_view folder = FolderOf(path);
    return folder.empty() ? "." : std::string(folder);
}

// `sync` decides the reach: fsync covers the folder's own entries, syncfs the whole file system
// that holds it.
void SyncFolder(const std::string& path, int (*sync)(int)) {
    RunHook(FileOperation::Sync, path);
    const int descriptor = ::open(SystemPath(path), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        Fail("open", path);
    // Saved now, because close may overwrite errno.
    const int code = sync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    if (code != 0)
        Fail("sync", path, code);
}

// Not made from the target's name, which may already be as long as a name can be.
std::string NewDraftPath(const std::string& path) {
    static std::atomic<std::uint64_t> sCount;
    // The process id keeps processes apart and the counter keeps threads and calls apart. The
    // draft lies in the target's folder because a rename cannot cross file systems. In process 42
    // the first draft for "a/b.txt" is "a/.draft-42-1".
    return fmt::format("{}/{}{}-{}", ParentOf(path), kDraftPrefix, ::getpid(), ++sCount);
}

template <class Buffer>
Buffer ReadAll(const std::string& path) {
    File file = File::OpenToRead(path);
    // One byte more than its size shows the end at once; files of /proc are longer than they say.
    Buffer content(file.Size() + 1, 0);
    std::size_t filled = 0;
    // Grows only when the buffer came back full. A file that reports size 0 but holds 5000 bytes
    // is read with buffers of 1, 4098 and then 12292 bytes, and the last is not filled.
    for (;; content.resize(content.size() * 2 + 4096)) {
        filled +=
            file.Read({reinterpret_cast<std::uint8_t*>(content.data()) + filled, content.size() - filled});
        // Read falls short only at the end of the file, so spare room means that everything is
        // there.
        if (filled < content.size())
            break;
    }
    content.resize(filled);
    return content;
}

}  // namespace

File::File(std::string path, int flags) : mPath(std::move(path)) {
    const bool creates = (flags & O_CREAT) != 0;
    if (creates)
        RunHook(FileOperation::Open, mPath);
    mDescriptor = ::open(SystemPath(mPath), flags | O_CLOEXEC, 0666);
    // Folders are made only after an opening has failed for lack of them, so the usual case costs
    // one system call.
    if (mDescriptor < 0 && errno == ENOENT && creates) {
        CreateFolders(ParentOf(mPath));
        mDescriptor = ::open(mPath.c_str(), flags | O_CLOEXEC, 0666);
    }
    if (mDescriptor < 0)
        Fail("open", mPath);
}

File File::OpenToRead(const std::string& path) {
    return {path, O_RDONLY};
}

File File::Create(const std::string& path) {
    // With O_APPEND each write lands at the current end of the file, also after Truncate has moved
    // that end.
    return {path, O_RDWR | O_CREAT | O_TRUNC | O_APPEND};
}

File File::OpenToAppend(const std::string& path) {
    return {path, O_RDWR | O_CREAT | O_APPEND};
}

// The new object starts with no descriptor and swaps, which leaves `other` with none to close.
File::File(File&& other) noexcept {
    *this = std::move(other);
}

File& File::operator=(File&& other) noexcept {
    // Swapping hands the old descriptor to `other`, whose destructor closes it.
    std::swap(mPath, other.mPath);
    std::swap(mDescriptor, other.mDescriptor);
    std::swap(mReadPosition, other.mReadPosition);
    return *this;
}

File::~File() {
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::uint64_t File::Size() const {
    struct stat status {};
    if (::fstat(mDescriptor, &status) != 0)
        Fail("examine", mPath);
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t File::Read(std::span<std::uint8_t> buffer) {
    const std::size_t count = ReadAt(mReadPosition, buffer);
    mReadPosition += count;
    return count;
}

std::size_t File::ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        // pread takes its offset as an argument and does not touch the descriptor's own, which is
        // why ReadAt can be const. It may return less than asked, hence the loop.
        const ssize_t count = ::pread(mDescriptor, buffer.data() + filled, buffer.size() - filled,
                                      static_cast<off_t>(offset + filled));
        if (count == 0)
            break;
        // EINTR means that a signal came before any data; the loop simply tries again.
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            Fail("read", mPath);
    }
    return filled;
}

void File::Write(ByteView bytes) {
    RunHook(FileOperation::Write, mPath);
    // One write may take only part of the bytes; the loop goes on with the rest. A failure midway
    // leaves the earlier part in the file.
    while (!bytes.empty()) {
        const ssize_t count = ::write(mDescriptor, bytes.data(), bytes.size());
        if (count >= 0)
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        else if (errno != EINTR)
            Fail("write", mPath);
    }
}

void File::Truncate(std::uint64_t size) {
    RunHook(FileOperation::Truncate, mPath);
    if (::ftruncate(mDescriptor, static_cast<off_t>(size)) != 0)
        Fail("truncate", mPath);
}

void File::Sync() {
    RunHook(FileOperation::Sync, mPath);
    if (::fsync(mDescriptor) != 0)
        Fail("sync", mPath);
}

void File::Close() {
    RunHook(FileOperation::Close, mPath);
    // The descriptor is forgotten before the result is known, so the destructor cannot close the
    // same number again after it may have been given to another file. A second Close does nothing
    // but run the hook.
    if (mDescriptor >= 0 && ::close(std::exchange(mDescriptor, -1)) != 0)
        Fail("close", mPath);
}

AtomicFile::AtomicFile(std::string path)
    : mPath(std::move(path)), mDraft(File::Create(NewDraftPath(mPath))) {}

AtomicFile::~AtomicFile() {
    // Calls unlink directly and ignores its result, since neither the hook nor a failure may throw
    // out of a destructor.
    if (!mCommitted)
        ::unlink(mDraft.Path().c_str());
}

// The order matters. The content is synced before the rename, or a power cut could leave the new
// name on incomplete data, and closing comes first so that its errors still prevent the
// replacement. Until the last line, any exception makes the destructor remove the draft.
void AtomicFile::Commit(Durability durability) {
    if (durability == Durability::Synced)
        mDraft.Sync();
    mDraft.Close();
    MoveFile(mDraft.Path(), mPath, durability);
    mCommitted = true;
}

bool AtomicFile::IsDraftName(std::string_view name) {
    return name.starts_with(kDraftPrefix);
}

Bytes ReadFile(const std::string& path) {
    return ReadAll<Bytes>(path);
}

std::string ReadTextFile(const std::string& path) {
    return ReadAll<std::string>(path);
}

void ReplaceFile(const std::string& path, ByteView bytes, Durability durability) {
    AtomicFile file(path);
    file.Write(bytes);
    file.Commit(durability);
}

void ReplaceFile(const std::string& path, std::string_view text, Durability durability) {
    ReplaceFile(path, AsBytes(text), durability);
}

void MoveFile(const std::string& from, const std::string& to, Durability durability) {
    RunHook(FileOperation::Rename, to);
    if (::rename(SystemPath(from), SystemPath(to)) != 0) {
        // Kept because Status below makes a system call that may change errno.
        const int code = errno;
        // ENOENT can mean a missing source or a missing target folder. Only when the source exists
        // is it worth making folders and trying again.
        if (code != ENOENT || !Status(from))
            Fail("move " + from + " to", to, code);
        CreateFolders(ParentOf(to));
        if (::rename(from.c_str(), to.c_str()) != 0)
            Fail("move a file to", to);
    }
    // The new name lives in the folder, so the rename survives a power cut only once the folder
    // itself is synced.
    if (durability == Durability::Synced)
        SyncFolder(ParentOf(to), ::fsync);
}

bool RemoveFile(const std::string& path) {
    RunHook(FileOperation::Remove, path);
    if (::unlink(SystemPath(path)) == 0)
        return true;
    // ENOTDIR says that a part of the path is a file, so nothing can exist below it.
    if (errno != ENOENT && errno != ENOTDIR)
        Fail("remove", path);
    return false;
}

void RemoveFolder(const std::string& path) {
    RunHook(FileOperation::Remove, path);
    std::error_code error;
    fs::remove_all(SystemPath(path), error);
    if (error)
        Fail("remove", path, error.value());
}

void CreateFolders(const std::string& path) {
    // An existing folder returns early, without running the hook.
    if (FolderExists(path))
        return;
    RunHook(FileOperation::CreateFolder, path);
    std::error_code error;
    fs::create_directories(SystemPath(path), error);
    // Someone else may have made the folder in the meantime; what counts is that it is there.
    if (error && !FolderExists(path))
        Fail("create the folder", path, error.value());
}

void SyncFileSystem(const std::string& path) {
    SyncFolder(path, ::syncfs);
}

bool FileExists(const std::string& path) {
    return FileSize(path).has_value();
}

bool FolderExists(const std::string& path) {
    const auto status = Status(path);
    return status && S_ISDIR(status->st_mode);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
    const auto status = Status(path);
    // Only regular files have a size here, so FileExists is false for a folder.
    if (!status || !S_ISREG(status->st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(status->st_size);
}

namespace {

template <class Iterator>
std::error_code CollectFiles(const std::string& folder, std::vector<std::string>& files) {
    // The length to cut off so that names become relative. Both "data" and "data/" give 5, which
    // turns "data/a/b.bin" into "a/b.bin".
    const std::size_t prefix = folder.size() + (folder.ends_with('/') ? 0 : 1);
    std::error_code error;
    for (Iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A separate error code, so that an entry that cannot be examined, perhaps just deleted,
        // is skipped and does not end the listing.
        if (std::error_code vanished; it->is_regular_file(vanished))
            files.push_back(it->path().native().substr(prefix));
    }
    return error;
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& folder, ListDepth depth) {
    std::vector<std::string> files;
    if (!FolderExists(folder))
        return files;
    const std::error_code error = depth == ListDepth::Any
                                      ? CollectFiles<fs::recursive_directory_iterator>(folder, files)
                                      : CollectFiles<fs::directory_iterator>(folder, files);
    if (error)
        Fail("list", folder, error.value());
    // The system lists entries in no particular order.
    std::ranges::sort(files);
    return files;
}

void SetFileHook(FileHook hook) {
    // An empty hook becomes a null pointer, which RunHook skips.
    auto next = hook ? std::make_shared<const FileHook>(std::move(hook)) : nullptr;
    const std::scoped_lock lock(sHookMutex);
    sHook = std::move(next);
}

}  // namespace Support
