// The singleton, its folders and its part of the main loop.

#include <ctime>

#include <fmt/chrono.h>

#include "asset/naming/asset_paths.h"
#include "core/base/log.h"
#include "core/base/utils_files.h"
#include "core/context/context_internals.h"
#include "core/context/game_application.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/preferences.h"
#include "net/socket/protocol_dispatcher.h"
#include "sdk/sdk_mgr.h"
#include "support/error.h"
#include "support/files.h"

namespace Game {
namespace {

// Taken while this file's statics are initialised. The steady clock keeps uptime from jumping when
// the system time is changed.
const auto sProcessStart = std::chrono::steady_clock::now();

std::mutex sInstanceLock;

// Never destroyed: at exit, the engine that its members belong to is gone already.
std::shared_ptr<GameContext>& Instance() {
    static auto* instance = new std::shared_ptr<GameContext>;
    return *instance;
}

// The last destroy callback added under `owner`, as a reverse iterator.
template <class Callbacks>
auto LastOf(Callbacks& callbacks, const void* owner) {
    return std::find_if(callbacks.rbegin(), callbacks.rend(),
                        [owner](const auto& entry) { return entry.first == owner; });
}

}  // namespace

float SecondsSinceStartUp() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - sProcessStart).count();
}

GameContext::GameContext() : mInternals(std::make_unique<Internals>()) {}

GameContext::~GameContext() = default;

// Creation happens under sInstanceLock, which is not recursive, so the constructor must not come
// back here. The returned reference does not extend the context's life; code that may outlast a
// Dispose needs its own shared_ptr.
GameContext& GameContext::GetInstance() {
    const std::lock_guard lock(sInstanceLock);
    if (!Instance())
        Instance() = std::make_shared<GameContext>();
    return *Instance();
}

void GameContext::InitPaths() {
    // Renewed first, because the folders below come from that copy. With the data folder "/data"
    // and the flag "1", LocalResPath becomes "/data/res_deviru"; with another flag it is
    // "/data/res".
    GameApplication::Init();
    LocalPath = GameApplication::persistentDataPath();
    DevIruFlag = Engine::Runtime::Get().Prefs().GetString(DevIruKey);
    const std::string zone = IsDeviru(DevIruFlag) ? "_deviru" : "";
    LocalResPath = LocalPath + "/res" + zone;
    TmpPath = LocalPath + "/tmp" + zone;
    GameTmpPath = LocalPath + "/qumb_download.apk";
    const auto release = std::filesystem::current_path() / "../release" / Utils::GetPlatform();
    // lexically_normal folds the ".." by text alone, without touching the disk:
    // "/work/app/../release/X" becomes "/work/release/X".
    EditorResPath = Support::ReplaceAll(release.lexically_normal().string(), "\\", "/");

    // AssetPaths holds separate statics, so they have to be set again whenever these folders
    // change.
    AssetPaths::LocalResPath = LocalResPath;
    AssetPaths::EditorResPath = EditorResPath;
}

void GameContext::Dispose() {
    // Dropping the singleton's share below may release the last other owner; this one keeps the
    // members valid until the function returns.
    const auto self = shared_from_this();
    {
        const std::lock_guard lock(sInstanceLock);
        // Only a context that is still the singleton may clear it. Disposing an old one again must
        // not throw out its successor.
        if (Instance() == self)
            Instance().reset();
    }
    Internals& state = *mInternals;
    // The exchange lets exactly one caller through, even when two threads dispose at once.
    if (state.isDisposed.exchange(true))
        return;
    IsQuit = true;  // what follows waits for workers

    Engine::RemoveLogListener(state.logListener);
    if (Engine::Runtime* runtime = Engine::Runtime::TryGet())
        runtime->LowMemory.Remove(state.lowMemoryListener);
    LogCallbackEventHandler = nullptr;
    if (const auto sdk = SdkMgr::GetInstance())
        sdk->Dispose();
    ProtocolDispatcher.reset();
    state.luaConnection.reset();
    if (Socket)
        Socket->Dispose();

    // Steps, pending actions and the launcher's screens all hold the context in turn.
    for (const auto& step : std::exchange(state.runningSteps, {}))
        step->Reset();
    ClearFailProcessorList();
    ClearWebProcessorList();
    // isDisposed is already set, and the adding methods test it under this same lock. An action is
    // therefore either queued before this point and taken out here, or refused, and none can slip
    // in afterwards.
    std::unique_lock lock(state.actionLock);
    const auto named = std::exchange(state.namedActions, {});
    const auto plain = std::exchange(state.plainActions, {});
    // The two local lists are destroyed at the end of the function, with the lock released, so
    // whatever the actions' captures do on destruction may take actionLock again.
    lock.unlock();
    state.loadingPage.reset();
    state.alertWindow.reset();
    state.cnRes.reset();
    LuaAssetLoader.reset();

    // A worker may be the last to hold the context, and handles belong to the main thread.
    CanvasContainer = BaseCanvas = nullptr;
    MainCamera = UICamera = nullptr;
    LoaderManager = nullptr;
}

bool GameContext::IsDisposed() const {
    return mInternals->isDisposed;
}

void GameContext::AddDoAction(const std::string& name, Action action) {
    const std::lock_guard lock(mInternals->actionLock);
    auto& pending = mInternals->namedActions;
    const auto hasName = [&](const Internals::ActionTuple& tuple) { return tuple.name == name; };
    // The first action of a name wins and later ones are dropped until it is taken for running. A
    // batch that is running is no longer in this list, so an action may add its own name again for
    // the next frame.
    if (action && !IsDisposed() && std::none_of(pending.begin(), pending.end(), hasName))
        pending.push_back({name, std::move(action)});
}

