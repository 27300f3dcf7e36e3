#pragma once

#include <string>
#include <string_view>

namespace Game {

// Text files and one device query, for scripts. Failures reach the caller.
class ExtraUtils {
public:
    static bool IsExistDirectory(const std::string& directoryPath);
    static bool IsExistFile(const std::string& filePath);
    // UTF-8. A byte order mark is dropped on reading and never written.
    static std::string ReadText(const std::string& filePath);
    static void WriteText(const std::string& filePath, std::string_view content);
    static void DeleteFile(const std::string& filePath);

    // Whether the device has every copy-texture feature among the flags `cts`.
    static bool IsCopyTextureSupport(int cts);

    // Declares every copy-texture feature unsupported.
    static inline bool isForceMaskCopyTexture = false;
};

}  // namespace Game
