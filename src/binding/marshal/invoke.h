/*
 * MakeCallable and MakeSetter take the parameters, result and Home from the type of a function,
 * method, lambda, member or variable, and Wrap puts a copy of it on the heap beside a pointer to a
 * Signature fixed at compile time. A call then goes through Invoke, which reads the arguments from
 * the Lua stack, runs Apply, pushes the result and after it the by-reference arguments, and
 * returns the number of values pushed. Invoke sees the callable as a void pointer, so the two
 * halves of a Callable must stay together.
 */
#pragma once

// Turns a C++ callable into a Signature. Code is made once for each type of callable, not for each member,
// and all that does not depend on types is in dispatch.cpp.

#include <functional>
#include <tuple>
#include <utility>

#include "binding/class_info.h"

namespace Binding::Detail {

// The registry takes `object` over.
struct Callable {
    const Signature* signature = nullptr;
    // Made with new in Wrap; the Destroy of the signature beside it knows the type to delete.
    void* object = nullptr;
};

// Gives an event class its script methods; defined in registry.h.
template <class E>
void DeclareEvent(lua_State* lua);

// True for int&, but not for int or const int&. A reference to a registered class is left out
// because the function then works on the object itself and nothing has to be handed back.
template <class A, class T = std::remove_cvref_t<A>>
constexpr bool kByReference = std::is_same_v<A, T&> && !Convert<T>::kIsClass;

template <class T>
Fit MatchByReference(lua_State* lua, int index) {
    return lua_isnoneornil(lua, index) ? Fit::Exact : Convert<T>::Match(lua, index);
}

template <class T, bool ByReference>
inline constexpr Parameter kParameter{&Convert<T>::Match, &Convert<T>::Name, Convert<T>::kNil, false};
template <class T>
inline constexpr Parameter kParameter<T, true>{&MatchByReference<T>, &Convert<T>::Name, NilRule::Optional,
                                               true};

// Holds one argument during the call.
template <std::size_t I, class A, bool = kByReference<A>>
struct Argument {
    using T = std::remove_cvref_t<A>;
    using Stored = decltype(Convert<T>::Read(nullptr, 0));
    using Passed = std::conditional_t<std::is_lvalue_reference_v<A>, Stored&, Stored&&>;

    // The gap moves every argument but the first: with gap 1, arguments 0, 1 and 2 are read from
    // stack indexes 1, 3 and 4.
    Argument(lua_State* lua, int gap) : value(Convert<T>::Read(lua, I == 0 ? 1 : I + 1 + gap)) {}

    // Where Read returns a reference, as for a registered class, this refers to the instance
    // itself; otherwise the value sits here until the call is over.
    Stored value;
};

template <std::size_t I, class T>
struct Argument<I, T&, true> {
    using Passed = T&;

    // The function writes into this copy, which starts as T() when the script passes nil or
    // nothing.
    Argument(lua_State* lua, int) : value(lua_isnoneornil(lua, I + 1) ? T() : Convert<T>::Read(lua, I + 1)) {}

    T value;
};

// A tuple or pair is several results.
template <class T>
struct Results {
    static constexpr int kCount = 1;
    static constexpr auto kName = &Convert<T>::Name;
    static constexpr InPlaceRule kInPlace = Convert<T>::kInPlace;
};
template <>
struct Results<void> {
    static constexpr int kCount = 0;
    static constexpr std::nullptr_t kName = nullptr;
    static constexpr InPlaceRule kInPlace = InPlaceRule::None;
};
template <class... T>
struct Results<std::tuple<T...>> {
    static constexpr int kCount = sizeof...(T);
    static constexpr auto kName = &NameList<T...>;
    static constexpr InPlaceRule kInPlace = InPlaceRule::None;
};
template <class A, class B>
struct Results<std::pair<A, B>> : Results<std::tuple<A, B>> {};

template <class T>
constexpr bool kIsEvent = requires(T& event) {
    typename T::Listener;
    event.RemoveTagged(nullptr);
};

// Where a result that is a reference lies, as far as is known.
enum class Home { Unknown, Self, Static };

template <class R, Home Where>
void PushResult(lua_State* lua, R&& result) {
    using T = std::remove_cvref_t<R>;
    constexpr bool kIsMutable = std::is_same_v<R, T&>;
    if constexpr (Results<T>::kCount > 1) {
        std::apply([lua](auto&... item) { (Push(lua, item), ...); }, result);
    } else if constexpr (!std::is_lvalue_reference_v<R> || !Convert<T>::kIsClass) {
        Convert<T>::Push(lua, static_cast<R&&>(result));
    } else if constexpr (Where != Home::Unknown &&
                         (kIsMutable || !std::is_copy_constructible_v<T>)&&!kIsEngineObject<T>) {
        if constexpr (kIsEvent<T>)
            DeclareEvent<T>(lua);
        // Index 1 is where Invoke found self, so the part shares that object's owner; 0 means that
        // there is none.
        PushPart(lua, typeid(T), const_cast<T*>(&result), Where == Home::Self ? 1 : 0);
    } else {
        // Here the reference is tied to no owner. Objects that share themselves are shared and
        // trivially copyable ones are copied, so a mutable reference to another class must not
        // compile.
        static_assert(!kIsMutable || kSharesItself<T> || std::is_trivially_copyable_v<T>,
                      "A script could outlive this reference: return a shared_ptr or a const reference.");
        Convert<T>::Push(lua, result);
    }
}

template <class F, Home Where, class R, class Indices, class... A>
struct Invoker;

template <class F, Home Where, class R, std::size_t... I, class... A>
struct Invoker<F, Where, R, std::index_sequence<I...>, A...> {
    struct Arguments : Argument<I, A>... {};

