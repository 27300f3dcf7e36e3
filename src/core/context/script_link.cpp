// What the context tells the scripts during the launch.

#include <fmt/format.h>

#include "binding/state.h"
#include "core/base/log.h"
#include "core/context/context_internals.h"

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
    if (!LuaState)
        return;
    try {
        LuaState->DoString(
            fmt::format("\r\nif LuaLaunchManager and LuaLaunchManager.Instance and "
                        "LuaLaunchManager.Instance.SetPatchStep then\r\n"
                        "    LuaLaunchManager.Instance:SetPatchStep({})\r\nend\r\n",
                        static_cast<int>(step)));
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace Game
