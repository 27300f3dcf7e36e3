#include "launcher_ui/widgets/fix_screen_manager.h"

#include "binding/state.h"

namespace Game {

void FixScreenManager::OnScreenDpChanged(const std::string& param) {
    if (const auto state = Binding::State::Current())
        state->CallInstance("FixScreenManager", "OnScreenDpChanged", param);
}

bool FixScreenManager::OnMessage(std::string_view method, const std::string& text) {
    if (method != "OnScreenDpChanged")
        return false;
    OnScreenDpChanged(text);
    return true;
}

}  // namespace Game
