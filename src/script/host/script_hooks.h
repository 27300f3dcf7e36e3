#pragma once

// Every method that the client calls on the game's scripts by name stands in kScriptHooks, and a caller
// takes its names from there through Hook(), which refuses at compile time a hook that the table lacks.
// docs/scripts.md lists the same table for the people who write the scripts; a test holds the two together.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "binding/state.h"

namespace Game {

// Where the receiver of a hook comes from, which also says what a missing hook does.
enum class HookReceiver : std::uint8_t {
    // The instance that the client made with owner.New() and keeps (LuaTableProxy). It looks the method up
    // once; a missing one is skipped without a word.
    Made,
    // The table or object at the dotted name `owner`, looked up at each call: owner:method(...) runs when
    // both are there, and a missing one is skipped with a Debug line that names the hook.
    Global,
    // The same, but owner.method(...) is called without the receiver.
    Static,
};

struct ScriptHook {
    // For Made, the script class; for the script-driven components, the component whose SetClass names it.
    std::string_view owner;
    std::string_view method;
    HookReceiver receiver;

    // As a script writes the call: "SdkManager.Instance:OnLoginOnFinish", "UtilsBase.RestoreClient".
    std::string Name() const;
};

inline constexpr auto kScriptHooks = std::to_array<ScriptHook>({
    {"GameLuaStart", "Start", HookReceiver::Made},
    {"GameLuaStart", "Update", HookReceiver::Made},
    {"GameLuaStart", "FixedUpdate", HookReceiver::Made},
    {"Connection", "OnConnected", HookReceiver::Made},
    {"Connection", "OnDisconnected", HookReceiver::Made},
    {"Connection", "CallHandlers", HookReceiver::Made},
    {"SceneManager", "MapData_Loaded", HookReceiver::Made},
    {"SceneManager", "MapClick", HookReceiver::Made},
    {"SceneManager", "ClickUnitObject", HookReceiver::Made},
    {"SceneManager", "ClickRoleObject", HookReceiver::Made},
    {"SceneManager", "TouchSceneUnit", HookReceiver::Made},
    {"SceneManager", "TouchSceneUnitExit", HookReceiver::Made},
    {"LuaBehaviourBase", "Start", HookReceiver::Made},
    {"LuaBehaviourBase", "FixedUpdate", HookReceiver::Made},
    {"LuaBehaviourDownUpBase", "AfterInit", HookReceiver::Made},
    {"LuaBehaviourDownUpBase", "Start", HookReceiver::Made},
    {"LuaBehaviourDownUpBase", "FixedUpdate", HookReceiver::Made},
    {"LuaBehaviourDownUpBase", "OnPointerDown", HookReceiver::Made},
    {"LuaBehaviourDownUpBase", "OnPointerUp", HookReceiver::Made},
    {"LuaLaunchManager.Instance", "SetPatchStep", HookReceiver::Global},
    {"GoPoolManager.Instance", "ReleaseAll", HookReceiver::Global},
    {"UtilsBase", "RestoreClient", HookReceiver::Static},
    {"SleepManager.Instance", "OnWakeUp", HookReceiver::Global},
    {"SleepManager.Instance", "OnSleep", HookReceiver::Global},
    {"SleepManager.Instance", "OnPause", HookReceiver::Global},
    {"SleepManager.Instance", "OnResume", HookReceiver::Global},
    {"SoundManager.Instance", "PlayClick", HookReceiver::Global},
    {"FixScreenManager.Instance", "OnScreenDpChanged", HookReceiver::Global},
    {"SystemSettingManager.Instance", "GetQualityLevel", HookReceiver::Global},
    {"SdkManager.Instance", "OnLoginOnFinish", HookReceiver::Global},
    {"SdkManager.Instance", "HandleUnityMessage", HookReceiver::Global},
    {"SdkManager.Instance", "OnChangeAccount", HookReceiver::Global},
    {"SdkManager.Instance", "OnLoadRightAge", HookReceiver::Global},
    {"SdkManager.Instance", "OnInputDialogClose", HookReceiver::Global},
    {"SdkManager.Instance", "PushMessageArrive", HookReceiver::Global},
    {"SdkManager.Instance", "OnSdkCallfunc", HookReceiver::Global},
    {"SdkManager.Instance", "OnloginOnFinishNew", HookReceiver::Global},
    {"SdkManager.Instance", "OnShowLoginViewOnRelogin", HookReceiver::Global},
    {"LoginManager.Instance", "returnto_login", HookReceiver::Global},
    {"LoginManager.Instance.model", "clear_account_input", HookReceiver::Global},
    {"WindowManager.Instance", "OnBackButtonClick", HookReceiver::Global},
    {"ExitConfirmManager.Instance", "OpenWindow", HookReceiver::Global},
});

// The entry of kScriptHooks; a name that it lacks does not compile.
consteval const ScriptHook& Hook(std::string_view owner, std::string_view method) {
    for (const ScriptHook& hook : kScriptHooks) {
        if (hook.owner == owner && hook.method == method)
            return hook;
    }
    throw "not in kScriptHooks";
}

// The script class of Made hooks, such as "GameLuaStart": what the client makes its instance of.
consteval std::string_view HookClass(std::string_view owner) {
    for (const ScriptHook& hook : kScriptHooks) {
        if (hook.owner == owner && hook.receiver == HookReceiver::Made)
            return hook.owner;
    }
    throw "not the class of a hook in kScriptHooks";
}

consteval bool EveryHookOnce() {
    for (auto first = kScriptHooks.begin(); first != kScriptHooks.end(); ++first) {
        for (auto second = first + 1; second != kScriptHooks.end(); ++second) {
            if (first->owner == second->owner && first->method == second->method)
                return false;
        }
    }
    return true;
}
static_assert(EveryHookOnce());

// Writes the Debug line that tells that the scripts lack a hook.
void ReportMissingHook(const ScriptHook& hook);

// Whether the scripts have a Global or Static hook; when not, ReportMissingHook. A lookup that the scripts
// make fail counts as missing, and is logged.
bool HasHook(Binding::State& state, const ScriptHook& hook);

// Calls a Global hook with the values as call arguments when the script VM and the hook are there, and gives
// its first result. A missing hook gives none after its Debug line; a script's failure is logged and gives
// none. Never throws.
template <class... Args>
std::optional<Binding::Value> CallHook(const ScriptHook& hook, const Args&... args) {
    const auto state = Binding::State::Current();
    if (!state || !HasHook(*state, hook))
        return std::nullopt;
    return state->CallMethodOf(hook.owner, hook.method, args...);
}

}  // namespace Game
