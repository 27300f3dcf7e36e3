#pragma once

#include "binding/state.h"

namespace Game {

// Calls global.Instance:method(args...) when the script VM and all three exist. The values travel as call
// arguments, never as chunk text. A script's failure is logged.
template <class... Args>
void CallScriptManager(std::string_view global, std::string_view method, const Args&... args) {
    if (const auto state = Binding::State::Current())
        state->CallInstance(global, method, args...);
}

}  // namespace Game
