#include "launcher_ui/widgets/cs_sound_manager.h"

#include "binding/state.h"
#include "script/host/script_hooks.h"

namespace Game {

namespace {

std::shared_ptr<CSSoundManager> sInstance;

}  // namespace

std::shared_ptr<CSSoundManager> CSSoundManager::GetInstance() {
    if (!sInstance)
        sInstance = std::make_shared<CSSoundManager>();
    return sInstance;
}

void CSSoundManager::PlayButton(int soundId) {
    constexpr const ScriptHook& kHook = Hook("SoundManager.Instance", "PlayClick");
    if (const auto state = Binding::State::Current(); state && !mFunc) {
        mInsTable = state->GetGlobal(kHook.owner).AsTable();
        mFunc = mInsTable.Get(kHook.method).AsFunction();
        if (!mFunc)
            ReportMissingHook(kHook);
    }
    mFunc.Call<void>(mInsTable, soundId);
}

void CSSoundManager::Dispose() {
    mFunc = {};
    mInsTable = {};
    if (sInstance.get() == this)
        sInstance.reset();
}

}  // namespace Game
