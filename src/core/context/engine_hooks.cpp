// The engine's log and its low-memory warning.

#include <malloc.h>

#include "asset/asset_manager.h"
#include "binding/state.h"
#include "core/context/context_internals.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "script/host/script_hooks.h"

namespace Game {

// Dispose removes both listeners.
void GameContext::RegistLogHandler() {
    // Both lambdas capture a bare `this`, so neither may stay registered once the context is gone.
    mInternals->logListener = Engine::AddLogListener(
        [this](const std::string& condition, const std::string& stackTrace, Engine::LogType type) {
            // Calling a copy keeps the function alive while it runs, even when the handler clears
            // or replaces LogCallbackEventHandler.
            if (const auto handler = LogCallbackEventHandler)
                handler(condition, stackTrace, type);
        });
    mInternals->lowMemoryListener = Engine::Runtime::Get().LowMemory.Add([this] { DoUnloadUnusedAssets(); });
}

void GameContext::DoUnloadUnusedAssets() {
    if (LuaState)
        CallHook(Hook("GoPoolManager.Instance", "ReleaseAll"));
    AssetManager::UnloadUnusedAssets(false);
    if (LuaState)
        LuaState->CollectGarbage();
    Engine::Runtime::Get().UnloadUnusedAssets();
    // Comes last because malloc_trim can only give back what the steps above have freed.
    DoSystemGC();
}

void GameContext::DoSystemGC() {
    malloc_trim(0);
}

void GameContext::SetEngineLogEnabled(bool state) {
    // In this order, so that both changes leave their line.
    if (state)
        Engine::SetLogEnabled(true);
    // When switching off, this line goes out before the log falls silent; when switching on, the
    // call after it merely repeats the one above.
    Engine::LogInfo(std::string("SetEngineLogEnabled: ") + Support::TrueOrFalse(state));
    Engine::SetLogEnabled(state);
}

void GameContext::StackOverflow() {
    std::puts("There is StackOverflow exception");
    std::fflush(stdout);
}

}  // namespace Game
