#pragma once

// The one header that a bindings file needs. See docs/binding.md.

#include <initializer_list>

#include "binding/class_builder.h"
#include "support/event.h"

namespace Binding {

// The classes that the scripts of one VM can reach. A name is a full one: "Game.Logic.Map" makes the
// tables on the way, and "Outer.Inner" is a field of the class Outer. Declaring a class again adds to it.
class Registry {
public:
    explicit Registry(State& state) : mState(state) {}
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    static Registry& Of(lua_State* lua);
    static Registry& Of(const ClassInfo& info);
    State& GetState() const { return mState; }

    // Instances are shared with native code, by shared_ptr or Engine::Ref. An engine object's bases are
    // known without being declared.
    template <class T>
    ClassBuilder<T> Class(std::string_view name) {
        ClassInfo& info = Declare(ClassKind::Class, name, &typeid(T));
        if constexpr (Detail::kIsEngineObject<T>)
            info.engineType = &T::StaticType();
        if constexpr (Detail::kIsEngineObject<T> && !std::is_same_v<T, Engine::Object>)
            LinkEngineBases<T>();
        return ClassBuilder<T>(info);
    }

    // Instances are copied whenever they cross, like vectors and colours.
    template <class T>
    ClassBuilder<T> ValueType(std::string_view name) {
        static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(double));
        return ClassBuilder<T>(Declare(ClassKind::ValueType, name, &typeid(T), sizeof(T)));
    }

    // A class with static members only, such as a namespace of functions.
    ClassBuilder<void> Static(std::string_view name) {
        return ClassBuilder<void>(Declare(ClassKind::Static, name, nullptr));
    }

    // The builder that it gives describes the enumeration as a whole.
    template <class E>
    ClassBuilder<E> Enum(std::string_view name,
                         std::initializer_list<std::pair<std::string_view, E>> values) {
        ClassInfo& info = Declare(ClassKind::Enum, name, &typeid(E));
        Detail::Declarer declarer(info);
        for (const auto& value : values)
            declarer.AddEnumValue(value.first, static_cast<double>(value.second));
        return ClassBuilder<E>(info);
    }

    // Names a class derived from Support::Event. Events that are only members need no declaration. The
    // builder that it gives describes the event as a whole.
    template <class E>
    ClassBuilder<E> Event(std::string_view name);

    // In the order of their first declaration.
    const std::vector<const ClassInfo*>& Classes() const { return mDeclared; }
    // These give null for what is not declared.
    Type Find(std::string_view name) const;
    Type Find(const std::type_info& type) const;
    // The most derived declared class of an object.
    template <class T>
    Type ClassOf(const T& object) {
        return Resolve(typeid(T), typeid(object), const_cast<T*>(&object)).info;
    }

    // The rest serves the marshalling.

    struct Instance {
        ClassInfo* info;
        void* address;  // of the object as that class
    };
    Instance Resolve(const std::type_info& declared, const std::type_info& concrete, void* address);
    // Makes an opaque class of a type that is not declared.
    ClassInfo& InfoOf(const std::type_info& type);
    Type FindByTable(const void* table) const;

private:
    struct Descent {
        ClassInfo* info;
        std::ptrdiff_t offset;
    };

    template <class T>
    void LinkEngineBases() {
        ClassBuilder<T>(InfoOf(typeid(T))).template Base<typename T::Super>();
        if constexpr (!std::is_same_v<typename T::Super, Engine::Object>)
            LinkEngineBases<typename T::Super>();
    }

    ClassInfo& Declare(ClassKind kind, std::string_view name, const std::type_info* type,
                       std::size_t valueSize = 0);
    ClassInfo& Add(const std::type_info* type);

    State& mState;
    std::deque<ClassInfo> mClasses;
    std::vector<const ClassInfo*> mDeclared;
    std::unordered_map<std::string_view, ClassInfo*> mByName;
    std::unordered_map<const std::type_info*, ClassInfo*> mByType;
    std::unordered_map<const void*, ClassInfo*> mByTable;
    std::map<std::pair<const std::type_info*, const std::type_info*>, Descent> mDescents;
};

namespace Detail {

template <class... Args>
void AddEventMethods(ClassBuilder<Support::Event<Args...>> builder) {
    using Event = Support::Event<Args...>;
    builder
        .Method("AddListener",
                [](Event& event, const Function& listener) {
                    event.Add(listener.AsCallback<void(Args...)>(), listener.Identity());
                })
        .Method("RemoveListener",
                [](Event& event, const Function& listener) {
                    if (listener)
                        event.RemoveTagged(listener.Identity());
                })
        .Method("RemoveAllListeners", &Event::Clear)
        .Method("Invoke", &Event::Invoke);
}

// Declares the plain event class behind E, once, and makes it E's base.
template <class E, class... Args>
void DeclareEvent(Registry& registry, Support::Event<Args...>*) {
    using Event = Support::Event<Args...>;
    ClassInfo& plain = registry.InfoOf(typeid(Event));
    if (plain.members.empty()) {
        plain.name = Convert<Event>::Name(registry);
        AddEventMethods(ClassBuilder<Event>(plain));
    }
    if constexpr (!std::is_same_v<E, Event>)
        ClassBuilder<E>(registry.InfoOf(typeid(E))).template Base<Event>();
}

template <class E>
void DeclareEvent(lua_State* lua) {
    DeclareEvent<E>(Registry::Of(lua), static_cast<E*>(nullptr));
}

}  // namespace Detail

template <class E>
ClassBuilder<E> Registry::Event(std::string_view name) {
    Detail::DeclareEvent<E>(*this, static_cast<E*>(nullptr));
    Class<E>(name).template Constructor<>();
    return Class<E>(name);  // a builder that has declared nothing yet
}

}  // namespace Binding
