/*
 * Spells a hook as a script would call it, and tells callers whether the scripts have it, logging
 * the ones that are missing.
 */
#include "script/host/script_hooks.h"

#include <fmt/format.h>

#include "core/base/log.h"

namespace Game {

std::string ScriptHook::Name() const {
    return fmt::format("{}{}{}", owner, receiver == HookReceiver::Static ? "." : ":", method);
}

void ReportMissingHook(const ScriptHook& hook) {
    Log::Debug("The scripts have no {}, so it was not called", hook.Name());
}

bool HasHook(Binding::State& state, const ScriptHook& hook) {
    try {
        if (state.HasMethod(hook.owner, hook.method))
            return true;
    } catch (const std::exception& error) {
        // Goes on to the report below, so a failed lookup leaves two log entries and gives false.
        Log::Exception(error);
    }
    ReportMissingHook(hook);
    return false;
}

}  // namespace Game
