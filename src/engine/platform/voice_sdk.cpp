#include "engine/platform/voice_sdk.h"

#include "support/error.h"

namespace Engine {
namespace {

IVoiceSdk* sInstalled = nullptr;

}  // namespace

IVoiceSdk& IVoiceSdk::Get() {
    if (!sInstalled)
        throw Support::StateError("there is no voice SDK");
    return *sInstalled;
}

void IVoiceSdk::Install(IVoiceSdk* sdk) {
    sInstalled = sdk;
}

}  // namespace Engine
