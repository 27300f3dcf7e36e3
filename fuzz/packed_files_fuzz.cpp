/*
 * Unpacks arbitrary bytes as a zip and aborts if a reported file operation leaves the target
 * folder.
 */
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "core/base/utils_compression.h"
#include "support/error.h"
#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The process id keeps parallel fuzzers apart.
    const std::string folder =
        std::filesystem::temp_directory_path() / fmt::format("morvane-fuzz-{}", getpid());
    Support::SetFileHook([&](Support::FileOperation operation, const std::string& path) {
        // Normalized first, so that ".." parts cannot hide behind the folder's prefix.
        if (!std::filesystem::path(path).lexically_normal().string().starts_with(folder))
            std::abort();
        if (operation == Support::FileOperation::Sync)
            throw Support::FileError("not worth the wait");
    });
    try {
        Game::Utils::DeCompressZip(folder + "/", {data, size});
    } catch (const Support::Error&) {
    }
    // The hook refers to the local folder, so it must go before the function returns.
    Support::SetFileHook({});
    std::filesystem::remove_all(folder);
    return 0;
}
