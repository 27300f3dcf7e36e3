/*
 * Each Convert specialization handles one kind of value: Match rates what is on the Lua stack,
 * Read converts it or throws, and Push goes the other way. Numbers are read through ReadNumber,
 * and enumerations through the integer conversion of their underlying type. Texts and bytes are
 * read as views, which the owning types then copy. Specializations that inherit from another one
 * redefine just the methods that differ.
 */
#pragma once

// Booleans, numbers, enumerations, texts and bytes.

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <limits>

#include "binding/marshal/convert.h"
#include "support/bytes.h"

namespace Binding {

// A parameter that takes a native byte array and refuses a Lua string. Valid during the call.
struct ByteArray {
    Support::ByteView bytes;
};

namespace Detail {

Fit MatchInteger(lua_State* lua, int index);
Fit MatchText(lua_State* lua, int index);
Fit MatchBytes(lua_State* lua, int index);
std::string_view ReadText(lua_State* lua, int index);
Support::ByteView ReadBytes(lua_State* lua, int index);
void PushBytes(lua_State* lua, Support::Bytes bytes);
std::string IntegerName(bool isSigned, std::size_t size);
std::string ClassName(const Registry& registry, const std::type_info& type);
[[noreturn]] void ThrowOutOfRange(lua_State* lua, int index);

inline double ReadNumber(lua_State* lua, int index) {
    // On its own, lua_tonumber would turn the string "12" into 12 and a table into 0, so the type
    // is tested first.
    if (lua_type(lua, index) != LUA_TNUMBER)
        ThrowExpected(lua, index, "number");
    return lua_tonumber(lua, index);
}

}  // namespace Detail

// bool satisfies std::integral too, but a full specialization wins over the constrained one below,
// so true does not cross as the number 1.
template <>
struct Convert<bool> : ConvertBase {
    static Fit Match(lua_State* lua, int index) {
        return lua_isnone(lua, index) ? Fit::None : MatchTypeOrNil(lua, index, LUA_TBOOLEAN);
    }
    static bool Read(lua_State* lua, int index) {
        const int type = lua_type(lua, index);
        // Nil reads as false. A missing argument has the type LUA_TNONE and throws, in line with
        // Match.
        if (type != LUA_TBOOLEAN && type != LUA_TNIL)
            ThrowExpected(lua, index, "boolean");
        return lua_toboolean(lua, index) != 0;
    }
    static void Push(lua_State* lua, bool value) { lua_pushboolean(lua, value); }
    static std::string Name(const Registry&) { return "bool"; }
};

// A fraction is cut off; a number that does not fit is an error.
template <std::integral T>
struct Convert<T> : ConvertBase {
    static Fit Match(lua_State* lua, int index) { return Detail::MatchInteger(lua, index); }
    static T Read(lua_State* lua, int index) {
        // The bounds lie one outside the range because the fraction is cut off later. For an 8-bit
        // signed T they are -129 and 128: -128.9 becomes -128 and 127.9 becomes 127, while 128
        // throws.
        constexpr double kBelow = static_cast<double>(std::numeric_limits<T>::min()) - 1;
        constexpr double kAbove = static_cast<double>(std::numeric_limits<T>::max()) + 1;
        const double number = Detail::ReadNumber(lua, index);
        // The test is negated so that NaN, for which both comparisons are false, throws as well.
        if (!(number > kBelow && number < kAbove))
            Detail::ThrowOutOfRange(lua, index);
        return static_cast<T>(number);
    }
    static void Push(lua_State* lua, T value) { lua_pushnumber(lua, static_cast<double>(value)); }
    static std::string Name(const Registry&) { return Detail::IntegerName(std::is_signed_v<T>, sizeof(T)); }
};

template <std::floating_point T>
struct Convert<T> : ConvertBase {
    static Fit Match(lua_State* lua, int index) {
        // A string that looks like a number is no match, just as ReadNumber refuses it.
        return lua_type(lua, index) == LUA_TNUMBER ? Fit::Exact : Fit::None;
    }
    static T Read(lua_State* lua, int index) { return static_cast<T>(Detail::ReadNumber(lua, index)); }
    static void Push(lua_State* lua, T value) { lua_pushnumber(lua, value); }
    static std::string Name(const Registry&) { return sizeof(T) == sizeof(float) ? "float" : "double"; }
};

// Any number of the underlying type passes, named or not.
template <class T>
    requires std::is_enum_v<T>
struct Convert<T> : ConvertBase {
    using Number = std::underlying_type_t<T>;

