// What the context tells the scripts during the launch.

#include <fmt/format.h>

#include "binding/state.h"
#include "core/base/log.h"
#include "core/context/context_internals.h"
#include "script/host/script_hooks.h"

namespace Game {

void GameContext::InitLuactx() {
    LuaState = Binding::State::Current();
    if (!LuaState)
        throw Support::StateError("the script VM is not running");
    LuaState->SetGlobal("ctx", shared_from_this());
    LuaState->SetGlobal("ClientVersion", CLIENT_VERSION);
    LuaState->SetGlobal("MD5", 1);
    LuaState->SetGlobal("REAL_SCREEN_WIDTH", mInternals->deviceWidth);
    LuaState->SetGlobal("REAL_SCREEN_HEIGHT", mInternals->deviceHeight);
}

void GameContext::SetPatchStep(PatchStepType step) {
    constexpr const ScriptHook& kHook = Hook("LuaLaunchManager.Instance", "SetPatchStep");
    if (!LuaState || !HasHook(*LuaState, kHook))
        return;
    try {
        // The chunk tests the hook as well: it is the scripts' own way of saying "if it is there".
        LuaState->DoString(fmt::format(
            "\r\nif {0} and {1} and {1}.{2} then\r\n"
            "    {1}:{2}({3})\r\nend\r\n",
            kHook.owner.substr(0, kHook.owner.find('.')), kHook.owner, kHook.method, static_cast<int>(step)));
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace Game
