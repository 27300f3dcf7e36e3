/*
 * Decompresses arbitrary bytes, then requires the same bytes to survive compression and
 * decompression, whether or not they were a valid stream.
 */
#include <cstdlib>

#include "core/base/utils_compression.h"
#include "support/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Support::Bytes input(data, data + size);
    try {
        Game::Utils::Decompress(input);
    } catch (const Support::FormatError&) {
    }
    if (Game::Utils::Decompress(Game::Utils::Compress(input)) != input)
        std::abort();
    return 0;
}
