/*
 * Answers the memory query with SDL's own figure, already in megabytes.
 */
#include "engine/platform/device.h"

#include <SDL_cpuinfo.h>

namespace Engine {

int SystemMemoryMegabytes() {
    return SDL_GetSystemRAM();
}

}  // namespace Engine
