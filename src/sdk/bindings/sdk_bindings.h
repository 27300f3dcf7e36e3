/*
 * Declares the functions that enter the SDK layer's types in the script registry; they take it by
 * reference, so the forward declarations of binding/fwd.h are enough for this header.
 */
#pragma once

#include "binding/fwd.h"

namespace Game {

void BindBaseSdkMono(Binding::Registry& registry);
void BindAndroidSdk(Binding::Registry& registry);
void BindIosApi(Binding::Registry& registry);
void BindIosSdk(Binding::Registry& registry);
void BindSpeech(Binding::Registry& registry);
void BindWebcam(Binding::Registry& registry);
void BindSdkInitState(Binding::Registry& registry);
void BindSdkRegionType(Binding::Registry& registry);
void BindGmeApi(Binding::Registry& registry);
void BindLoginResult(Binding::Registry& registry);
void BindSdkMgr(Binding::Registry& registry);
void BindTavoroApi(Binding::Registry& registry);

}  // namespace Game
