#pragma once

#include <string_view>

namespace Game {

// Marks the steps of hand-written bindings for a profiler. None is attached, so the hooks do nothing.
class ProfilerUtility {
public:
    template <class... Args>
    static void BeginSample(std::string_view /*format*/, const Args&... /*args*/) {}
    static void EndSample() {}
};

}  // namespace Game
