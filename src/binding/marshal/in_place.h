#pragma once

// Maps and lists that scripts reach in place. A property declared with InPlace hands scripts a view of the
// native container itself, not a copy of it:
//
//   view[key]           the entry, or nil; one lookup
//   view[key] = value   writes the entry that native code then reads; nil takes it out
//   #view               the number of entries
//   for k, v in view() do ... end     walks the entries that are there when the walk reaches them
//
// Entries cross as copies, as every value does, so an entry that is itself a list is changed by assigning
// it again. Where a copy is wanted (a parameter that takes a map or list, or assigning the whole property),
// a view gives one. The view keeps alive what its getter handed it.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "binding/marshal/invoke.h"

namespace Binding {

// How a view reads and writes one kind of container. Specialise it for a container of your own: Key and
// Entry, and Get, Count, Keys and, unless scripts only read it, Set.
template <class C>
struct InPlaceAccess;

template <class M>
    requires requires { typename M::mapped_type; }
struct InPlaceAccess<M> {
    using Key = typename M::key_type;
    using Entry = typename M::mapped_type;

    static std::optional<Entry> Get(const M& map, const Key& key) {
        const auto found = map.find(key);
        return found == map.end() ? std::nullopt : std::optional<Entry>(found->second);
    }
    static void Set(M& map, Key key, std::optional<Entry> entry) {
        if (entry)
            map.insert_or_assign(std::move(key), std::move(*entry));
        else
            map.erase(key);
    }
    static std::size_t Count(const M& map) { return map.size(); }
    static std::vector<Key> Keys(const M& map) {
        std::vector<Key> keys;
        keys.reserve(map.size());
        for (const auto& entry : map)
            keys.push_back(entry.first);
        return keys;
    }
};

namespace Detail {
// Raises for a write that would leave a hole in a list view, or a key that is no index.
[[noreturn]] void ThrowOutsideList(double index, std::size_t size, bool removing);
}  // namespace Detail

// A list is indexed from 1, and as with a Lua table a number that is no index there reads nil. A key that
// is no number raises an error, as a key that a map's key type does not take does, so that a mistaken
// field such as list.count is not read as a missing entry. Writing just after its end adds an entry, and
// nil takes out only the last one, so that the list never has a hole.
template <class T>
struct InPlaceAccess<std::vector<T>> {
    using Key = double;
    using Entry = T;
    static constexpr bool kIsList = true;

    static std::optional<Entry> Get(const std::vector<T>& list, Key index) {
        return IsIndex(index, list.size()) ? std::optional<Entry>(list[Offset(index)]) : std::nullopt;
    }
    static void Set(std::vector<T>& list, Key index, std::optional<Entry> entry) {
        const std::size_t size = list.size();
        if (!entry && size != 0 && index == static_cast<double>(size))
            list.pop_back();
        else if (entry && IsIndex(index, size))
            list[Offset(index)] = std::move(*entry);
        else if (entry && index == static_cast<double>(size + 1))
            list.push_back(std::move(*entry));
        else
            Detail::ThrowOutsideList(index, size, !entry);
    }
    static std::size_t Count(const std::vector<T>& list) { return list.size(); }
    static std::vector<Key> Keys(const std::vector<T>& list) {
        std::vector<Key> keys(list.size());
        std::generate(keys.begin(), keys.end(), [at = 0.0]() mutable { return ++at; });
        return keys;
    }

private:
    static bool IsIndex(double index, std::size_t size) {
        return index >= 1 && index <= static_cast<double>(size) &&
               index == static_cast<double>(Offset(index) + 1);
    }
    static std::size_t Offset(double index) { return static_cast<std::size_t>(index) - 1; }
};

namespace Detail {

// What a view does with the container it reaches, whatever its type.
struct InPlaceOps {
    void (*get)(lua_State*, const void* target, int key);  // pushes the entry of the key there, or nil
    void (*set)(lua_State*, void* target);  // the key at 2, the entry at 3; null when read-only
    std::size_t (*count)(const void* target);
    void (*pushKeys)(lua_State*, const void* target);  // a list of them
    std::string (*name)(const Registry&);
};

void PushInPlace(lua_State* lua, const InPlaceOps& ops, void* target, std::shared_ptr<const void> keep);

template <class C>
concept Writable = requires(C& container, typename InPlaceAccess<C>::Key key,
                            std::optional<typename InPlaceAccess<C>::Entry> entry) {
    InPlaceAccess<C>::Set(container, key, entry);
};

template <class C>
struct InPlaceOpsOf {
    using Access = InPlaceAccess<std::remove_const_t<C>>;
    using Key = typename Access::Key;
    using Entry = typename Access::Entry;

