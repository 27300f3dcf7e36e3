#pragma once

// The file operations of Utils, for any thread. Files are replaced whole, and missing folders are made.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/bytes.h"

namespace Game::Utils {

// "android", "ios", "mac" (the editor only) or "pc".
std::string GetPlatform();

// The full path of every file below a folder, sorted, with "/" for "\". A missing folder has none.
std::vector<std::string> GetFilesRecursive(const std::string& path);

// These three log a failure and do not throw. A missing file is none, without a log line. Code that
// must know whether a write succeeded uses support/files.h.
std::optional<Support::Bytes> ReadBytesPath(const std::string& path);
void WriteBytesPath(Support::ByteView data, const std::string& path);
void CreateDirectoryStatic(const std::string& destDirName);

void DeleteDir(const std::string& path);

// Stores a picture to be shared in the folder `pathPrefix`, named by the local time. Returns its path.
std::string SaveByteFile(Support::ByteView bytes, const std::string& pathPrefix, std::string_view suffix);

// Utils keeps nothing that a restart would have to drop.
inline void Dispose() {}

}  // namespace Game::Utils
