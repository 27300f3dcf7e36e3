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
        .Doc(
            "General tools: files and folders, LZMA and packed-file decompression, MD5 texts, calls to the "
            "host, single-file loads and scene helpers. Its file and compression tools run on any thread, "
            "the rest on the main thread. A failing host call raises an error.")
        .Constructor<>()
        .Method("CreateDirectory",
                [](const UtilsInstance&, Path folder) { Utils::CreateDirectoryStatic(folder); })
        .Doc("The same as CreateDirectoryStatic.")
        .StaticMethod("GetPlatform", &Utils::GetPlatform)
        .Doc(
            "\"android\", \"ios\", \"mac\" (in the editor only) or \"pc\": the name of the platform's "
            "folders on the content server.")
        .StaticMethod("GetFilesRecursive", &Utils::GetFilesRecursive)
        .Doc(
            "The full path of every file below the folder, sorted, with \"/\" for \"\\\"; none for a missing "
            "folder.")
        .StaticMethod("ReadBytesPath", &Utils::ReadBytesPath)
        .Doc("Nil for a missing file; a failure is logged and gives nil too.")
        .StaticMethod("WriteBytesPath", &Utils::WriteBytesPath)
        .Doc("Replaces the file whole, making missing folders; a failure is logged, not raised.")
        .StaticMethod("CreateDirectoryStatic", &Utils::CreateDirectoryStatic)
        .Doc("Makes the folder and its parents when missing; a failure is logged, not raised.")
        .StaticMethod("DeleteDir", &Utils::DeleteDir)
        .Doc("Deletes the folder with all it holds; a missing one is no failure.")
        .StaticMethod("SaveByteFile", &Utils::SaveByteFile)
        .Doc(
            "Stores a picture to share in the folder, as \"shareImage_\" and the local time with the suffix "
            "as extension, and returns its path.")
        .StaticMethod("Dispose", &Utils::Dispose)
        .Doc("Does nothing: Utils keeps nothing that a restart must drop.")
        // Before an output file, a string is the input file's path and a byte array is the data.
        .StaticMethod("Compress", Select<ByteView>(&Utils::Compress))
        .StaticMethod("Compress", Select<Path, Path>(&Utils::Compress))
        .StaticMethod("Compress", Select<ByteView, Path>(&Utils::Compress))
        .Doc(
            "LZMA-compresses into a container that records the size: bytes to bytes, a file to a file, or "
            "bytes to a file. Raises an error for a file that cannot be read or written.")
        .StaticMethod("Decompress", Select<ByteView>(&Utils::Decompress))
        .StaticMethod("Decompress", Select<Path, Path>(&Utils::Decompress))
        .StaticMethod("Decompress", Select<ByteView, Path>(&Utils::Decompress))
        .Doc(
            "The reverse; bytes after the end of the stream are ignored. Raises an error for damaged input, "
            "for a container that claims more than 512 MiB, and for a file that cannot be read or written.")
        .StaticMethod("DeCompressZip", &Utils::DeCompressZip)
        .Doc(
            "Writes each record of a packed file stream to the folder path plus its name, so the path ends "
            "in \"/\". A record that is cut short, or whose name would leave the folder, raises an error "
            "before anything of it is written; the files before it stay. DeCompressFromByteZip is the same.")
        .StaticMethod("DeCompressFromByteZip", &Utils::DeCompressFromByteZip)
        .StaticMethod("DeCompressFromFileZip", &Utils::DeCompressFromFileZip)
        .Doc("The same from a file (first) into a folder (second); a missing file is no failure.")
        // A hasher would only save native callers an allocation.
        .StaticMethod("GetMd5String",
                      [](std::string_view text, const Format& arg, const Binding::Value& /*md5*/) {
                          return Utils::GetMd5String(text, arg);
                      })
        .Doc(
            "The MD5 of the text's bytes, each byte in the number format given: a letter (x, X or d) and the "
            "least count of digits; nil means \"x2\", and manifests use \"X2\". Raises an error for another "
            "format. The third argument is ignored.")
        .StaticMethod("GetMd5File",
                      [](Path file, const Format& arg, const Binding::Value& /*md5*/) {
                          return Utils::GetMd5File(file, arg);
                      })
        .Doc("The same of a file's bytes; raises an error when it cannot be read.")
        .StaticMethod("ReverseBytes", &ReverseNarrowest)
        .Doc("Reverses the byte order of the number as 16 bits when it fits, else as 32, else as 64.");
}

void BindExtraUtils(Binding::Registry& registry) {
    registry.Static("Game.Logic.ExtraUtils")
        .Doc("Text files and one device query. Failures raise errors.")
        .StaticField("isForceMaskCopyTexture", &ExtraUtils::isForceMaskCopyTexture)
        .Doc("Makes IsCopyTextureSupport answer false for every feature.")
        .StaticMethod("IsExistDirectory", &ExtraUtils::IsExistDirectory)
        .StaticMethod("IsExistFile", &ExtraUtils::IsExistFile)
        .StaticMethod("ReadText", &ExtraUtils::ReadText)
        .Doc("UTF-8; a byte order mark is dropped.")
        .StaticMethod("WriteText", &ExtraUtils::WriteText)
        .Doc("Replaces the file whole, in UTF-8 without a byte order mark.")
        .StaticMethod("DeleteFile", &ExtraUtils::DeleteFile)
        .StaticMethod("IsCopyTextureSupport", &ExtraUtils::IsCopyTextureSupport)
        .Doc("Whether the device has every copy-texture feature among the flags given.");
}

}  // namespace Game
