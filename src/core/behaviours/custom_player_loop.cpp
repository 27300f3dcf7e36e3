/*
 * Inserts two steps into the frame loop, each of which calls a static callback if one is set. The
 * steps look at the callback each time they run, so it may be set or cleared after Setup.
 */
#include "core/behaviours/custom_player_loop.h"

#include "engine/render/rendering.h"
#include "engine/runtime/runtime.h"

namespace Game {

void CustomPlayerLoop::Setup() {
    // The flag is set before the work, so a second call returns at once, even if the first one
    // threw.
    if (std::exchange(st_IsInit, true))
        return;
    Engine::Rendering::Get();  // its canvas step must be in place first: ours goes before it
    InsertSubLoopSystem(Engine::Phase::LateUpdate, {AfterBehaviourLateUpdate, Engine::kLateUpdateStep, true,
                                                    UpdateAfterBehaviourLateUpdate});
    InsertSubLoopSystem(Engine::Phase::Render, {BeforeFrameRendering, Engine::kCanvasGeometryStep, false,
                                                UpdateBeforeFrameRendering});
}

void CustomPlayerLoop::InsertSubLoopSystem(Engine::Phase loopSystem, LoopSystemInfo info) {
    using Side = Engine::FrameLoop::Side;
    Engine::Runtime::Get().Loop.Insert(loopSystem, info.addType, std::move(info.func),
                                       info.isLocationNext ? Side::After : Side::Before, info.locationType);
}

void CustomPlayerLoop::UpdateAfterBehaviourLateUpdate() {
    if (onAfterBehaviourLateUpdate)
        onAfterBehaviourLateUpdate();
}

void CustomPlayerLoop::UpdateBeforeFrameRendering() {
    if (onBeforeFrameRendering)
        onBeforeFrameRendering();
}

}  // namespace Game
