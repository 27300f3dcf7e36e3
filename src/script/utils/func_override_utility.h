#pragma once

// Two engine calls as scripts have them by these names: one makes a render target from four arguments, the
// other fills a list that the caller owns. Main thread.

#include <optional>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/ui/events/event_system.h"

namespace Game {

class FuncOverrideUtility {
public:
    // A new render target; depth is the bits of its depth buffer. Throws ArgumentError as RenderTexture does.
    static Engine::Ref<Engine::RenderTexture> CreateRT(int width, int height, int depth,
                                                       Engine::TextureFormat format);

    // Everything under the event's position, in the event system's order. A missing system is the current
    // one; none when there is none.
    static std::optional<std::vector<Engine::RaycastResult>> EventSystemRaycastAll(
        const Engine::Ref<Engine::EventSystem>& sys, const Engine::PointerEventData& eventData);
};

}  // namespace Game
