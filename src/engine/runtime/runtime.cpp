/*
 * Sets the engine up, drives its frames and takes it down. The constructor makes itself the one
 * instance and fills the loop with the engine's own steps. Step and Run both go through RunFrame,
 * which moves the clock on, runs the phases and then tidies up; Run also paces the frames against
 * real time. Quit only sets a flag, which Run checks between frames.
 */
#include "engine/runtime/runtime.h"

#include <atomic>
#include <thread>

#include "engine/assets/scene_asset.h"
#include "engine/platform/host_bridge.h"
#include "engine/runtime/component_types.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/scheduler.h"
#include "engine/scene/scenes.h"
#include "support/error.h"

namespace Engine {
namespace {

// After a stall the game goes on from where it was, instead of racing to catch up.
constexpr Clock::Duration kLongestCountedFrame{333'333};
constexpr int kDefaultFrameRate = 60;

Runtime* sRuntime = nullptr;
std::atomic<bool> sQuitting = false;

// Goes over its own copy of the list, so changes to the original during the destruction do not
// disturb the loop.
void DestroyAll(std::span<Object* const> objects) {
    for (const Ref<Object>& object : std::vector<Ref<Object>>(objects.begin(), objects.end()))
        DestroyNow(object);
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : Options(std::move(options)),
      Screen{.Width = Options.ScreenWidth, .Height = Options.ScreenHeight},
      mScheduler(std::make_unique<Scheduler>()),
      mScenes(std::make_unique<Scenes>()),
      mPreferences(std::make_unique<Preferences>(Options.DataFolder + "/preferences.json")) {
    // The destructor does not run after this throw, so sRuntime still points to the engine that
    // was there first.
    if (sRuntime)
        throw Support::StateError("the engine is already running");
    sRuntime = this;
    RegisterEngineComponents();
    mScenes->Source = ReadPackagedScene;

    Loop.Add(Phase::Input, "HostMessages", HostBridge::DeliverMessages);
    Loop.Add(Phase::Input, "AssetUnloads", [this] {
        for (const auto& unload : std::exchange(mUnloads, {}))
            unload->Complete();
    });
    Loop.Add(Phase::FixedUpdate, kFixedUpdateStep, [this] { mScheduler->FixedUpdate(); });
    Loop.Add(Phase::Update, kUpdateStep, [this] { mScheduler->Update(); });
    Loop.Add(Phase::Update, "Routines", [this] { mScheduler->ResumeTasks(false); });
    Loop.Add(Phase::LateUpdate, kLateUpdateStep, [this] { mScheduler->LateUpdate(); });
    Loop.Add(Phase::Render, kCanvasGeometryStep, nullptr);  // holds the place until there is a canvas
    Loop.Add(Phase::EndOfFrame, "EndOfFrameRoutines", [this] { mScheduler->ResumeTasks(true); });
}

Runtime::~Runtime() {
    Shutdown();
    // Cleared after Shutdown, so that objects and services can still reach the runtime while they
    // are destroyed.
    sRuntime = nullptr;
    sQuitting = false;
}

Runtime& Runtime::Get() {
    if (!sRuntime)
        throw Support::StateError("the engine is not running");
    return *sRuntime;
}

Runtime* Runtime::TryGet() {
    return sRuntime;
}

Clock& Time() {
    return Runtime::Get().mClock;
}

void* Runtime::FindService(std::type_index type) const {
    const auto found = std::ranges::find(mServices, type, &ServiceEntry::type);
    return found == mServices.end() ? nullptr : found->instance.get();
}

void Runtime::Step(double seconds) {
    // Counted in full, without the cap that Run puts on a long frame.
    RunFrame(Clock::FromSeconds(seconds), Clock::FromSeconds(seconds));
}

void Runtime::RunFrame(Clock::Duration real, Clock::Duration counted) {
    // The window and the host must still be heard while paused: they end the pause.
    mClock.BeginFrame(real, mPaused ? Clock::Duration() : counted);
    Loop.Run(Phase::Input);
    // Asked again because the input phase may have changed it. A pause that ended there lets this
    // frame go on, though with no counted time.
    if (mPaused)
        return;

    while (mClock.BeginFixedStep())
        Loop.Run(Phase::FixedUpdate);
    for (const Phase phase : {Phase::Update, Phase::LateUpdate, Phase::Render, Phase::EndOfFrame})
        Loop.Run(phase);

    CollectObjects();
    mScenes->LoadRequested();
    mScheduler->ForgetFinished();
}

bool Runtime::Run(std::optional<double> maxSeconds) {
    mClock.FollowRealTime();
    const double start = mClock.SinceStartup();
    Clock::Duration due = mClock.RealTime();
    while (!IsQuitting()) {
        if (maxSeconds && mClock.SinceStartup() - start >= *maxSeconds)
            return false;
        const Clock::Duration elapsed = mClock.RealTime() - mClock.UnscaledTime();
        RunFrame(elapsed, std::min(elapsed, kLongestCountedFrame));

        const Clock::Duration now = mClock.RealTime();
        // Each due time builds on the last, so small errors in sleeping do not add up. At 60
        // frames a second, a frame due at 100 ms that ends at 110 sleeps until about 116.7. One
        // that ends at 130 does not sleep, and the lost time is dropped.
        due = std::max(
            now, due + Clock::FromSeconds(1.0 / (TargetFrameRate > 0 ? TargetFrameRate : kDefaultFrameRate)));
        std::this_thread::sleep_for(due - now);
    }
    return true;
}

void Runtime::Quit() {
    sQuitting = true;
}

bool Runtime::IsQuitting() {
    return sQuitting;
}

void Runtime::Shutdown() {
    if (std::exchange(mShutDown, true))
        return;
    // Comes first, so behaviours that are told of the quit already see IsQuitting as true.
    Quit();
    mScheduler->TellQuit();

    // Oldest first. What is destroyed may make new objects on its way out.
    while (!mScenes->AllRoots().empty())
        DestroyNow(mScenes->AllRoots().front());
    mScheduler->ForgetFinished();
    CollectObjects();

    // Listeners and steps go before the services, since they may call into them.
    LowMemory.Clear();
    Loop = {};
    while (!mServices.empty()) {
        // Taken off the list before it is destroyed, so its destructor can still look up other
        // services. One that is made meanwhile goes in this loop too.
        const ServiceEntry last = std::move(mServices.back());
        mServices.pop_back();
    }
    DestroyAll(LiveObjects());
    CollectObjects();
    // Saved last, to keep what objects and services stored on their way out.
    mPreferences->Save();
}

void Runtime::SetPaused(bool paused) {
    if (std::exchange(mPaused, paused) == paused)
        return;
    // Told before the save, so that what behaviours store on a pause is written too.
    mScheduler->TellPause(paused);
    if (paused)  // a phone may end a paused application without a word
        mPreferences->Save();
}

void Runtime::SetFocused(bool focused) {
    if (std::exchange(mFocused, focused) != focused)
        mScheduler->TellFocus(focused);
}

std::shared_ptr<AsyncOperation> Runtime::UnloadUnusedAssets() {
    // The list shares ownership, so the operation completes even when the caller drops it.
    return mUnloads.emplace_back(std::make_shared<AsyncOperation>());
}

}  // namespace Engine
