#pragma once

#include "engine/platform/voice_sdk.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/hidden_object.h"

namespace Game {

// Pauses the voice SDK while the application is out of focus.
class QAVThreadHelper : public Engine::Behaviour {
    ENGINE_OBJECT(QAVThreadHelper, Engine::Behaviour);

    // Each call makes one more, which lives for the whole process.
    static QAVThreadHelper& CreateThreadHelper() { return Engine::CreateHidden<QAVThreadHelper>(); }

private:
    void OnApplicationFocus(bool focused) override {
        if (auto* sdk = Engine::IVoiceSdk::TryGet())
            focused ? sdk->Resume() : sdk->Pause();
    }
};

}  // namespace Game
