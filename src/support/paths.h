#pragma once

// Paths are texts with "/" between their names. A name from outside (a manifest, a server, a script, the
// host) passes IsSafeRelativePath or IsPlainName before it becomes one.

#include <string>
#include <string_view>

namespace Support {

// Stays below the folder that it is joined to: not empty, not absolute, no ".." component, no NUL.
// A backslash counts as a separator here, as it does on some of the systems that prepare content.
bool IsSafeRelativePath(std::string_view path);

// Names one entry of a folder: a safe relative path without separators that is not ".".
bool IsPlainName(std::string_view name);

// folder + "/" + relative. Throws FormatError unless IsSafeRelativePath(relative).
std::string JoinChecked(std::string_view folder, std::string_view relative);

std::string_view FileNameOf(std::string_view path);   // "a/b.c.d" gives "b.c.d"
std::string_view FolderOf(std::string_view path);     // "a"; empty without a separator
std::string_view StemOf(std::string_view path);       // "b.c"
std::string_view ExtensionOf(std::string_view path);  // ".d"; empty without a dot in the file name

}  // namespace Support
