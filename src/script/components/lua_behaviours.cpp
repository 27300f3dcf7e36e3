/*
 * Creates the script instance behind a component and passes it the set-up events along with the
 * component's node.
 */
#include "script/components/lua_behaviours.h"

#include "engine/scene/transform.h"

namespace Game {

void ScriptDrivenBehaviour::CreateInstance(const std::string& className) {
    mTable = std::make_shared<LuaTableProxy>(className, false);
}

Binding::Table PointerDrivenBehaviour::SetClass(const std::string& className) {
    CreateInstance(className);
    // New runs script code that may destroy this very component; its node must then no longer be
    // handed out, so AfterInit is skipped.
    if (!IsDestroyed())  // by the class's New
        Forward(Hook("LuaBehaviourDownUpBase", "AfterInit").method, &Node());
    return Instance();
}

void PointerDrivenBehaviour::Start() {
    Forward(Hook("LuaBehaviourDownUpBase", "Start").method, &Node());
}

}  // namespace Game
