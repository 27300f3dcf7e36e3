#include "core/behaviours/game_reset.h"

#include "asset/asset_manager.h"
#include "asset/loader/asset_loader.h"
#include "asset/loader/loading_entry_manager.h"
#include "asset/pool/asset_pool.h"
#include "asset/release/auto_release_manager.h"
#include "core/base/timer_manager.h"
#include "core/base/utils_files.h"
#include "core/behaviours/game_start.h"
#include "core/context/game_context.h"
#include "core/utils/utils_host.h"
#include "core/watch/cs_sleep_manager.h"
#include "core/watch/main_thread_dead_check.h"
#include "engine/assets/asset_bundle.h"
#include "engine/platform/host_bridge.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "launcher_ui/widgets/cs_sound_manager.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "script/host/lua_svr_manager.h"

namespace Game {

GameReset& GameReset::GetInstance() {
    static Engine::Ref<GameReset> sInstance;
    if (!sInstance) {
        const auto proxy = Engine::GameObject::Create("GameResetProxy");
        sInstance = &proxy->AddComponent<GameReset>();
        proxy->KeepAcrossScenes();
    }
    return *sInstance;
}

void GameReset::Reset() {
    if (mState == State::Idle)
        mState = State::Requested;
}

void GameReset::LateUpdate() {
    if (mState != State::Requested)
        return;
    mState = State::Running;
    StartRoutine(Restart());
}

void GameReset::DisposeManagers() {
    // One that fails must not keep the others alive.
    const Support::Action disposals[] = {
        Engine::Tweens::Reset,
        Engine::HostBridge::EndRun,
        MainThreadDeadCheck::Abort,  // no script will report frames for a while
        Utils::Dispose,
        [] { GameContext::GetInstance().Dispose(); },
        [] { AssetLoader::GetInstance().Dispose(); },
        [] { TimerManager::GetInstance()->Dispose(); },
        [] { AssetManager::GetInstance()->Dispose(); },
        [] { CSSoundManager::GetInstance()->Dispose(); },
        [] { AutoReleaseManager::GetInstance().Dispose(); },
        [] { CSSubpackageManager::GetInstance().Dispose(); },
        [] { CSSleepManager::GetInstance()->Dispose(); },
        AssetPool::Dispose,
        LoadingEntryManager::Dispose,
    };
    for (const Support::Action& dispose : disposals)
        Engine::Guarded(dispose);
}

void GameReset::LeaveReadersToProcessEnd() {
    // Never freed, and reachable to the end: leak checks do not count what it holds.
    static auto* const sKept = new std::vector<std::shared_ptr<const void>>();
    const GameContext& ctx = GameContext::GetInstance();
    sKept->push_back(ctx.PackageAssetVersionReader);
    sKept->push_back(ctx.LocalAssetVersionReader);
    for (std::shared_ptr<const void>& reader : CSSubpackageManager::GetInstance().Readers())
        sKept->push_back(std::move(reader));
}

// Every step stands alone: one that fails is logged, and the restart still gets to "Main", since a player
// left on an empty scene could only kill the game.
Engine::Routine GameReset::Restart() {
    const Support::ScopeExit end([this] { mState = State::Idle; });
    Engine::Runtime& runtime = Engine::Runtime::Get();

    DisposeManagers();
    Engine::Time().TimeScale = 1;  // a game that stood still would never get through the waits of a launch
    for (const auto& root : runtime.Scene().Roots()) {
        if (root.Get() != &Owner())
            Engine::Guarded([&] { Engine::Destroy(root); });
    }
    co_await Engine::Seconds{0.05};

    std::shared_ptr<Engine::AsyncOperation> unloading;
    const Support::Action secondPart[] = {
        [] { LuaSvrManager::GetInstance()->Dispose(); },
        [] { Utils::SdkCallFunc("onShowSplash", ""); },
        [&runtime] { runtime.Scene().CreateEmpty("blank"); },
        [] { Engine::AssetBundle::UnloadAllAssetBundles(true); },
        [&] { unloading = runtime.UnloadUnusedAssets(); },
    };
    for (const Support::Action& step : secondPart)
        Engine::Guarded(step);
    if (unloading)
        co_await unloading;

    Engine::Guarded([&runtime] { runtime.Scene().Load(GameStart::kScene); });
    co_await Engine::NextFrame{};
}

}  // namespace Game
