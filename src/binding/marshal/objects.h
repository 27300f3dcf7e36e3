#pragma once

// Instances of registered classes: userdata that shares the object with native code, or holds a copy of a
// value type. One native object is one script value, and appears as its most derived declared class.

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "binding/marshal/scalars.h"
#include "engine/scene/object.h"

namespace Binding {

namespace Detail {

// The content of every userdata that we make. A value type's copy follows it.
struct Box {
    static constexpr std::uint64_t kMagic = 0x4D6F7276'616E6521;

    std::uint64_t magic;
    const std::type_info* type;
    const ClassInfo* info;
    void* address;
    Engine::Ref<Engine::Object> engineObject;  // the object, or the one that it is a part of
    std::shared_ptr<void> owner;               // likewise, when that is no engine object
};

// Null for any other value. Scripts can make userdata too, but cannot write into it.
inline Box* ToBox(lua_State* lua, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(lua, index));
    return box && lua_objlen(lua, index) >= sizeof(Box) && box->magic == Box::kMagic ? box : nullptr;
}

// Throws for a value that is no living instance of the type.
void* CastOrThrow(lua_State* lua, int index, const std::type_info& type);

inline void* ReadObject(lua_State* lua, int index, const std::type_info& type) {
    const Box* box = ToBox(lua, index);
    if (box && box->type == &type && !box->engineObject.IsDestroyed())
        return box->address;
    return CastOrThrow(lua, index, type);
}

// Null for nil and for a destroyed object.
void* ReadHandle(lua_State* lua, int index, const std::type_info& type);
std::shared_ptr<void> ReadShared(lua_State* lua, int index, const std::type_info& type);
Fit MatchObject(lua_State* lua, int index, const std::type_info& type, bool takesNil);

void PushEngineObject(lua_State* lua, const Engine::Object* object);
void PushShared(lua_State* lua, const std::type_info& declared, const std::type_info& concrete,
                const std::shared_ptr<const void>& object);
// False, pushing nothing, unless the type is a value type.
bool PushIfValueType(lua_State* lua, const std::type_info& type, const void* value);
// A member of the object at a stack index, which it keeps alive; with index 0, a static variable.
void PushPart(lua_State* lua, const std::type_info& type, void* part, int wholeIndex);

// An event class that is not declared goes by its listeners' parameters: "Event(int)".
std::string EventName(const Registry& registry, const std::type_info& type, std::string_view listener);

template <class T>
constexpr bool kIsEngineObject = std::is_base_of_v<Engine::Object, T>;

// A plain pointer to such an object is enough to share it.
template <class T>
constexpr bool kSharesItself = kIsEngineObject<T> || requires(T& object) { object.shared_from_this(); };

template <class T, bool TakesNil>
struct ConvertObject : ConvertBase {
    static Fit Match(lua_State* lua, int index) { return MatchObject(lua, index, typeid(T), TakesNil); }
    static std::string Name(const Registry& registry) {
        if constexpr (requires { typename T::Listener; })
            return EventName(registry, typeid(T), Convert<typename T::Listener>::Name(registry));
        else
            return ClassName(registry, typeid(T));
    }
};

}  // namespace Detail

// A registered class by reference or by value.
template <class T>
struct Convert : Detail::ConvertObject<T, false> {
    static_assert(std::is_class_v<T>, "This type cannot cross to scripts.");
    static constexpr bool kIsClass = true;

    static T& Read(lua_State* lua, int index) {
        return *static_cast<T*>(Detail::ReadObject(lua, index, typeid(T)));
    }

    template <class U>
    static void Push(lua_State* lua, U&& object) {
        if constexpr (Detail::kIsEngineObject<T>) {
            Detail::PushEngineObject(lua, &object);
        } else if constexpr (Detail::kSharesItself<T> && std::is_lvalue_reference_v<U>) {
            Detail::PushShared(lua, typeid(T), typeid(object), {object.shared_from_this(), &object});
        } else {
            if (!std::is_trivially_copyable_v<T> || !Detail::PushIfValueType(lua, typeid(T), &object))
                Detail::PushShared(lua, typeid(T), typeid(T), std::make_shared<T>(static_cast<U&&>(object)));
        }
    }
};

template <class T>
struct Convert<std::shared_ptr<T>> : Detail::ConvertObject<T, true> {
    static constexpr NilRule kNil = NilRule::Refused;

    static std::shared_ptr<T> Read(lua_State* lua, int index) {
        return std::static_pointer_cast<T>(Detail::ReadShared(lua, index, typeid(T)));
    }
    static void Push(lua_State* lua, const std::shared_ptr<T>& object) {
        if (const T* address = object.get())
            Detail::PushShared(lua, typeid(T), typeid(*address), object);
        else
            lua_pushnil(lua);
    }
};

template <class T>
struct Convert<std::weak_ptr<T>> : Convert<std::shared_ptr<T>> {
    static void Push(lua_State* lua, const std::weak_ptr<T>& object) { Binding::Push(lua, object.lock()); }
};

// Nil and a destroyed object both give an empty handle, and the other way round nil.
template <class T>
struct Convert<Engine::Ref<T>> : Detail::ConvertObject<T, true> {
    static Engine::Ref<T> Read(lua_State* lua, int index) {
        return static_cast<T*>(Detail::ReadHandle(lua, index, typeid(T)));
    }
    static void Push(lua_State* lua, const Engine::Ref<T>& object) {
        Detail::PushEngineObject(lua, object.Get());
    }
};

// As a parameter it is good for the call, and a destroyed object is an error.
template <class T>
struct Convert<T*> : Detail::ConvertObject<T, true> {
    static constexpr NilRule kNil = NilRule::Refused;

    static T* Read(lua_State* lua, int index) {
        return lua_isnoneornil(lua, index) ? nullptr : &Convert<std::remove_const_t<T>>::Read(lua, index);
    }
    static void Push(lua_State* lua, T* object) {
        static_assert(Detail::kSharesItself<T>,
                      "A script could outlive this pointer: hand out a shared_ptr.");
        if (object)
            Binding::Push(lua, *object);
        else
            lua_pushnil(lua);
    }
};

template <>
struct Convert<Type> : ConvertBase {
    static constexpr NilRule kNil = NilRule::Optional;

    static Fit Match(lua_State* lua, int index);
    static Type Read(lua_State* lua, int index);
    static void Push(lua_State* lua, Type type);
    static std::string Name(const Registry&) { return "Type"; }
};

// The engine's own type records cross as the tables of their classes.
template <>
struct Convert<const Engine::TypeInfo*> : Convert<Type> {
    static const Engine::TypeInfo* Read(lua_State* lua, int index);
    static void Push(lua_State* lua, const Engine::TypeInfo* type);
};

template <>
struct Convert<Engine::TypeInfo> : Convert<Type> {
    static constexpr NilRule kNil = NilRule::ByMatch;

    static const Engine::TypeInfo& Read(lua_State* lua, int index);
    static void Push(lua_State* lua, const Engine::TypeInfo& type) { Binding::Push(lua, &type); }
};

}  // namespace Binding
