/*
 * Checks path texts and cuts them apart by their characters alone, without asking the file system.
 * The checks also split at a backslash, the cutting functions only at "/".
 */
#include "support/paths.h"

#include "support/error.h"

namespace Support {
namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr std::size_t kNone = std::string_view::npos;

}  // namespace

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != kNone)
        return false;
    // One component a turn: "a/../b" fails on the second. On the last turn end is kNone, so end +
    // 1 wraps to 0 and nothing is removed.
    for (std::size_t end = 0; end != kNone; path.remove_prefix(end + 1)) {
        end = path.find_first_of(kSeparators);
        if (path.substr(0, end) == "..")
            return false;
    }
    return true;
}

bool IsPlainName(std::string_view name) {
    return IsSafeRelativePath(name) && name != "." && name.find_first_of(kSeparators) == kNone;
}

std::string JoinChecked(std::string_view folder, std::string_view relative) {
    if (!IsSafeRelativePath(relative))
        throw FormatError("{:?} is not a safe relative path", relative);
    return fmt::format("{}/{}", folder, relative);
}

std::string_view FileNameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

std::string_view FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == kNone ? std::string_view() : path.substr(0, slash == 0 ? 1 : slash);
}

std::string_view StemOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    // Without a dot the whole name is the stem; ".cfg" has an empty stem and is all extension.
    return name.substr(0, name.rfind('.'));
}

std::string_view ExtensionOf(std::string_view path) {
    return FileNameOf(path).substr(StemOf(path).size());
}

}  // namespace Support
