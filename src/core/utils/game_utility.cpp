/*
 * Fills memory with blocks of 1 KB, so 2 MB become 2048 blocks, and frees them on return.
 */
#include "core/utils/game_utility.h"

#include "engine/platform/device.h"
#include "support/bytes.h"
#include "support/error.h"

namespace Game {

void GameUtility::AllocMemoryFromHeap(int mb) {
    constexpr std::size_t kKilo = 1024;
    if (mb < 0 || mb > Engine::SystemMemoryMegabytes())
        throw Support::RangeError("cannot hold {} MB", mb);
    // The check above must come first: a negative `mb` would turn into a huge unsigned count.
    const std::vector<Support::Bytes> blocks(mb * kKilo, Support::Bytes(kKilo));
}

}  // namespace Game
