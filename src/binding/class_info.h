#pragma once

// What the registry knows of a class and its members. Calls from scripts, the reflection gateway and the
// script reference all go by these records.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "binding/value.h"

namespace Binding {

struct Parameter {
    Fit (*match)(lua_State*, int index);
    std::string (*typeName)(const Registry&);  // "int", "string", "Engine.Transform", "float[]", "int?"
    NilRule nil;
    bool byReference;  // its value after the call follows the results
};

// Shared by all callables of one C++ type.
struct Signature {
    // The first argument is at stack index 1, and the others follow from 2 + gap.
    int (*invoke)(lua_State*, const void* callable, int gap);
    void (*destroy)(void* callable);
    std::span<const Parameter* const> parameters;  // an instance member's object comes first
    std::string (*resultName)(const Registry&);    // null when it returns nothing
    InPlaceRule resultInPlace = InPlaceRule::None;
};

struct Overload {
    // Without the object of an instance member.
    std::span<const Parameter* const> Parameters() const { return signature->parameters.subspan(hasSelf); }
    bool ReturnsValue() const { return signature->resultName != nullptr; }

    const Signature* signature = nullptr;
    std::shared_ptr<void> callable;
    std::vector<Value> defaults;   // of the last parameters
    std::uint32_t refusedNil = 0;  // a bit for each of the signature's parameters
    bool hasSelf = false;
    bool isRaw = false;  // hand-written: its parameters are not known
};

enum class MemberKind { Constructor, Method, Field, Property, Indexer, Operator, EnumValue };

struct Member {
    // These work as they would for a script, and throw ScriptError. A static member ignores the target.
    Value Get(const Value& target) const;
    void Set(const Value& target, const Value& value) const;
    Value Invoke(const Overload& overload, const Value& target, std::span<const Value> arguments) const;

    std::string FullName() const;

    const ClassInfo* owner = nullptr;
    std::string name;
    MemberKind kind = MemberKind::Method;
    bool isStatic = false;
    bool isHidden = false;  // only the reflection gateway finds it
    std::vector<Overload> overloads;
    std::optional<Overload> getter;
    std::optional<Overload> setter;
    double number = 0;         // of an EnumValue
    std::string_view summary;  // for the script reference: a literal, never copied
};

enum class ClassKind {
    Opaque,  // has reached scripts or serves as a base, but was never declared
    Class,
    ValueType,
    Static,
    Enum,
};

class ClassInfo {
public:
    std::string_view ShortName() const;
    // The first base class, or null.
    const ClassInfo* Parent() const { return bases.empty() ? nullptr : bases.front().info; }
    // True for the class itself and all its bases.
    bool IsA(const ClassInfo& other) const;
    // Looks in the bases too.
    const Member* FindMember(std::string_view memberName, bool isStatic) const;

    struct Base {
        ClassInfo* info;
        void* (*up)(void*);
    };
    struct Derived {
        ClassInfo* info;
        void* (*down)(void*);  // gives null when the object is of another class
    };

    State* state = nullptr;
    std::string name;  // in full: "Game.Logic.SceneMgr"
    ClassKind kind = ClassKind::Opaque;
    const std::type_info* type = nullptr;          // null for a static class
    const Engine::TypeInfo* engineType = nullptr;  // of a class of engine objects
    std::size_t valueSize = 0;                     // of a value type
    std::string_view summary;                      // what it is for, in the script reference: a literal
    std::vector<Base> bases;
    std::vector<Derived> derived;
    std::deque<Member> members;  // its own, in the order of their declaration
    std::unordered_map<std::string_view, Member*> instanceMembers;
    std::unordered_map<std::string_view, Member*> staticMembers;

    // Keys of its tables in the Lua registry.
    int classTable = 0;
    int memberTable = 0;  // what getmetatable shows: methods, properties and the link "__parent"
    int metatable = 0;
    int instances = 0;  // weak: address -> userdata
};

}  // namespace Binding
