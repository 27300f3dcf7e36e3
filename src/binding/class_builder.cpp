/*
 * Turns the calls of a ClassBuilder into Member records and enters these in the Lua tables of the
 * class. A declaration wraps its callable in an Overload, finds or creates the member through
 * Declare and makes it visible through Publish. Declare also remembers the member in mLast, which
 * SetDefaults, AllowNil, Hide and Describe then change, so those calls have to follow the
 * declaration they are meant for.
 */
#include <algorithm>

#include "binding/dispatch.h"
#include "binding/registry.h"
#include "binding/state.h"

namespace Binding::Detail {
namespace {

int InvokeRaw(lua_State* lua, const void* callable, int) {
    return (*static_cast<const lua_CFunction*>(callable))(lua);
}

// Its address also serves as a mark: MakeOverload recognises a raw function by comparing with it.
// The callable is a heap copy of the function pointer, hence the matching delete.
constexpr Signature kRawSignature{InvokeRaw,
                                  [](void* callable) { delete static_cast<lua_CFunction*>(callable); }};

// Bit n of refusedNil stands for parameter n, counting the object of an instance member as
// parameter 0. If parameters 0 and 2 refuse nil, the mask is 1 + 4 = 5.
Overload MakeOverload(Callable callable, bool isStatic) {
    Overload overload{callable.signature, {callable.object, callable.signature->destroy}};
    const auto parameters = callable.signature->parameters;
    overload.isRaw = callable.signature == &kRawSignature;
    overload.hasSelf = !isStatic && !parameters.empty();
    for (std::size_t at = 0; at < parameters.size(); ++at) {
        if (parameters[at]->nil == NilRule::Refused)
            overload.refusedNil |= 1U << at;
    }
    return overload;
}

}  // namespace

void Declarer::AddBase(const std::type_info& base, void* (*up)(void*), void* (*down)(void*)) {
    if (std::ranges::any_of(mInfo->bases, [&](const auto& known) { return known.info->type == &base; }))
        return;
    ClassInfo& info = mInfo->state->GetRegistry().InfoOf(base);
    // The link down from the base exists only if a cast was given, which the builder does for
    // polymorphic bases.
    mInfo->bases.push_back({&info, up});
    if (down)
        info.derived.push_back({mInfo, down});
    // True only for the first base, so that __parent leads to the parent class and never to an
    // interface.
    if (mInfo->bases.size() == 1) {
        const Scope scope(mInfo->state);
        lua_rawgeti(scope.Lua(), LUA_REGISTRYINDEX, mInfo->memberTable);
        lua_rawgeti(scope.Lua(), LUA_REGISTRYINDEX, info.memberTable);
        lua_setfield(scope.Lua(), -2, "__parent");
    }
}

Member& Declarer::Declare(MemberKind kind, bool isStatic, std::string_view name) {
    auto& byName = isStatic ? mInfo->staticMembers : mInfo->instanceMembers;
    if (const auto found = byName.find(name); found != byName.end()) {
        mLast = found->second;
        // Only members with overloads may be declared again, and only as the same kind. Accessors
        // and enum values have none, so repeating one raises the error.
        if (mLast->kind != kind || mLast->overloads.empty())
            throw Support::StateError("{} is declared twice", mLast->FullName());
    } else {
        // The address of the new element is kept in byName and may be stored in Lua as light
        // userdata, so the container must not move its elements as it grows.
        mLast = &mInfo->members.emplace_back(Member{mInfo, std::string(name), kind, isStatic});
        byName.emplace(mLast->name, mLast);
    }
    return *mLast;
}

// Enters the last member in the table where scripts look for it. Other kinds are found by name when needed.
void Declarer::Publish(bool visible) const {
    const MemberKind kind = mLast->kind;
    const bool isFunction = kind == MemberKind::Method || kind == MemberKind::Operator;
    // Leaves out indexers, constructors, and static fields and properties.
    if (kind == MemberKind::Indexer || (mLast->isStatic && !isFunction && kind != MemberKind::EnumValue))
        return;

    const Scope scope(mInfo->state);
    lua_State* lua = scope.Lua();
    // Operators are declared static too, so their kind has to be tested before isStatic, or they
    // would land in the class table.
    lua_rawgeti(lua, LUA_REGISTRYINDEX,
                kind == MemberKind::Operator ? mInfo->metatable
                : mLast->isStatic            ? mInfo->classTable
                                             : mInfo->memberTable);
    Push(lua, mLast->name);
    // Storing nil removes an entry that an earlier call published.
    if (!visible)
        lua_pushnil(lua);
    else if (isFunction)
        PushMethod(lua, *mLast);
    else if (kind == MemberKind::EnumValue)
        lua_pushnumber(lua, mLast->number);
    else
        lua_pushlightuserdata(lua, mLast);
    lua_rawset(lua, -3);
}

void Declarer::AddFunction(MemberKind kind, bool isStatic, std::string_view name, Callable callable) {
    // Built before Declare, so that the callable already has an owner if Declare throws.
    Overload overload = MakeOverload(callable, isStatic);
    Declare(kind, isStatic, name).overloads.push_back(std::move(overload));
    // An overload added to a hidden member does not bring it back into view.
    Publish(!mLast->isHidden);
}

void Declarer::AddRaw(bool isStatic, std::string_view name, lua_CFunction function) {
    AddFunction(MemberKind::Method, isStatic, name, {&kRawSignature, new lua_CFunction(function)});
}

void Declarer::AddAccessors(MemberKind kind, bool isStatic, std::string_view name, Callable getter,
                            Callable setter) {
    const auto make = [&](Callable callable) {
        return callable.signature ? std::optional(MakeOverload(callable, isStatic)) : std::nullopt;
    };
    // A callable without a signature means there is no such accessor, as in a read-only property.
    auto get = make(getter);
    auto set = make(setter);
    Member& member = Declare(kind, isStatic, name);
    member.getter = std::move(get);
    member.setter = std::move(set);
    Publish(true);
}

void Declarer::AddEnumValue(std::string_view name, double number) {
    Declare(MemberKind::EnumValue, true, name).number = number;
    Publish(true);
}

void Declarer::SetDefaults(std::initializer_list<Value> defaults) {
    if (!mLast || mLast->overloads.empty() || mLast->overloads.back().Parameters().size() < defaults.size())
        throw Support::StateError("{}: there are no parameters for these defaults", mInfo->name);
    Overload& overload = mLast->overloads.back();
    // The defaults belong to the last parameters. With 4 parameters and 2 defaults the mask below
    // is (1 << 2) - 1 = 3, so only the first two can still refuse nil.
    overload.defaults = defaults;
    // A default fills every nil, or is nil itself.
    overload.refusedNil &= (1U << (overload.signature->parameters.size() - defaults.size())) - 1;
}

void Declarer::AllowNil() {
    if (!mLast || (mLast->overloads.empty() && !mLast->setter))
        throw Support::StateError("{}: there are no parameters that could take nil", mInfo->name);
    // For a property this concerns the value being assigned, so the setter is chosen. Bit 0 is
    // kept where there is an object, which must not become nil.
    Overload& overload = mLast->setter ? *mLast->setter : mLast->overloads.back();
    overload.refusedNil &= overload.hasSelf ? 1U : 0U;
}

void Declarer::Hide() {
    if (!mLast)
        throw Support::StateError("{}: there is no member to hide", mInfo->name);
    // The record itself stays in the class, and only the entry in the Lua table goes.
    mLast->isHidden = true;
    Publish(false);
}

void Declarer::Describe(std::string_view summary) {
    (mLast ? mLast->summary : mInfo->summary) = summary;
}

}  // namespace Binding::Detail
