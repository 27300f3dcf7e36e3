#include "launcher_ui/widgets/cs_sound_manager.h"

#include "binding/state.h"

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
    if (const auto state = Binding::State::Current(); state && !mFunc) {
        mInsTable = state->GetGlobal<Binding::Value>("SoundManager").AsTable().Get("Instance").AsTable();
        mFunc = mInsTable.Get("PlayClick").AsFunction();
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
