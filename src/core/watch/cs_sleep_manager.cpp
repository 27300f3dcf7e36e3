/*
 * Counts ticks without a touch and switches between a bright and a dimmed state. OnTick drives
 * this: enough idle ticks lead to SetLight, and the next touch leads to ResetLight. Both set the
 * frame rate, inform the script and then call the host. The script functions are fetched when
 * first needed, and Notify is the one path by which they are called.
 */
#include "core/watch/cs_sleep_manager.h"

#include "binding/state.h"
#include "core/base/log.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/input.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "script/host/script_hooks.h"
#include "support/text.h"

namespace Game {
namespace {

// Counted in ticks: five minutes are 300 seconds, so this assumes 20 ticks a second.
constexpr int kIdleTicks = 6000;
constexpr int kDimmedFrameRate = 30;
constexpr int kBrightFrameRate = 45;

std::shared_ptr<CSSleepManager> sInstance;

constexpr const ScriptHook& kOnWakeUp = Hook("SleepManager.Instance", "OnWakeUp");
constexpr const ScriptHook& kOnSleep = Hook("SleepManager.Instance", "OnSleep");
constexpr const ScriptHook& kOnPause = Hook("SleepManager.Instance", "OnPause");
constexpr const ScriptHook& kOnResume = Hook("SleepManager.Instance", "OnResume");

// Accepts a number or a text that holds one, and rounds halves to the even neighbour by default:
// 2.5 gives 2 and 3.5 gives 4. The range test keeps the cast valid and also turns away NaN, which
// fails every comparison; such values give 0.
int BrightnessOf(const Binding::Value& value) {
    const auto number = value.AsText() ? Support::ParseNumber<double>(*value.AsText()) : value.AsNumber();
    if (number && std::abs(*number) <= std::numeric_limits<int>::max())
        return static_cast<int>(std::nearbyint(*number));
    Log::Debug("SleepLight is not a 32-bit integer: {}", value.ToText());
    return 0;
}

}  // namespace

std::shared_ptr<CSSleepManager> CSSleepManager::GetInstance() {
    if (!sInstance)
        sInstance = std::make_shared<CSSleepManager>();
    return sInstance;
}

void CSSleepManager::Dispose() {
    // A manager that has already been replaced must not remove its successor. The reset may delete
    // this object, so nothing may use its members afterwards.
    if (sInstance.get() == this)
        sInstance.reset();
}

void CSSleepManager::OnTick() {
    if (!canCheck || !Binding::State::Current())
        return;
    if (Engine::Input::Get().TouchCount() > 0) {
        mIdelCount = 0;
        // The exchange marks the manager awake and tells whether it was asleep, so only the first
        // touch after dimming restores the light.
        if (!std::exchange(IsWakeUp, true))
            ResetLight();
    } else if (IsWakeUp && ++mIdelCount > kIdleTicks) {
        // Reached on idle tick 6001, as the test is for more than 6000. OnSleep then clears
        // IsWakeUp, which stops the count, so dimming is not repeated on each tick.
        SetLight();
    }
}

void CSSleepManager::OnApplicationPause(bool paused) {
    if (paused) {
        OnPause();
        // The script hears OnPause and then OnWakeUp, because ResetLight calls the latter as well.
        ResetLight();
    } else {
        OnResume();
        OnWakeUp();
    }
}

void CSSleepManager::OnApplicationQuit() {
    ResetLight();
}

void CSSleepManager::SetLight() {
    Engine::Runtime::Get().TargetFrameRate = kDimmedFrameRate;
    // Has to precede the host call: the first notification may run InitFunction, which reads the
    // brightness that is sent below.
    OnSleep();
    Engine::HostObject::Activity().Call("SetLight", {mSleepLight});
}

void CSSleepManager::ResetLight() {
    Engine::Runtime::Get().TargetFrameRate = kBrightFrameRate;
    OnWakeUp();
    Engine::HostObject::Activity().Call("ResetLight");
}

void CSSleepManager::OnWakeUp() {
    mIdelCount = 0;
    Notify(kOnWakeUp, &CSSleepManager::mOnWakeUp);
}

void CSSleepManager::OnSleep() {
    // Without a script VM the state stays awake and the count is kept.
    if (!Binding::State::Current())
        return;
    IsWakeUp = false;
    mIdelCount = 0;
    Notify(kOnSleep, &CSSleepManager::mOnSleep);
}

void CSSleepManager::OnPause() {
    Notify(kOnPause, &CSSleepManager::mOnPause, "OnPause call");
}

void CSSleepManager::OnResume() {
    Notify(kOnResume, &CSSleepManager::mOnResume, "onResume call");
}

void CSSleepManager::Notify(const ScriptHook& hook, Binding::Function CSSleepManager::*method,
                            const char* logLine) {
    Engine::Guarded([&] {
        // Tried again on each notification while the function is missing, so a script instance
        // created late is still found. Taking a pointer to the member lets the value be read after
        // InitFunction has filled it.
        if (!(this->*method))
            InitFunction();
        const Binding::Function function = this->*method;
        if (!function && Binding::State::Current())
            ReportMissingHook(hook);
        if (function && logLine)
            Log::Info(logLine);
        function.Call<void>(mInsTable);
    });
}

void CSSleepManager::InitFunction() {
    const auto lua = Binding::State::Current();
    // The four hooks name the same owner, so any of them would serve for this lookup.
    const Binding::Table instance = lua ? lua->GetGlobal(kOnWakeUp.owner).AsTable() : Binding::Table();
    // Without an instance, whatever was fetched earlier stays in use.
    if (!instance)
        return;
    mInsTable = instance;
    mOnWakeUp = instance.Get(kOnWakeUp.method).AsFunction();
    mOnSleep = instance.Get(kOnSleep.method).AsFunction();
    mOnPause = instance.Get(kOnPause.method).AsFunction();
    mOnResume = instance.Get(kOnResume.method).AsFunction();
    // A nil value keeps the previous brightness, while one that cannot be read as a number sets it
    // to 0.
    if (const Binding::Value light = instance.Get("SleepLight"); !light.IsNil())
        mSleepLight = BrightnessOf(light);
}

}  // namespace Game
