#pragma once

// Script values as native code holds them. Headers that only name them include binding/fwd.h.
//
// Whatever touches the VM is for the main thread, throws ScriptError when a script fails and ValueError
// when a value is not of the type asked for. After the VM has closed it does nothing and gives T().

#include <functional>
#include <variant>

#include "binding/error.h"
#include "binding/marshal/containers.h"
#include "binding/marshal/objects.h"
#include "binding/marshal/scalars.h"
#include "binding/reference.h"

namespace Binding {

namespace Detail {

State* CurrentState();

template <class R>
R ReadTop(const Scope& scope) {
    if constexpr (!std::is_void_v<R>)
        return Read<R>(scope.Lua(), -1);
}

// Calls what lies on the stack below `pushed` arguments.
template <class R, class... Args>
R Call(const Scope& scope, int pushed, const Args&... args) {
    (Push(scope.Lua(), args), ...);
    scope.Call(pushed + static_cast<int>(sizeof...(Args)), std::is_void_v<R> ? 0 : 1);
    return ReadTop<R>(scope);
}

}  // namespace Detail

// A script function. False when there is none, or its VM has closed.
class Function : public Reference {
public:
    using Reference::Reference;
    explicit Function(const Reference& function) : Reference(function) {}

    // Gives the first result.
    template <class R = Value, class... Args>
    R Call(const Args&... args) const {
        const Scope scope(*this, sizeof...(Args));
        return scope ? Detail::Call<R>(scope, 0, args...) : R();
    }
    // For a list of arguments that is only known at run time. Gives all results.
    std::vector<Value> Apply(std::span<const Value> arguments) const;

    // A callback that logs a failure of the script instead of throwing it. Empty when there is no function.
    template <class Signature>
    std::function<Signature> AsCallback() const;
};

// A script table. False when there is none, or its VM has closed. Get and Set respect metatables.
class Table : public Reference {
public:
    using Reference::Reference;
    explicit Table(const Reference& table) : Reference(table) {}

    template <class T = Value, class Key>
    T Get(const Key& key) const {
        const Scope scope(*this);
        if (!scope)
            return T();
        Binding::Push(scope.Lua(), key);
        scope.GetField();
        return Detail::ReadTop<T>(scope);
    }

    template <class Key, class T>
    void Set(const Key& key, const T& value) const {
        if (const Scope scope(*this); scope) {
            Binding::Push(scope.Lua(), key);
            Binding::Push(scope.Lua(), value);
            scope.SetField();
        }
    }

    int Length() const;  // as the operator # gives it
    // A snapshot of the keys and values, in the order of `next`.
    std::vector<std::pair<Value, Value>> Entries() const;
};

// Any script value. Nil, booleans, numbers and texts need no VM.
class Value {
public:
    enum class Kind { Nil, Boolean, Number, Text, Table, Function, Object, Thread };

    Value() = default;
    Value(std::nullptr_t) {}
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    Value(T value) {
        if constexpr (std::is_same_v<T, bool>)
            mData = value;
        else
            mData = static_cast<double>(value);
    }
    Value(const char* text) : mData(std::string(text)) {}
    Value(std::string_view text) : mData(std::string(text)) {}
    Value(std::string text) : mData(std::move(text)) {}
    Value(const Reference& reference);

    // Anything else that can cross (an object, a list, bytes), in the running VM. Nil without one.
    template <class T>
    static Value Of(const T& native) {
        const Scope scope(Detail::CurrentState());
        if (!scope)
            return {};
        Binding::Push(scope.Lua(), native);
        return Detail::ReadTop<Value>(scope);
    }

    Kind GetKind() const;
    bool IsNil() const { return mData.index() == 0; }
    bool IsTrue() const;  // as a script's `if` sees it: neither nil nor false
    bool operator==(const Value& other) const = default;

    // Each gives none, or an empty reference, for a value of another kind.
    std::optional<bool> AsBool() const;
    std::optional<double> AsNumber() const;
    std::optional<std::string> AsText() const;
    Table AsTable() const;
    Function AsFunction() const;

