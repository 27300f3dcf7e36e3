#include "binding/registry.h"
#include "core/base/extra_utils.h"
#include "core/base/utils_compression.h"
#include "core/base/utils_files.h"
#include "core/base/utils_hash.h"

namespace Game {
namespace {

using Binding::Select;
using Support::ByteView;
using Path = const std::string&;
using Format = std::optional<std::string>;

// What `Utils()` gives. It has nothing of its own.
struct UtilsInstance {};

// A script's number has no width, so it takes the narrowest that holds it.
std::uint64_t ReverseNarrowest(std::uint64_t value) {
    if (std::in_range<std::uint16_t>(value))
        return Utils::ReverseBytes(static_cast<std::uint16_t>(value));
    if (std::in_range<std::uint32_t>(value))
        return Utils::ReverseBytes(static_cast<std::uint32_t>(value));
    return Utils::ReverseBytes(value);
}

}  // namespace

void BindUtilsFiles(Binding::Registry& registry) {
    registry.Class<UtilsInstance>("Game.Logic.Utils")
        .Constructor<>()
        .Method("CreateDirectory",
                [](const UtilsInstance&, Path folder) { Utils::CreateDirectoryStatic(folder); })
        .StaticMethod("GetPlatform", &Utils::GetPlatform)
        .StaticMethod("GetFilesRecursive", &Utils::GetFilesRecursive)
        .StaticMethod("ReadBytesPath", &Utils::ReadBytesPath)
        .StaticMethod("WriteBytesPath", &Utils::WriteBytesPath)
        .StaticMethod("CreateDirectoryStatic", &Utils::CreateDirectoryStatic)
        .StaticMethod("DeleteDir", &Utils::DeleteDir)
        .StaticMethod("SaveByteFile", &Utils::SaveByteFile)
        .StaticMethod("Dispose", &Utils::Dispose)
        // Before an output file, a string is the input file's path and a byte array is the data.
        .StaticMethod("Compress", Select<ByteView>(&Utils::Compress))
        .StaticMethod("Compress", Select<Path, Path>(&Utils::Compress))
        .StaticMethod("Compress", Select<ByteView, Path>(&Utils::Compress))
        .StaticMethod("Decompress", Select<ByteView>(&Utils::Decompress))
        .StaticMethod("Decompress", Select<Path, Path>(&Utils::Decompress))
        .StaticMethod("Decompress", Select<ByteView, Path>(&Utils::Decompress))
        .StaticMethod("DeCompressZip", &Utils::DeCompressZip)
        .StaticMethod("DeCompressFromByteZip", &Utils::DeCompressFromByteZip)
        .StaticMethod("DeCompressFromFileZip", &Utils::DeCompressFromFileZip)
        // A hasher would only save native callers an allocation.
        .StaticMethod("GetMd5String",
                      [](std::string_view text, const Format& arg, const Binding::Value& /*md5*/) {
                          return Utils::GetMd5String(text, arg);
                      })
        .StaticMethod("GetMd5File",
                      [](Path file, const Format& arg, const Binding::Value& /*md5*/) {
                          return Utils::GetMd5File(file, arg);
                      })
        .StaticMethod("ReverseBytes", &ReverseNarrowest);
}

void BindExtraUtils(Binding::Registry& registry) {
    registry.Static("Game.Logic.ExtraUtils")
        .StaticField("isForceMaskCopyTexture", &ExtraUtils::isForceMaskCopyTexture)
        .StaticMethod("IsExistDirectory", &ExtraUtils::IsExistDirectory)
        .StaticMethod("IsExistFile", &ExtraUtils::IsExistFile)
        .StaticMethod("ReadText", &ExtraUtils::ReadText)
        .StaticMethod("WriteText", &ExtraUtils::WriteText)
        .StaticMethod("DeleteFile", &ExtraUtils::DeleteFile)
        .StaticMethod("IsCopyTextureSupport", &ExtraUtils::IsCopyTextureSupport);
}

}  // namespace Game
