/*
 * Wraps the Support file helpers with path joining and two ways of failing. Reading, writing and
 * making a folder go through LoggingFailure, which turns an exception into a log line, while
 * listing, deleting and SaveByteFile let it reach the caller.
 */
#include "core/base/utils_files.h"

#include <ctime>

#include "core/base/log.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "support/files.h"
#include "support/text.h"

namespace Game::Utils {
namespace {

std::string Inside(const std::string& folder, std::string_view name) {
    // Adds a slash only where one is needed: "a" and "a/" both give "a/b" for "b", and an empty
    // folder gives "b", not "/b" at the root.
    return fmt::format("{}{}{}", folder, folder.empty() || folder.ends_with('/') ? "" : "/", name);
}

template <class F>
void LoggingFailure(F action) {
    try {
        action();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace

std::string GetPlatform() {
    switch (Engine::Runtime::Get().Options.TargetPlatform) {
    case Engine::Platform::Android:
        return "android";
    case Engine::Platform::Ios:
        return "ios";
    case Engine::Platform::MacEditor:
        return "mac";
    default:
        return "pc";
    }
}

std::vector<std::string> GetFilesRecursive(const std::string& path) {
    std::vector<std::string> files = Support::ListFiles(path);
    for (std::string& file : files)
        file = Support::ReplaceAll(Inside(path, file), "\\", "/");
    return files;
}

std::optional<Support::Bytes> ReadBytesPath(const std::string& path) {
    // A read that throws leaves this empty, the same result as for a missing file; only the log
    // tells them apart.
    std::optional<Support::Bytes> bytes;
    if (Support::FileExists(path))
        LoggingFailure([&] { bytes = Support::ReadFile(path); });
    return bytes;
}

void WriteBytesPath(Support::ByteView data, const std::string& path) {
    LoggingFailure([&] { Support::ReplaceFile(path, data); });
}

void CreateDirectoryStatic(const std::string& destDirName) {
    if (!destDirName.empty())
        LoggingFailure([&] { Support::CreateFolders(destDirName); });
}

void DeleteDir(const std::string& path) {
    if (Support::FolderExists(path))
        Support::RemoveFolder(path);
}

std::string SaveByteFile(Support::ByteView bytes, const std::string& pathPrefix, std::string_view suffix) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, where localtime would share one between threads.
    localtime_r(&now, &local);
    std::string path =
        Inside(pathPrefix, fmt::format("shareImage_{}{}{}{}{}{}.{}", local.tm_year + 1900, local.tm_mon + 1,
                                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, suffix));
    // Throws on failure, so a returned path always names a file that was written.
    Support::ReplaceFile(path, bytes);
    Engine::LogInfo("SaveByteFile : " + path);
    return path;
}

}  // namespace Game::Utils