    // Converts as a parameter of type T would, in the running VM.
    template <class T>
    T To() const {
        const Scope scope(Detail::CurrentState());
        if (!scope)
            return T();
        Push(scope.Lua());
        return Detail::ReadTop<T>(scope);
    }

    // The most derived declared class of a native object; null for other values.
    Type ClassOf() const;
    // The full name of that class, or else Lua's name of the kind: "number", "function".
    std::string TypeName() const;
    // As the scripts' tostring gives it.
    std::string ToText() const;

    void Push(lua_State* lua) const;

private:
    std::variant<std::monostate, bool, double, std::string, Reference> mData;
};

template <>
struct Convert<Value> : ConvertBase {
    static constexpr NilRule kNil = NilRule::Optional;

    static Fit Match(lua_State*, int) { return Fit::Loose; }
    static Value Read(lua_State* lua, int index);
    static void Push(lua_State* lua, const Value& value) { value.Push(lua); }
    static std::string Name(const Registry&) { return "object"; }
};

namespace Detail {

// False for nil; throws for any other value that is not of that type.
bool IsGiven(lua_State* lua, int index, int type);

template <class T, int LuaType>
struct ConvertReference : ConvertBase {
    static constexpr NilRule kNil = NilRule::Optional;

    static Fit Match(lua_State* lua, int index) { return MatchTypeOrNil(lua, index, LuaType); }
    static T Read(lua_State* lua, int index) { return IsGiven(lua, index, LuaType) ? T(lua, index) : T(); }
    static void Push(lua_State* lua, const T& reference) { reference.Push(lua); }
    static std::string Name(const Registry&) { return LuaType == LUA_TTABLE ? "table" : "function"; }
};

template <class... T>
std::string NameList([[maybe_unused]] const Registry& registry) {
    std::string names;
    ((names += names.empty() ? "" : ", ", names += Convert<std::remove_cvref_t<T>>::Name(registry)), ...);
    return names;
}

void LogFailure(const std::exception& error);
void PushNativeFunction(lua_State* lua, std::function<int(lua_State*)> function);

template <class Signature>
struct ScriptCallback;

template <class R, class... Args>
struct ScriptCallback<R(Args...)> {
    R operator()(Args... args) const {
        try {
            return function.Call<R>(args...);
        } catch (const std::exception& error) {
            LogFailure(error);
            return R();
        }
    }

    Function function;
};

}  // namespace Detail

template <>
struct Convert<Table> : Detail::ConvertReference<Table, LUA_TTABLE> {};
template <>
struct Convert<Function> : Detail::ConvertReference<Function, LUA_TFUNCTION> {};

template <class R, class... Args>
struct Convert<std::function<R(Args...)>> : Convert<Function> {
    using Callback = std::function<R(Args...)>;

    static Callback Read(lua_State* lua, int index) {
        return Convert<Function>::Read(lua, index).template AsCallback<R(Args...)>();
    }
    static void Push(lua_State* lua, const Callback& callback) {
        if (!callback)
            lua_pushnil(lua);
        else if (const auto* script = callback.template target<Detail::ScriptCallback<R(Args...)>>())
            script->function.Push(lua);
        else
            PushNative(lua, callback, std::index_sequence_for<Args...>());
    }
    static std::string Name(const Registry& registry) {
        return "function(" + Detail::NameList<Args...>(registry) + ")";
    }

private:
    template <std::size_t... I>
    static void PushNative(lua_State* lua, const Callback& callback, std::index_sequence<I...>) {
        Detail::PushNativeFunction(lua, [callback]([[maybe_unused]] lua_State* caller) {
            if constexpr (std::is_void_v<R>)
                callback(Binding::Read<std::remove_cvref_t<Args>>(caller, I + 1)...);
            else
                Binding::Push(caller, callback(Binding::Read<std::remove_cvref_t<Args>>(caller, I + 1)...));
            return std::is_void_v<R> ? 0 : 1;
        });
    }
};

template <class Signature>
std::function<Signature> Function::AsCallback() const {
    if (!Identity())
        return nullptr;
    return Detail::ScriptCallback<Signature>{*this};
}

}  // namespace Binding