    static Fit Match(lua_State* lua, int index) { return Detail::MatchInteger(lua, index); }
    // Going through the underlying type brings its range check along: over std::uint8_t, 200
    // passes and 256 throws.
    static T Read(lua_State* lua, int index) { return static_cast<T>(Convert<Number>::Read(lua, index)); }
    static void Push(lua_State* lua, T value) { Convert<Number>::Push(lua, static_cast<Number>(value)); }
    static std::string Name(const Registry& registry) { return Detail::ClassName(registry, typeid(T)); }
};

// A text also takes a number, and nil as the empty text.
template <>
struct Convert<std::string_view> : ConvertBase {
    static Fit Match(lua_State* lua, int index) { return Detail::MatchText(lua, index); }
    static std::string_view Read(lua_State* lua, int index) { return Detail::ReadText(lua, index); }
    static void Push(lua_State* lua, std::string_view text) {
        // An empty view may hold a null pointer, so a literal takes its place.
        lua_pushlstring(lua, text.empty() ? "" : text.data(), text.size());
    }
    static std::string Name(const Registry&) { return "string"; }
};

template <>
struct Convert<std::string> : Convert<std::string_view> {
    // The copy lets the text outlive the script value that the view refers to.
    static std::string Read(lua_State* lua, int index) { return std::string(Detail::ReadText(lua, index)); }
};

template <>
struct Convert<const char*> : Convert<std::string_view> {
    // The length is lost here, so a callee that looks for the end sees a text with an embedded
    // zero only up to that zero.
    static const char* Read(lua_State* lua, int index) { return Detail::ReadText(lua, index).data(); }
    // lua_pushstring turns null into nil, whereas a string_view must not be made from a null
    // pointer.
    static void Push(lua_State* lua, const char* text) { lua_pushstring(lua, text); }
};

template <>
struct Convert<std::filesystem::path> : Convert<std::string_view> {
    static std::filesystem::path Read(lua_State* lua, int index) { return Detail::ReadText(lua, index); }
    static void Push(lua_State* lua, const std::filesystem::path& path) { Binding::Push(lua, path.native()); }
};

// Bytes reach scripts as a native byte array. A parameter also takes a string, and nil as no bytes.
template <>
struct Convert<Support::ByteView> : ConvertBase {
    static Fit Match(lua_State* lua, int index) { return Detail::MatchBytes(lua, index); }
    static Support::ByteView Read(lua_State* lua, int index) { return Detail::ReadBytes(lua, index); }
    static void Push(lua_State* lua, Support::ByteView bytes) {
        // The bytes are copied, so the script's array does not depend on the memory behind the
        // view.
        Detail::PushBytes(lua, {bytes.begin(), bytes.end()});
    }
    static std::string Name(const Registry&) { return "ByteArray"; }
};

template <>
struct Convert<Support::Bytes> : Convert<Support::ByteView> {
    static Support::Bytes Read(lua_State* lua, int index) {
        const Support::ByteView bytes = Detail::ReadBytes(lua, index);
        return {bytes.begin(), bytes.end()};
    }
    // Taken by value and moved on, so a temporary result reaches PushBytes without a copy of its
    // content.
    static void Push(lua_State* lua, Support::Bytes bytes) { Detail::PushBytes(lua, std::move(bytes)); }
};

template <>
struct Convert<ByteArray> : Convert<Support::ByteView> {
    // Match and Read are replaced to be stricter than the base; Push and Name are inherited.
    static Fit Match(lua_State* lua, int index);
    static ByteArray Read(lua_State* lua, int index);
};

template <>
struct Convert<std::nullptr_t> : ConvertBase {
    // Lets a function return nullptr to give the script nil.
    static void Push(lua_State* lua, std::nullptr_t) { lua_pushnil(lua); }
};

}  // namespace Binding
