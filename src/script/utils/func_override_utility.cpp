/*
 * Forwards two engine calls for scripts, creating a render target and raycasting through an event
 * system, and keeps no state.
 */
#include "script/utils/func_override_utility.h"

namespace Game {

Engine::Ref<Engine::RenderTexture> FuncOverrideUtility::CreateRT(int width, int height, int depth,
                                                                 Engine::TextureFormat format) {
    return Engine::Create<Engine::RenderTexture>(width, height, depth, format);
}

std::optional<std::vector<Engine::RaycastResult>> FuncOverrideUtility::EventSystemRaycastAll(
    const Engine::Ref<Engine::EventSystem>& sys, const Engine::PointerEventData& eventData) {
    const Engine::EventSystem* system = sys ? sys.Get() : Engine::EventSystem::Current();
    // Nothing at all means there was no event system; an empty list means one was asked and found
    // nothing.
    if (!system)
        return std::nullopt;
    std::vector<Engine::RaycastResult> results;
    system->RaycastAll(eventData, results);
    return results;
}

}  // namespace Game
