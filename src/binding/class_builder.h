#pragma once

#include "binding/marshal/in_place.h"

namespace Binding {

namespace Detail {

// The part of a builder that is the same for all classes.
class Declarer {
public:
    explicit Declarer(ClassInfo& info) : mInfo(&info) {}

    void AddBase(const std::type_info& base, void* (*up)(void*), void* (*down)(void*));
    void AddFunction(MemberKind kind, bool isStatic, std::string_view name, Callable callable);
    void AddRaw(bool isStatic, std::string_view name, lua_CFunction function);
    void AddAccessors(MemberKind kind, bool isStatic, std::string_view name, Callable getter,
                      Callable setter);
    void AddEnumValue(std::string_view name, double number);
    void SetDefaults(std::initializer_list<Value> defaults);
    void AllowNil();
    void Hide();
    void Describe(std::string_view summary);

private:
    Member& Declare(MemberKind kind, bool isStatic, std::string_view name);
    void Publish(bool visible) const;

    ClassInfo* mInfo;
    Member* mLast = nullptr;
};

}  // namespace Detail

// Declares the members of one class; T is void for a static class. See docs/binding.md.
//
// Wherever a function is asked for, give a member function, a free function or a lambda. For an instance
// member the last two take the object first, as T&, const T&, shared_ptr<T> or Ref<T>. Declaring a method
// or constructor again adds an overload.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : mClass(info) {}

