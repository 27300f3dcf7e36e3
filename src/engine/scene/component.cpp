/*
 * Turns the enabled flag and the owner's active state into the lifetime callbacks. Changes pass
 * through SyncState, which compares the wanted state with the one last told. A map of registered
 * types by name sits beside this.
 */
#include "engine/scene/component.h"

#include <map>

#include "engine/runtime/engine_log.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

// A static inside the function exists as soon as it is first used, even by another file's static
// initialiser. Keys and values point into the TypeInfo, which must outlive the map.
std::map<std::string_view, const TypeInfo*>& ComponentTypes() {
    static std::map<std::string_view, const TypeInfo*> sTypes;
    return sTypes;
}

}  // namespace

Transform& Component::Node() const {
    return mOwner->Node();
}

const std::string& Component::Name() const {
    return mOwner->Name();
}

void Component::SetName(std::string name) {
    mOwner->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    mEnabled = enabled;
    SyncState();
}

// Any callback may change the state again, so each condition is read just before it is used.
void Component::SyncState() {
    const auto active = [this] { return !IsDying() && mOwner->ActiveInHierarchy(); };
    if (!mWoken && active()) {
        mWoken = true;
        OnWoken();
        Guarded([this] { Awake(); });
    }
    // The flag flips before the callback, so an OnEnable that calls SetEnabled(false) gets its
    // OnDisable from the nested call.
    if (mRunning != (mEnabled && active())) {
        mRunning = !mRunning;
        Guarded([this] { mRunning ? OnEnable() : OnDisable(); });
    }
}

void Component::NotifyDestroy() {
    SyncState();
    // An owner's teardown calls this before the component's own teardown does; the flag keeps
    // OnDestroy to one call.
    if (mWoken && !std::exchange(mNotifiedDestroy, true))
        Guarded([this] { OnDestroy(); });
}

void Component::TearDown() {
    NotifyDestroy();
    std::erase(mOwner->mComponents, this);
}

void RegisterComponentType(const TypeInfo& type) {
    ComponentTypes()[type.Name] = &type;
}

const TypeInfo* FindComponentType(std::string_view name) {
    const auto found = ComponentTypes().find(name);
    return found == ComponentTypes().end() ? nullptr : found->second;
}

}  // namespace Engine
