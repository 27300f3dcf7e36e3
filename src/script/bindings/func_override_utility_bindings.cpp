/*
 * Registers one static script class whose two functions go straight to the native ones, with no
 * state and no conversion of its own; a Doc describes the entry added just before it, and the
 * first one the class itself.
 */
#include "binding/registry.h"
#include "script/utils/func_override_utility.h"

namespace Game {

void BindFuncOverrideUtility(Binding::Registry& registry) {
    registry.Static("FuncOverrideUtility")
        .Doc("Two engine calls as scripts have them by these names. Main thread.")
        .StaticMethod("CreateRT", &FuncOverrideUtility::CreateRT)
        .Doc(
            "(width, height, depth, format): a new render target, its size in pixels and depth the bits of "
            "its depth buffer. Sizes the render target refuses raise an error.")
        .StaticMethod("EventSystemRaycastAll", &FuncOverrideUtility::EventSystemRaycastAll)
        .Doc(
            "Everything under the pointer event's position, in the event system's order. A nil event system "
            "means the current one; with none the result is nil.");
}

}  // namespace Game
