/*
 * Starts the game's script side, or goes back to the launch scene when the context is not
 * activated. In that case mGameStart stays empty, so Update and FixedUpdate make no script calls.
 * Otherwise the proxy is made, its Start is called, and frames and fixed steps follow.
 */
#include "core/behaviours/game_start.h"

#include "asset/loader/loading_entry_manager.h"
#include "core/behaviours/game_enter.h"
#include "core/context/game_context.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "script/host/lua_table_proxy.h"
#include "script/host/script_hooks.h"

namespace Game {

void GameStart::Start() {
    if (!GameContext::GetInstance().IsActivated()) {
        Engine::Runtime::Get().Scene().Load(GameEnter::kScene);
        return;
    }
    Owner().KeepAcrossScenes();
    mGameStart = std::make_shared<LuaTableProxy>(HookClass("GameLuaStart"), false);
    mGameStart->CallMethod(Hook("GameLuaStart", "Start").method);
}

void GameStart::Update() {
    // Runs before the null check, so polling does not depend on the script proxy.
    LoadingEntryManager::PollLoadingEntry();
    if (mGameStart)
        mGameStart->CallMethod(Hook("GameLuaStart", "Update").method, Engine::Time().DeltaTime());
}

void GameStart::FixedUpdate() {
    if (mGameStart)
        mGameStart->CallMethod(Hook("GameLuaStart", "FixedUpdate").method);
}

}  // namespace Game
