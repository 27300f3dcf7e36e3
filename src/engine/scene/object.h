#pragma once

// Everything that the engine owns (scene objects, components, assets) is an Object, on the main thread.
//
// Keep one in a Ref, which knows when it is destroyed. A plain pointer or reference is good until the
// frame ends, even if the object is destroyed meanwhile: memory is freed only between frames.
//
// What is in a scene lives until it is destroyed. An asset or template also goes, at the end of a frame,
// when no Ref to it is left.

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

class Component;
class Object;

// One for each class of Object; compare them by address.
struct TypeInfo {
    std::string_view Name;         // without namespaces
    const TypeInfo* Base;          // null for Object
    const std::type_info& Native;  // the C++ class
    Component* (*NewComponent)();  // null unless this is a component that can be made

    bool IsA(const TypeInfo& other) const {
        const TypeInfo* type = this;
        while (type && type != &other)
            type = type->Base;
        return type != nullptr;
    }
};

namespace Detail {

// Outlives its object for as long as a Ref points at it.
struct Slot {
    Object* object;       // null once destroyed
    std::uint32_t count;  // the Refs, and one for the object's own memory
};

void OnFewHandles(Slot* slot);
[[noreturn]] void ThrowMissing(const TypeInfo& type, bool destroyed);

template <class T>
constexpr auto ComponentFactory() -> Component* (*)() {
    if constexpr (std::is_convertible_v<T*, Component*> && std::is_default_constructible_v<T>)
        return []() -> Component* { return new T; };
    else
        return nullptr;
}

}  // namespace Detail

// The first line of every class derived from Object. What follows it is public.
#define ENGINE_OBJECT(Class, BaseClass)                                                       \
public:                                                                                       \
    static const ::Engine::TypeInfo& StaticType() {                                           \
        static const ::Engine::TypeInfo type{#Class, &BaseClass::StaticType(), typeid(Class), \
                                             ::Engine::Detail::ComponentFactory<Class>()};    \
        return type;                                                                          \
    }                                                                                         \
    const ::Engine::TypeInfo& Type() const override {                                         \
        return StaticType();                                                                  \
    }                                                                                         \
    using Super = BaseClass

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    // A component goes by the name of its scene object.
    virtual const std::string& Name() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }

    int InstanceId() const { return mInstanceId; }
    bool IsDestroyed() const { return mSlot->object == nullptr; }

protected:
    Object();
    virtual ~Object();

    // From the start of its destruction on. Handles still work until that is over.
    bool IsDying() const { return mDying; }

    // Runs once, when the object is destroyed.
    virtual void TearDown() {}
    virtual bool IsKeptByHandles() const { return true; }
    virtual bool CanBeDestroyed() const { return true; }

private:
    template <class T>
    friend class Ref;
    friend class ObjectStore;

    Detail::Slot* mSlot;
    std::string mName;
    std::size_t mIndex = 0;  // in the list of live objects
    int mInstanceId = 0;
    bool mDying = false;
};

// A handle on an object: false when it is empty or the object is destroyed. T may be incomplete wherever
// the Ref is only held.
template <class T>
class Ref {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U* object) : mSlot(object ? static_cast<const Object*>(object)->mSlot : nullptr) {
        Retain();
    }
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : mSlot(other.mSlot) {
        Retain();
    }
    Ref(const Ref& other) : mSlot(other.mSlot) { Retain(); }
    Ref(Ref&& other) noexcept : mSlot(std::exchange(other.mSlot, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(mSlot, other.mSlot);
        return *this;
    }
    ~Ref() {
        if (mSlot && --mSlot->count <= 1)
            Detail::OnFewHandles(mSlot);
    }

    explicit operator bool() const { return mSlot && mSlot->object; }
    // It was given an object, and that object is gone.
    bool IsDestroyed() const { return mSlot && !mSlot->object; }

    T* Get() const { return mSlot ? static_cast<T*>(mSlot->object) : nullptr; }

    // These two throw Support::NullError when there is no object.
    T& operator*() const {
        if (!*this)
            Detail::ThrowMissing(T::StaticType(), IsDestroyed());
        return *Get();
    }
    T* operator->() const { return &**this; }

    // The same for all handles on one object, also after its destruction, and not reused while one exists.
    const void* Identity() const { return mSlot; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return mSlot == other.mSlot;
    }

private:
    template <class U>
    friend class Ref;

    void Retain() {
        if (mSlot)
            ++mSlot->count;
    }

    Detail::Slot* mSlot = nullptr;
};

// Makes an asset. Scene objects come from GameObject::Create, components from AddComponent.
template <class T, class... Args>
Ref<T> Create(Args&&... args) {
    return new T(std::forward<Args>(args)...);
}

// Null unless the object is a T.
template <class T>
T* Cast(Object* object) {
    return object && object->Type().IsA(T::StaticType()) ? static_cast<T*>(object) : nullptr;
}
template <class T, class U>
Ref<T> Cast(const Ref<U>& object) {
    return Cast<T>(static_cast<Object*>(object.Get()));
}

// Takes effect at the end of the frame. A scene object takes its components and children with it.
// An empty or destroyed handle is ignored.
void Destroy(const Ref<Object>& object);
void DestroyNow(const Ref<Object>& object);

// For tests: runs in Destroy before an object is marked, and what it throws fails that call. An empty hook
// switches it off.
using DestroyHook = std::function<void(const Object& object)>;
void SetDestroyHook(DestroyHook hook);

// Every object that is not destroyed, in no order. Good until one is made or destroyed.
std::span<Object* const> LiveObjects();

// Carries out the pending destructions and frees memory. The runtime calls it at the end of each frame;
// no plain pointer to a destroyed object, an unheld asset or an unheld template survives it.
void CollectObjects();

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const {
        return std::hash<const void*>()(ref.Identity());
    }
};
