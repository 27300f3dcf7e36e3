/*
 * Holds the pointer to the installed SDK, without owning it, and clears one tag's listeners from
 * its events.
 */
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

IVoiceSdk* IVoiceSdk::TryGet() {
    return sInstalled;
}

void IVoiceSdk::RemoveListeners(const void* tag) {
    // The events differ in type, so a fold calls RemoveTagged on each. An event left out of the
    // list keeps its listeners.
    const auto removeFrom = [tag](auto&... events) { (events.RemoveTagged(tag), ...); };
    removeFrom(RoomEntered, RoomExited, RoomDisconnected, MembersUpdated, AudioRouteChanged, AccompanyEnded,
               RoomTypeChanged, RoomTypeChangeAnswered, Recorded, Uploaded, Downloaded, Played, Converted);
}

void IVoiceSdk::Install(IVoiceSdk* sdk) {
    sInstalled = sdk;
}

}  // namespace Engine
