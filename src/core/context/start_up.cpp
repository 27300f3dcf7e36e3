// From the end of the launch chain to the scene "Main". Each stage is started by the end of the one before.

#include "asset/asset_manager.h"
#include "binding/state.h"
#include "core/base/log.h"
#include "core/base/timer_manager.h"
#include "core/behaviours/game_start.h"
#include "core/context/context_internals.h"
#include "core/context/manifest_files.h"
#include "core/watch/cs_sleep_manager.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "net/socket/protocol_dispatcher.h"
#include "patch/manifest/version_reader.h"
#include "patch/scan/scan_local_dir_processor.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "patch/update/asset_updater.h"
#include "patch/update/hotswap_processor.h"
#include "script/host/lua_asset_loader.h"
#include "script/host/lua_svr_manager.h"
#include "script/host/lua_table_proxy.h"
#include "script/host/script_hooks.h"
#include "script/map/scene_mgr.h"
#include "sdk/sdk_mgr.h"
#include "sdk/voice/gme_api.h"
#include "support/error.h"

namespace Game {
namespace {

// A stage as the end action of the one before. It does nothing once the context is disposed.
template <class Stage>
Support::Action Then(GameContext& context, Stage stage) {
    // The action holds the context weakly, so a stage still waiting in a timer or a loader does
    // not prolong the context's life. The lock then keeps the context alive while the stage runs.
    return [weak = context.weak_from_this(), stage] {
        if (const auto ctx = weak.lock(); ctx && !ctx->IsDisposed())
            stage(*ctx);
    };
}

void ShowStage(GameContext& ctx, const char* title, const char* message, float progress) {
    ctx.GetLoadingPage().Show(title);
    ctx.GetLoadingPage().Progress(message, progress);
}

void GotoGame(GameContext& /*ctx*/) {
    Engine::Runtime::Get().Scene().Load(GameStart::kScene);
}

// Reached through the end action that CreateLuaLoader gives to the loader. The order of the
// objects made here matters: the socket takes the connection proxy, and the dispatcher takes both,
// so each must exist before the next is built.
void DealSetupLuaFiles(GameContext& ctx, GameContext::Internals& state) {
    GameContext::LogInfo("DealSetupLuaFiles", "所有资源文件已经准备");
    LuaSvrManager::GetInstance()->SetupFiles();
    ShowStage(ctx, CnRes::ENTER_3, CnRes::TIPS_5, 15);

    AssetManager::InstallLookups();
    AssetManager::GetInstance();
    AssetManager::GetAssetRecord(Then(ctx, GotoGame));

    ctx.SceneManager = std::make_shared<SceneMgr>();
    // The proxy is also kept in the context's internals, and the socket and the dispatcher share
    // this one object.
    state.luaConnection = std::make_shared<LuaTableProxy>(HookClass("Connection"), false);
    ctx.Socket = std::make_shared<SmartSocket>(ctx.LuaState, state.luaConnection);
    ctx.ProtocolDispatcher =
        std::make_shared<ProtocolDispatcher>(ctx.Socket, ctx.LuaState, state.luaConnection);
    ctx.GmeApi = std::make_shared<GmeApi>();
    CSSleepManager::GetInstance()->canCheck = true;
    if (const auto sdk = ctx.SdkManager())
        sdk->OnContextInitSucc();
}

// Load is what leads on to DealSetupLuaFiles, by way of the loader's end action. Without a loader
// the start-up goes no further than this error, so CreateLuaLoader must have run before this
// stage.
void InitLuaAssetLoader(GameContext& ctx) {
    ShowStage(ctx, CnRes::ENTER_2, CnRes::TIPS_6, 10);
    if (const auto loader = ctx.LuaAssetLoader)
        loader->Load();
    else
        Log::Error("LuaAssetLoader is null");
}

// Runs as the end action of the scan. The flag and the subpackage manager's SetLocalDict come
// before the script loader is started, so that loading begins with both in place.
void OnLocalDirScanned(GameContext& ctx) {
    AssetManager::IsInitLocalAssetDict = true;
    CSSubpackageManager::GetInstance().SetLocalDict();
    InitLuaAssetLoader(ctx);
}

void InitLocalAssetDict(GameContext& ctx) {
    auto args = std::make_shared<ScanLocalDirArgs>();
    args->RootPath = ctx.LocalResPath;
    // The scan gets the address of the shared dictionary, not a copy, so its results go straight
    // to AssetManager.
    args->FileDict = &AssetManager::LocalAssetDict;
    args->ScanSpeed = ctx.ScanDirSpeed;
    args->ThreadCount = ctx.ScanDirThreadCount;
    args->UseInfoMode = ctx.ScanDirUseInfoMode;
    args->UseFallback = ctx.ScanDirUseFallback;
    GameContext::ScanLocalDir(args, Then(ctx, OnLocalDirScanned));
}

// Follows the updater and the hotswap step, so that the version file is read after they have had
// their chance to change it.
void InitLocalVersionJson(GameContext& ctx) {
    // Unless the patch has changed the file, this keeps the reader that the launch read.
    ctx.VersionFiles().Read(ctx.LocalAssetVersionReader, ctx.LocalResPath + "/" + VersionReader::FILE_VERSION,
                            VersionReader::ReaderEnum::Both);
    InitLocalAssetDict(ctx);
}

void FetchHotswap(GameContext& ctx) {
    // Nothing here holds the processor once Deal returns, so if its work goes on over later frames
    // it has to be kept alive elsewhere until its end action runs. The same goes for the updater
    // in DealPatchVersion.
    std::make_shared<HotswapProcessor>(ctx, Then(ctx, InitLocalVersionJson))->Deal();
}

void DealPatchVersion(GameContext& ctx) {
    // The patch step is put back to None before the check begins, so a value from an earlier run
    // is not carried into this one.
    ctx.SetPatchStep(PatchStepType::None);
    std::make_shared<AssetUpdater>(ctx, Then(ctx, FetchHotswap))->DoCheck();
}

void InitSubpackage(GameContext& ctx) {
    CSSubpackageManager::GetInstance().Init(Then(ctx, DealPatchVersion));
}

}  // namespace

// Called by the end action of the launch chain's last step. From here the stages above take over:
// subpackage, patch, hotswap, version file, directory scan, script loader, and then the asset
// record that leads to the scene.
void GameContext::OnCompleted() {
    LogInfo("Processor", "OnCompleted");
    // The returned lists are dropped on purpose: copies of network steps still waiting there are
    // not run again after the launch.
    ClearFailProcessorList();
    ClearWebProcessorList();
    // The time is read once, so the logged end and the logged duration belong to the same moment.
    const float now = SecondsSinceStartUp();
    LogInfo("AllProcessor", "End", now, now - mInternals->processorStartTime);

    LoadingPage& page = GetLoadingPage();
    page.IsCanLoading = false;
    page.StopLoadingTimer();
    page.Show(CnRes::TIPS_7);
    // The next stage starts from a timer and not from this call, which leaves the rest of this
    // method, with the SDK's OnContextComplete, to run first.
    TimerManager::GetInstance()->AddTimerTask(100, Then(*this, InitSubpackage));
    if (const auto sdk = SdkManager())
        sdk->OnContextComplete();
}

void GameContext::CreateLuaLoader(const Action& setupCoreFile) {
    LuaAssetLoader = std::make_shared<Game::LuaAssetLoader>(
        *this, Then(*this, [](GameContext& ctx) { DealSetupLuaFiles(ctx, *ctx.mInternals); }));
    if (setupCoreFile)
        setupCoreFile();
}

// Only the loader's Release is called; the member keeps pointing to the loader. Before
// CreateLuaLoader this does nothing.
void GameContext::ReleaseLuaAB() {
    if (LuaAssetLoader)
        LuaAssetLoader->Release();
}

}  // namespace Game