    // The first base is the parent; further ones are interfaces. A base may be registered later.
    template <class B>
    ClassBuilder& Base() {
        void* (*down)(void*) = nullptr;
        if constexpr (std::is_polymorphic_v<B>)
            down = [](void* object) -> void* { return dynamic_cast<T*>(static_cast<B*>(object)); };
        mClass.AddBase(
            typeid(B), [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); }, down);
        return *this;
    }

    template <class... Args>
    ClassBuilder& Constructor() {
        return Constructor(+[](Args... args) { return std::make_shared<T>(static_cast<Args&&>(args)...); });
    }
    template <class F>
    ClassBuilder& Constructor(F factory) {
        mClass.AddFunction(MemberKind::Constructor, true, "()", Detail::MakeCallable<void>(factory));
        return *this;
    }

    template <class F>
    ClassBuilder& Method(std::string_view name, F function) {
        mClass.AddFunction(MemberKind::Method, false, name, Detail::MakeCallable<T>(function));
        return *this;
    }
    template <class F>
    ClassBuilder& StaticMethod(std::string_view name, F function) {
        mClass.AddFunction(MemberKind::Method, true, name, Detail::MakeCallable<void>(function));
        return *this;
    }

    // Hand-written functions that work on the stack. An exception becomes a script error.
    ClassBuilder& RawMethod(std::string_view name, lua_CFunction function) {
        mClass.AddRaw(false, name, function);
        return *this;
    }
    ClassBuilder& StaticRawMethod(std::string_view name, lua_CFunction function) {
        mClass.AddRaw(true, name, function);
        return *this;
    }

    // Scripts see no difference between a field and a property; the reflection gateway does.
    template <class M, class C>
    ClassBuilder& Field(std::string_view name, M C::*member) {
        return Add(MemberKind::Field, false, name, Detail::MakeCallable<T>(member),
                   Detail::MakeSetter<T>(member));
    }
    template <class M, class C>
    ClassBuilder& Property(std::string_view name, M C::*member) {
        return Add(MemberKind::Property, false, name, Detail::MakeCallable<T>(member),
                   Detail::MakeSetter<T>(member));
    }
    template <class Get, class Set>
    ClassBuilder& Property(std::string_view name, Get getter, Set setter) {
        return Add(MemberKind::Property, false, name, Detail::MakeCallable<T>(getter),
                   Detail::MakeCallable<T>(setter));
    }
    // A data member or a getter. This is also how an event is offered.
    template <class Get>
    ClassBuilder& ReadOnly(std::string_view name, Get getter) {
        return Add(MemberKind::Property, false, name, Detail::MakeCallable<T>(getter), {});
    }
    template <class Set>
    ClassBuilder& WriteOnly(std::string_view name, Set setter) {
        return Add(MemberKind::Property, false, name, {}, Detail::MakeCallable<T>(setter));
    }

    // A map or list that scripts reach in place, and may also assign whole: see binding/marshal/in_place.h.
    // ReadOnly, StaticReadOnly and the getter of Property take an InPlace too.
    template <class M, class C>
    ClassBuilder& Property(std::string_view name, InPlaceMember<M, C> container) {
        return Add(MemberKind::Property, false, name, Detail::MakeCallable<T>(container),
                   Detail::MakeSetter<T>(container));
    }
    template <class M>
    ClassBuilder& StaticProperty(std::string_view name, InPlaceVariable<M> container) {
        return Add(MemberKind::Property, true, name, Detail::MakeCallable<void>(container),
                   Detail::MakeSetter(container));
    }

    template <class M>
    ClassBuilder& StaticField(std::string_view name, M* variable) {
        return Add(MemberKind::Field, true, name, Detail::MakeCallable<void>(variable),
                   Detail::MakeSetter(variable));
    }
    template <class M>
    ClassBuilder& StaticProperty(std::string_view name, M* variable) {
        return Add(MemberKind::Property, true, name, Detail::MakeCallable<void>(variable),
                   Detail::MakeSetter(variable));
    }
    template <class Get, class Set>
    ClassBuilder& StaticProperty(std::string_view name, Get getter, Set setter) {
        return Add(MemberKind::Property, true, name, Detail::MakeCallable<void>(getter),
                   Detail::MakeCallable<void>(setter));
    }
    template <class Get>
    ClassBuilder& StaticReadOnly(std::string_view name, Get getter) {
        return Add(MemberKind::Property, true, name, Detail::MakeCallable<void>(getter), {});
    }
    template <class V>
    ClassBuilder& Constant(std::string_view name, V value) {
        return Add(MemberKind::Field, true, name, Detail::MakeCallable<void>([value] { return value; }), {});
    }

    // object[number]: getter(object, index) and setter(object, index, value).
    template <class Get, class Set>
    ClassBuilder& Indexer(Get getter, Set setter) {
        return Add(MemberKind::Indexer, false, "[]", Detail::MakeCallable<T>(getter),
                   Detail::MakeCallable<T>(setter));
    }
    // object[number] that scripts can only read.
    template <class Get>
    ClassBuilder& Indexer(Get getter) {
        return Add(MemberKind::Indexer, false, "[]", Detail::MakeCallable<T>(getter), {});
    }
    // A metamethod ("__add", "__eq", "__len", "__tostring") as a function of its operands. Not inherited.
    template <class F>
    ClassBuilder& Operator(std::string_view name, F function) {
        mClass.AddFunction(MemberKind::Operator, true, name, Detail::MakeCallable<void>(function));
        return *this;
    }

    // Says in the script reference what the class is for when it comes before the first member, or else
    // what the member declared last does: its units, when it calls back, what it raises. Give a literal:
    // the text is kept, not copied. A member's overloads share one text.
    ClassBuilder& Doc(std::string_view summary) {
        mClass.Describe(summary);
        return *this;
    }

    // These three apply to what was declared last.

    // Values for its last parameters, taken when a script passes nil or nothing: numbers, booleans,
    // enumerators, texts and nullptr.
    template <class... V>
    ClassBuilder& Defaults(const V&... values) {
        mClass.SetDefaults({Value(values)...});
        return *this;
    }
    // Its shared_ptr and pointer parameters take nil as null. Without this, nil there is a script error.
    ClassBuilder& AllowNil() {
        mClass.AllowNil();
        return *this;
    }
    // The member is for the reflection gateway only.
    ClassBuilder& Hidden() {
        mClass.Hide();
        return *this;
    }

private:
    ClassBuilder& Add(MemberKind kind, bool isStatic, std::string_view name, Detail::Callable getter,
                      Detail::Callable setter) {
        mClass.AddAccessors(kind, isStatic, name, getter, setter);
        return *this;
    }

    Detail::Declarer mClass;
};

// Picks one of several C++ overloads: Select<int, bool>(&Utils::Find).
template <class... Args>
struct Selector {
    template <class R>
    constexpr auto operator()(R (*function)(Args...)) const {
        return function;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(Args...)) const {
        return method;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(Args...) const) const {
        return method;
    }
};
template <class... Args>
inline constexpr Selector<Args...> Select;

// The body of a hand-written function whose script form leads with a success flag: true and the results
// that `body` pushed and counted, or false and the text of its exception.
int WithSuccessFlag(lua_State* lua, lua_CFunction body);

}  // namespace Binding