    static void Get(lua_State* lua, const void* target, int key) {
        if (lua_isnil(lua, key)) {
            lua_pushnil(lua);
            return;
        }
        if (const auto entry = Access::Get(*static_cast<const C*>(target), Convert<Key>::Read(lua, key)))
            Convert<Entry>::Push(lua, *entry);
        else
            lua_pushnil(lua);
    }
    static void Set(lua_State* lua, void* target) {
        std::optional<Entry> entry;
        if (!lua_isnil(lua, 3))
            entry = Convert<Entry>::Read(lua, 3);
        Access::Set(*static_cast<C*>(target), Convert<Key>::Read(lua, 2), std::move(entry));
    }
    static std::size_t Count(const void* target) { return Access::Count(*static_cast<const C*>(target)); }
    static void PushKeys(lua_State* lua, const void* target) {
        Convert<std::vector<Key>>::Push(lua, Access::Keys(*static_cast<const C*>(target)));
    }
    static std::string Name(const Registry& registry) {
        if constexpr (requires { Access::kIsList; })
            return Convert<Entry>::Name(registry) + "[]";
        else
            return "map<" + Convert<Key>::Name(registry) + ", " + Convert<Entry>::Name(registry) + ">";
    }

    static constexpr auto SetOrNull() {
        if constexpr (!std::is_const_v<C> && Writable<std::remove_const_t<C>>)
            return &Set;
        else
            return static_cast<void (*)(lua_State*, void*)>(nullptr);
    }
    static constexpr InPlaceOps kOps{&Get, SetOrNull(), &Count, &PushKeys, &Name};
};

}  // namespace Detail

// What a getter hands a view: the container, and what keeps it alive (nothing for a static one). A
// const container gives a view that scripts only read.
template <class C>
struct InPlaceRef {
    C* target = nullptr;
    std::shared_ptr<const void> keep;
};

template <class C>
struct Convert<InPlaceRef<C>> : ConvertBase {
    static constexpr InPlaceRule kInPlace =
        Detail::InPlaceOpsOf<C>::kOps.set ? InPlaceRule::Writable : InPlaceRule::ReadOnly;
    static void Push(lua_State* lua, const InPlaceRef<C>& view) {
        Detail::PushInPlace(lua, Detail::InPlaceOpsOf<C>::kOps,
                            const_cast<std::remove_const_t<C>*>(view.target), view.keep);
    }
    static std::string Name(const Registry& registry) { return Detail::InPlaceOpsOf<C>::Name(registry); }
};

// Declarations for the class builder: InPlace(&Class::sMap) for a static variable, InPlace(&Class::mList)
// for a data member of a class that scripts hold by shared_ptr, or InPlace(getter) for a getter that
// gives a shared_ptr to the container. The first two also serve as the setter that assigns a whole copy.
template <class M>
struct InPlaceVariable {
    M* variable;
};
template <class M, class C>
struct InPlaceMember {
    M C::*member;
};
template <class F>
struct InPlaceGetter {
    F getter;
};

template <class M>
InPlaceVariable<M> InPlace(M* variable) {
    return {variable};
}
template <class M, class C>
    requires std::is_object_v<M>
InPlaceMember<M, C> InPlace(M C::*member) {
    return {member};
}
template <class F>
    requires std::is_class_v<F>
InPlaceGetter<F> InPlace(F getter) {
    return {getter};
}

namespace Detail {

template <class Self, class M>
Callable MakeCallable(InPlaceVariable<M> in) {
    return Wrap<Home::Unknown, InPlaceRef<M>>([variable = in.variable] {
        return InPlaceRef<M>{variable, {}};
    });
}

template <class Self, class M, class C>
Callable MakeCallable(InPlaceMember<M, C> in) {
    return Wrap<Home::Unknown, InPlaceRef<M>, const std::shared_ptr<Self>&>(
        [member = in.member](const std::shared_ptr<Self>& self) {
            return InPlaceRef<M>{&((*self).*member), self};
        });
}

template <class F, class R, class... A>
Callable WrapInPlaceGetter(F getter, R (F::*)(A...) const) {
    using C = typename R::element_type;
    return Wrap<Home::Unknown, InPlaceRef<C>, A...>([getter](A... arguments) {
        R shared = getter(static_cast<A&&>(arguments)...);
        return InPlaceRef<C>{shared.get(), std::move(shared)};
    });
}

template <class Self, class F>
Callable MakeCallable(InPlaceGetter<F> in) {
    return WrapInPlaceGetter(in.getter, &F::operator());
}

template <class M>
Callable MakeSetter(InPlaceVariable<M> in) {
    return MakeSetter(in.variable);
}

template <class Self, class M, class C>
Callable MakeSetter(InPlaceMember<M, C> in) {
    return MakeSetter<Self>(in.member);
}

}  // namespace Detail

}  // namespace Binding
