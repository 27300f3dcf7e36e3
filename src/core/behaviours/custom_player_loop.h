#pragma once

#include <string_view>

#include "engine/runtime/frame_loop.h"
#include "support/event.h"

namespace Game {

// Two hook steps in the engine's frame loop: one right after the behaviours' late updates, one right before
// the interface canvases emit their geometry. Main thread only. Nothing in the client sets the callbacks.
class CustomPlayerLoop {
public:
    // One insertion: the step `addType` goes next to the existing step `locationType` of its phase.
    struct LoopSystemInfo {
        std::string_view addType;
        std::string_view locationType;
        bool isLocationNext = false;  // after the neighbour, else before it
        Support::Action func;
    };

    static constexpr std::string_view AfterBehaviourLateUpdate = "CustomPlayerLoop.AfterBehaviourLateUpdate";
    static constexpr std::string_view BeforeFrameRendering = "CustomPlayerLoop.BeforeFrameRendering";

    // Once the runtime exists, before the first frame.
    static void RuntimeInit() { Setup(); }
    // Installs the two steps once for the process.
    static void Setup();
    // Replaces an earlier step of the same name. Inserts nothing when the phase lacks the neighbour.
    static void InsertSubLoopSystem(Engine::Phase loopSystem, LoopSystemInfo info);

    static void UpdateAfterBehaviourLateUpdate();
    static void UpdateBeforeFrameRendering();

    static inline Support::Action onAfterBehaviourLateUpdate;
    static inline Support::Action onBeforeFrameRendering;
    static inline bool st_IsInit = false;
};

}  // namespace Game
