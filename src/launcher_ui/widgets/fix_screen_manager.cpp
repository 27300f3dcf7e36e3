#include "launcher_ui/widgets/fix_screen_manager.h"

#include "script/host/script_hooks.h"

namespace Game {

void FixScreenManager::OnScreenDpChanged(const std::string& param) {
    CallHook(Hook("FixScreenManager.Instance", "OnScreenDpChanged"), param);
}

bool FixScreenManager::OnMessage(std::string_view method, const std::string& text) {
    if (method != "OnScreenDpChanged")
        return false;
    OnScreenDpChanged(text);
    return true;
}

}  // namespace Game
