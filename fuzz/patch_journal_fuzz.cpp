/*
 * Writes the fuzz input to a temporary file as a patch log, opens it for reading, appends one
 * record and aborts unless a fresh reader finds that record with the same checksum text.
 */
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>
#include <unistd.h>

#include "patch/manifest/patch_log.h"

// Whatever a journal holds, a record appended after reading it is read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The process id keeps fuzzers that run side by side off each other's file.
    const std::string path =
        std::filesystem::temp_directory_path() / fmt::format("morvane-fuzz-{}", getpid());
    Support::ReplaceFile(path, Support::ByteView(data, size), Support::Durability::Deferred);
    const Game::PatchLogReader before(path);
    Game::PatchLogWriter(path).Append({"appended", "MD5"});
    const auto record = Game::PatchLogReader(path).GetAsset("appended");
    if (!record || record->md5 != "MD5")
        std::abort();
    Support::RemoveFile(path);
    return 0;
}