    static int Invoke(lua_State* lua, const void* callable, [[maybe_unused]] int gap) {
        // Braces make the reads run from left to right, so of several bad arguments the first one
        // throws.
        [[maybe_unused]] Arguments in{Argument<I, A>(lua, gap)...};
        const F& function = *static_cast<const F*>(callable);
        if constexpr (std::is_void_v<R>)
            Apply(function, static_cast<typename Argument<I, A>::Passed>(in.Argument<I, A>::value)...);
        else
            PushResult<R, Where>(
                lua,
                Apply(function, static_cast<typename Argument<I, A>::Passed>(in.Argument<I, A>::value)...));
        if constexpr ((kByReference<A> || ...))
            (PushBack<A>(lua, in.Argument<I, A>::value), ...);
        // For bool(int&, std::string&) this is 1 + 2 = 3, and for void(int) it is 0.
        return (Results<std::remove_cvref_t<R>>::kCount + ... + kByReference<A>);
    }

    template <class First, class... Rest>
        requires std::is_member_pointer_v<F>
    static R Apply(const F& member, First&& self, Rest&&... rest) {
        // MakeCallable wraps a data member with M& as R, so the result refers to the field inside
        // self and is no copy.
        if constexpr (std::is_member_object_pointer_v<F>)
            return self.*member;
        else
            return (self.*member)(static_cast<Rest&&>(rest)...);
    }
    template <class... All>
        requires(!std::is_member_pointer_v<F>)
    static R Apply(const F& function, All&&... all) {
        return function(static_cast<All&&>(all)...);
    }

    template <class Declared, class T>
    static void PushBack(lua_State* lua, T& value) {
        if constexpr (kByReference<Declared>)
            Push(lua, std::move(value));
    }

    static void Destroy(void* callable) { delete static_cast<F*>(callable); }

    // The closing null keeps the array from having length zero when there are no parameters; the
    // count in kSignature leaves it out.
    static constexpr const Parameter* kParameters[] = {
        &kParameter<std::remove_cvref_t<A>, kByReference<A>>..., nullptr};
    using Result = Results<std::remove_cvref_t<R>>;
    static constexpr Signature kSignature{
        &Invoke, &Destroy, {kParameters, sizeof...(A)}, Result::kName, Result::kInPlace};
};

// The caller spells out R and A, because a method's own type does not list the self that Invoke
// has to read.
template <Home Where, class R, class... A, class F>
Callable Wrap(F function) {
    return {&Invoker<F, Where, R, std::index_sequence_for<A...>, A...>::kSignature, new F(function)};
}

// An event that a function hands out by reference is taken to be a part of the function's object.
template <class Self, class R>
constexpr Home kHomeOf = !kIsEvent<std::remove_cvref_t<R>> ? Home::Unknown
                         : std::is_void_v<Self>            ? Home::Static
                                                           : Home::Self;

// Self is the class whose instance member this is, or void.
template <class Self, class R, class... A>
Callable MakeCallable(R (*function)(A...)) {
    return Wrap<kHomeOf<Self, R>, R, A...>(function);
}

template <class Self, class R, class C, class... A>
Callable MakeCallable(R (C::*method)(A...)) {
    // The first parameter is Self, not C, so that a method inherited from a base C is called on an
    // instance read as the derived class.
    return Wrap<kHomeOf<Self, R>, R, Self&, A...>(method);
}

template <class Self, class R, class C, class... A>
Callable MakeCallable(R (C::*method)(A...) const) {
    return Wrap<kHomeOf<Self, R>, R, Self&, A...>(method);
}

template <class Self, class F, class R, class... A>
Callable WrapLambda(const F& lambda, R (F::*)(A...) const) {
    // Lambdas without captures become plain function pointers, so those with the same signature
    // and Home share one Invoker. One with captures needs an Invoker for its own type.
    if constexpr (std::is_convertible_v<F, R (*)(A...)>)
        return Wrap<kHomeOf<Self, R>, R, A...>(static_cast<R (*)(A...)>(lambda));
    else
        return Wrap<kHomeOf<Self, R>, R, A...>(lambda);
}

template <class Self, class F>
    requires std::is_class_v<F>
Callable MakeCallable(const F& lambda) {
    // Taking this address needs a single operator() that is no template, and WrapLambda accepts a
    // const one, so generic and mutable lambdas do not compile.
    return WrapLambda<Self>(lambda, &F::operator());
}

// A data member or a variable serves as its own getter and setter.
template <class Self, class M, class C>
    requires std::is_object_v<M>
Callable MakeCallable(M C::*member) {
    return Wrap<Home::Self, M&, Self&>(member);
}

template <class Self, class M>
    requires std::is_object_v<M>
Callable MakeCallable(M* variable) {
    // The M& has to be spelled out: a deduced return type would drop the reference and return a
    // copy.
    return Wrap<Home::Static, M&>([variable]() -> M& { return *variable; });
}

template <class M>
struct Assigned {
    using Type = M;
};
// The setter of a std::atomic<int> takes an int, as an atomic can be neither copied nor moved.
template <class M>
struct Assigned<std::atomic<M>> : Assigned<M> {};

template <class Self, class M, class C>
Callable MakeSetter(M C::*member) {
    using T = typename Assigned<M>::Type;
    return Wrap<Home::Unknown, void, Self&, T>(
        [member](Self& self, T value) { self.*member = std::move(value); });
}

template <class M>
Callable MakeSetter(M* variable) {
    using T = typename Assigned<M>::Type;
    return Wrap<Home::Unknown, void, T>([variable](T value) { *variable = std::move(value); });
}

}  // namespace Binding::Detail
