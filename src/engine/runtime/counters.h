#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

enum class CounterCategory {
    Memory = 1,
    Input,
    VR,
    Loading,
    Network,
    Lighting,
    Particles,
    Video,
    Audio,
    AI,
    Animation,
    Physics,
    GUI,
    Scripts,
    Render,
    VirtualTexturing,
    Internal,
};

namespace Counters {

// What a counter of the engine's profiler showed after the last frame; 0 for one that this engine lacks.
// Counters cost nothing until they are read. Main thread only.
int64_t Read(CounterCategory category, std::string_view name);

}  // namespace Counters

}  // namespace Engine