void GameContext::AddNumberedDoAction(std::string_view name, Action action) {
    static std::atomic<std::uint64_t> sCount = 0;
    // The counter is shared by all names: "load" and then "save" could become "load#1" and
    // "save#2".
    AddDoAction(fmt::format("{}#{}", name, ++sCount), std::move(action));
}

void GameContext::AddSyncActionQueue(Action action) {
    const std::lock_guard lock(mInternals->actionLock);
    if (action && !IsDisposed())
        mInternals->plainActions.push_back(std::move(action));
}

void GameContext::Update() {
    // An action may dispose the context, which would otherwise be able to vanish in the middle of
    // this method.
    const auto self = shared_from_this();
    Internals& state = *mInternals;
    std::unique_lock lock(state.actionLock);
    // Swapping lets the batch run without the lock, so actions can queue others. Those land in
    // namedActions and wait for the next frame, which keeps a self-renewing action from looping
    // here forever.
    state.runningBatch.swap(state.namedActions);
    lock.unlock();
    for (const auto& [name, action] : state.runningBatch) {
        try {
            action();
        } catch (const std::exception& error) {
            // A failing action is logged and the rest of the batch still runs.
            Log::Error("Excute DoActionDict, key: {}, Error: {}", name, Support::Describe(error));
        }
    }
    state.runningBatch.clear();

    lock.lock();
    if (state.plainActions.empty())
        return;
    // Taken off the queue before it runs, so an action that throws is not tried again. Three plain
    // actions queued together need three frames.
    const Action action = std::move(state.plainActions.front());
    state.plainActions.pop_front();
    lock.unlock();
    try {
        action();
    } catch (const std::exception& error) {
        Log::Error("Excute SyncActionQueue Action, Error: {}", Support::Describe(error));
    }
}

void GameContext::Tick() {
    // The local copy keeps the dispatcher alive if a message handled in OnTick leads to Dispose,
    // which resets the member.
    if (const auto dispatcher = ProtocolDispatcher)
        dispatcher->OnTick();
}

void GameContext::AddOnDestroyCallback(const void* owner, Action action) {
    const std::lock_guard lock(mInternals->actionLock);
    if (action)
        mInternals->destroyCallbacks.emplace_back(owner, std::move(action));
}

void GameContext::RemoveOnDestroyCallback(const void* owner) {
    // Declared before the lock, and so destroyed after it is released: the action's captures may
    // run code that takes actionLock itself.
    Action removed;
    const std::lock_guard lock(mInternals->actionLock);
    auto& callbacks = mInternals->destroyCallbacks;
    const auto last = LastOf(callbacks, owner);
    if (last == callbacks.rend())
        return;
    removed = std::move(last->second);
    // base() of a reverse iterator points one element further on, hence the std::next. For owners
    // A, B, A the search stops at index 2, and this erases index 2, not the end.
    callbacks.erase(std::next(last).base());
}

GameContext::Action GameContext::GetOnDestroyCallback(const void* owner) const {
    const std::lock_guard lock(mInternals->actionLock);
    const auto& callbacks = mInternals->destroyCallbacks;
    const auto last = LastOf(callbacks, owner);
    return last == callbacks.rend() ? nullptr : last->second;
}

void GameContext::OnDestroy() {
    IsQuit = true;
    // One at a time, so that a callback which is removed meanwhile, its owner gone, no longer runs.
    for (;;) {
        std::unique_lock lock(mInternals->actionLock);
        auto& callbacks = mInternals->destroyCallbacks;
        if (callbacks.empty())
            return;
        // Callbacks run oldest first and without the lock, so they may add or remove others. The
        // list is looked at afresh each round, so one that is added meanwhile runs too.
        const Action callback = std::move(callbacks.front().second);
        callbacks.erase(callbacks.begin());
        lock.unlock();
        Engine::Guarded(callback);
    }
}

// No set of the folders made so far is kept, so a folder that was deleted is made again: a patch after
// ClearDownload must be able to make "update_patch" anew.
void GameContext::CreateDirectory(const std::string& dirPath) {
    if (!dirPath.empty() && !Support::FolderExists(dirPath))
        Support::CreateFolders(dirPath);
}

void GameContext::Quit() {
    // Set up before anything that can throw, so the engine is told to quit even when logging
    // fails.
    const Support::ScopeExit quit([] { Engine::Runtime::Quit(); });
    try {
        Log::Info("App Quit");
        GetInstance().IsQuit = true;
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void GameContext::LogInfo(const std::string& tag, const std::string& msg, float time, float costTime) {
    // A negative time also means now. The cost is left out of the line unless it is above 0.
    const std::string when = Support::FormatGrouped(time > 0 ? time : SecondsSinceStartUp(), 3);
    if (costTime > 0)
        Log::Info("========== {}, {}, time: {}, costTime: {}", tag, msg, when,
                  Support::FormatGrouped(costTime, 3));
    else
        Log::Info("========== {}, {}, time: {}", tag, msg, when);
}

std::string GameContext::GetNowTime(bool withUptime) {
    // fmt::localtime is thread-safe, unlike std::localtime, which matters because workers call
    // this as well. An uptime of 12.3456 is appended as "|12.346".
    const std::string now = fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr)));
    return withUptime ? fmt::format("{}|{:.3f}", now, SecondsSinceStartUp()) : now;
}

}  // namespace Game
