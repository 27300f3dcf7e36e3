/*
 * Gives a test a folder of its own, made under a unique name in memory or in the system's
 * temporary folder and deleted with its contents by the destructor. Write fills it through a plain
 * stream, while AppendToFile goes through the project's File.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"

namespace Testing {

TempFolder::TempFolder(Medium medium) {
    const bool useMemory =
        medium == Medium::Memory && !std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0;
    // mkdtemp overwrites the six X's in place, so mPath holds the real name only after that call.
    mPath = (useMemory ? "/dev/shm" : std::filesystem::temp_directory_path()) / "morvane-XXXXXX";
    if (!::mkdtemp(mPath.data()))
        throw Support::FileError("cannot create {}", mPath);
    // Servers that tests start may read it as another user.
    std::filesystem::permissions(mPath, static_cast<std::filesystem::perms>(0755));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(mPath, ignored);
}

std::string TempFolder::Write(std::string_view relative, std::string_view content) const {
    std::string path = *this / relative;
    std::filesystem::create_directories(Support::FolderOf(path));
    // The flush brings a write error into the stream's state while it can still be tested.
    if (!(std::ofstream(path, std::ios::binary) << content << std::flush))
        throw Support::FileError("cannot write {}", path);
    return path;
}

void AppendToFile(const std::string& path, std::string_view text) {
    Support::File file = Support::File::OpenToAppend(path);
    file.Write(Support::AsBytes(text));
    file.Close();
}

}  // namespace Testing
