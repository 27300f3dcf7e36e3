#pragma once

#include "engine/scene/object.h"

namespace Engine {

class Fields;
class GameObject;
class Transform;

// A part of a scene object, made by GameObject::AddComponent. Its constructor cannot see the object yet.
//
//   Awake       once, when its object is first active in a scene, whether or not it is enabled
//   OnEnable    whenever it becomes both enabled and active
//   OnDisable   whenever that ends, destruction included
//   OnDestroy   only if it was woken
//
// An exception from any of these is logged and stops nothing else. For frames, see Behaviour.
class Component : public Object {
    ENGINE_OBJECT(Component, Object);

    GameObject& Owner() const { return *mOwner; }
    Transform& Node() const;

    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Between OnEnable and OnDisable.
    bool IsRunning() const { return mRunning; }

    // Names the members that scenes and templates set and that a copy takes over:
    //     void Describe(Fields& fields) override { Super::Describe(fields); fields("speed", Speed); }
    virtual void Describe(Fields&) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // True gives the object a rectangle node when this component is added.
    virtual bool NeedsRect() const { return false; }

    void TearDown() override;
    bool IsKeptByHandles() const final { return false; }

private:
    friend class GameObject;

    // For Behaviour: the runtime's own bookkeeping, which a derived class cannot forget to pass on.
    virtual void OnWoken() {}
    virtual void OnOwnerDeactivated() {}

    void SyncState();
    void NotifyDestroy();

    GameObject* mOwner = nullptr;
    bool mEnabled = true;
    bool mWoken = false;
    bool mRunning = false;
    bool mNotifiedDestroy = false;
};

// Lets scenes and templates name a component type. Doing it again is harmless.
void RegisterComponentType(const TypeInfo& type);
template <class... Types>
void RegisterComponentTypes() {
    (RegisterComponentType(Types::StaticType()), ...);
}
const TypeInfo* FindComponentType(std::string_view name);

}  // namespace Engine
