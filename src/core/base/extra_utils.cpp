/*
 * Passes file requests on to Support and answers one query from the engine's copy-texture flags.
 */
#include "core/base/extra_utils.h"

#include "engine/assets/texture.h"
#include "support/files.h"
#include "support/text.h"

namespace Game {

bool ExtraUtils::IsExistDirectory(const std::string& directoryPath) {
    return Support::FolderExists(directoryPath);
}

bool ExtraUtils::IsExistFile(const std::string& filePath) {
    return Support::FileExists(filePath);
}

std::string ExtraUtils::ReadText(const std::string& filePath) {
    return std::string(Support::WithoutByteOrderMark(Support::ReadTextFile(filePath)));
}

void ExtraUtils::WriteText(const std::string& filePath, std::string_view content) {
    Support::ReplaceFile(filePath, content);
}

void ExtraUtils::DeleteFile(const std::string& filePath) {
    // A file that does not exist is no error.
    if (Support::FileExists(filePath))
        Support::RemoveFile(filePath);
}

bool ExtraUtils::IsCopyTextureSupport(int cts) {
    // All bits of `cts` must be present: asking for 5 where the device has 1 gives false, and 0
    // gives true unless the mask is on.
    return !isForceMaskCopyTexture && (Engine::CopyTextureSupport & cts) == cts;
}

}  // namespace Game
