/*
 * Carries calls between Lua and the bound C++ members in both directions. A script's call enters
 * through a closure whose upvalues point at the Member or ClassInfo; the entry point finds the
 * member, brings the stack into the layout that Signature::invoke expects and hands over to Run,
 * which fills in defaults, refuses nils and turns exceptions into Lua errors. Native callers go
 * through CallFromNative, which pushes such a closure itself and so gets the same treatment. For
 * each class CreateClassTables has to run before AdoptClassTable, since the closures take the
 * member table as an upvalue.
 */
#include "binding/dispatch.h"

#include <algorithm>
#include <bit>

#include "binding/registry.h"
#include "binding/state.h"

namespace Binding {
namespace Detail {
namespace {

using NativeFunction = std::function<int(lua_State*)>;

template <class T>
T& Upvalue(lua_State* lua, int number = 1) {
    return *static_cast<T*>(lua_touserdata(lua, lua_upvalueindex(number)));
}

// Does not return. luaL_where puts the calling script's position in front of the message. The
// stack is cleared first, so message must not point into a value on it.
[[noreturn]] void Raise(lua_State* lua, const std::string& message) {
    lua_settop(lua, 0);
    luaL_where(lua, 1);
    Push(lua, message);
    lua_concat(lua, 2);
    lua_error(lua);
    __builtin_unreachable();
}

// A ValueError carries the stack index of the value that failed. An instance member has its object
// at index 1, so index 3 is argument #2 there but #3 for a static member, and index 1 is a bad
// self. Members without overloads, such as properties, get no argument number.
std::string DescribeFailure(const Member& member, const std::exception& error) {
    const auto* value = dynamic_cast<const ValueError*>(&error);
    if (!value)
        return error.what();
    const int number = value->index - (member.isStatic ? 0 : 1);
    if (value->index < 1 || member.overloads.empty())
        return fmt::format("{}: {}", member.FullName(), error.what());
    if (number == 0)
        return fmt::format("{}: bad self ({})", member.FullName(), error.what());
    return fmt::format("{}: bad argument #{} ({})", member.FullName(), number, error.what());
}

// The zero-based position of the first parameter with a default. With four parameters, the object
// included, and one default it is 3.
int FirstDefault(const Overload& overload) {
    return static_cast<int>(overload.signature->parameters.size() - overload.defaults.size());
}

// Brings the stack to the full parameter list. With four parameters, one default and two
// arguments, index 3 is padded with nil if that parameter is Optional, and the default then lands
// at index 4. Without the padding it would be taken for the third argument.
void PrepareArguments(lua_State* lua, const Overload& overload, int gap) {
    int index = FirstDefault(overload);
    for (int given = lua_gettop(lua); given < index && !overload.defaults.empty(); ++given) {
        if (overload.signature->parameters[given]->nil != NilRule::Optional)
            throw ValueError("value expected", given + 1);
        lua_pushnil(lua);
    }
    for (const Value& value : overload.defaults) {
        if (lua_isnoneornil(lua, ++index)) {
            const bool isGiven = !lua_isnone(lua, index);
            value.Push(lua);
            if (isGiven)
                lua_replace(lua, index);
        }
    }
    // Runs after the defaults, so a nil that a default has replaced is not refused. Each round
    // takes the lowest set bit and clears it. Bit 1 is the second parameter: stack index 2 without
    // a gap, 3 with a gap of 1.
    for (std::uint32_t rest = overload.refusedNil; rest != 0; rest &= rest - 1) {
        const int at = std::countr_zero(rest);
        index = at == 0 ? 1 : at + 1 + gap;
        if (lua_isnoneornil(lua, index))
            ThrowExpected(lua, index, overload.signature->parameters[at]->typeName(Registry::Of(lua)));
    }
}

// A C++ exception must not travel through Lua's frames, so a std::exception becomes a script error
// here. The VM is checked before the arguments are touched. Returns the number of results, as a
// lua_CFunction does.
[[gnu::always_inline]] inline int Run(lua_State* lua, const Member& member, const Overload& overload,
                                      int gap) {
    try {
        if (!member.owner->state->IsOpen())
            throw Support::StateError("the script VM has been closed");
        if (overload.refusedNil != 0 || !overload.defaults.empty())
            PrepareArguments(lua, overload, gap);
        return overload.signature->invoke(lua, overload.callable.get(), gap);
    } catch (const std::exception& error) {
        Raise(lua, DescribeFailure(member, error));
    }
}

// Lower is better; negative when the arguments do not suit. A form takes no more arguments than it has
// parameters, or a script's mistake would run the form that ignores them; a nil past the last counts as
// left out, as it does to a member with one form. Ignoring a nil is worse than converting an argument,
// and that is worse than leaving one out. A hand-written form, whose parameters are not known, takes
// anything at the cost of ignoring it all.
int CostOf(lua_State* lua, const Overload& overload) {
    const auto parameters = overload.signature->parameters;
    const int count = static_cast<int>(parameters.size());
    const int given = lua_gettop(lua);
    if (overload.isRaw)
        return 1024 * given;
    for (int index = count + 1; index <= given; ++index) {
        if (!lua_isnil(lua, index))
            return -1;
    }
    // What lies past the parameters is nil by now and costs 1024 each. A conversion costs 32 and
    // an argument left out 1, so a form that takes two arguments exactly and lacks an optional
    // third costs 1 and beats one that must convert an argument.
    int cost = 1024 * std::max(given - count, 0);
    for (int at = 0; at < count; ++at) {
        const int type = lua_type(lua, at + 1);
        const bool hasDefault = at >= FirstDefault(overload);
        if (type == LUA_TNONE) {
            if (!hasDefault && parameters[at]->nil != NilRule::Optional)
                return -1;
            cost += 1;
        } else if (type != LUA_TNIL || !hasDefault) {
            // A nil where there is a default does not get this far, since PrepareArguments will
            // replace it. Elsewhere it has to suit the parameter and must not be refused.
            const Fit fit = parameters[at]->match(lua, at + 1);
            if (fit == Fit::None || (type == LUA_TNIL && (overload.refusedNil >> at & 1) != 0))
                return -1;
            cost += fit == Fit::Loose ? 32 : 0;
        }
    }
    return cost;
}

const Overload& Choose(lua_State* lua, const Member& member) {
    const Overload* best = nullptr;
    int lowest = 0;
    for (const Overload& overload : member.overloads) {
        const int cost = CostOf(lua, overload);
        // The strict comparison lets the earlier form win a tie.
        if (cost >= 0 && (!best || cost < lowest)) {
            best = &overload;
            lowest = cost;
        }
    }
    if (best)
        return *best;
    std::string given;
    for (int index = 1; index <= lua_gettop(lua); ++index)
        given += (index > 1 ? ", " : "") + Read<Value>(lua, index).TypeName();
    Raise(lua, fmt::format("{}: no overload takes ({})", member.FullName(), given));
}

// A lone form runs without being weighed, so a wrong argument is reported by its number and not as
// "no overload takes".
[[gnu::always_inline]] inline int Dispatch(lua_State* lua, const Member& member) {
    return Run(lua, member, member.overloads.size() == 1 ? member.overloads.front() : Choose(lua, member), 0);
}

int CallMember(lua_State* lua) {
    return Dispatch(lua, Upvalue<Member>(lua));
}

int CallOverload(lua_State* lua) {
    return Run(lua, Upvalue<Member>(lua), Upvalue<Overload>(lua, 2), 0);
}

// A key that is neither string nor number is named by its type, such as 'table'. The text is
// formatted before Raise clears the stack, because lua_tostring points into Lua's memory.
[[noreturn]] void RaiseUnknown(lua_State* lua, const ClassInfo& info) {
    const char* key = lua_isstring(lua, 2) ? lua_tostring(lua, 2) : luaL_typename(lua, 2);
    Raise(lua, fmt::format("{} has no member '{}'", info.name, key));
}

[[noreturn]] void RaiseRefused(lua_State* lua, const Member& member, std::string_view what) {
    Raise(lua, fmt::format("{} is {}", member.FullName(), what));
}

[[gnu::always_inline]] inline int RunGetter(lua_State* lua, const Member& member) {
    if (!member.getter)
        RaiseRefused(lua, member, "write-only");
    return Run(lua, member, *member.getter, 0);
}

// The gap says where the new value is. Lua calls __newindex with object, key and value: for a
// named property a gap of 1 skips the key, while an indexer takes the key as an argument and needs
// 0. Results are dropped, as an assignment has none.
[[gnu::always_inline]] inline int RunSetter(lua_State* lua, const Member& member, int gap) {
    if (!member.setter)
        RaiseRefused(lua, member, "read-only");
    Run(lua, member, *member.setter, gap);
    return 0;
}

// Pushes the entry of the nearest base that has one for the key at index 2.
bool PushInherited(lua_State* lua, const ClassInfo& info) {
    // Depth first, so the first base's ancestors come before the second base. Success leaves two
    // values, the base's member table and the entry above it; a miss pops both, so a failed search
    // leaves the stack as it was.
    for (const ClassInfo::Base& base : info.bases) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, base.info->memberTable);
        lua_pushvalue(lua, 2);
        lua_rawget(lua, -2);
        if (!lua_isnil(lua, -1))
            return true;
        lua_pop(lua, 2);
        if (PushInherited(lua, *base.info))
            return true;
    }
    return false;
}

// The string "1" does not reach the indexer, because lua_type tells it from a number.
const Member& FindIndexer(lua_State* lua, const ClassInfo& info) {
    const Member* indexer = lua_type(lua, 2) == LUA_TNUMBER ? info.FindMember("[]", false) : nullptr;
    if (!indexer)
        RaiseUnknown(lua, info);
    return *indexer;
}

// Upvalues: the class and its member table, in which a property is a pointer to its Member.
int IndexInstance(lua_State* lua) {
    lua_pushvalue(lua, 2);
    lua_rawget(lua, lua_upvalueindex(2));
    int type = lua_type(lua, -1);
    if (type == LUA_TNIL) {
        if (!PushInherited(lua, Upvalue<ClassInfo>(lua)))
            return RunGetter(lua, FindIndexer(lua, Upvalue<ClassInfo>(lua)));
        type = lua_type(lua, -1);
    }
    return type == LUA_TLIGHTUSERDATA ? RunGetter(lua, *static_cast<Member*>(lua_touserdata(lua, -1))) : 1;
}

int AssignInstance(lua_State* lua) {
    lua_pushvalue(lua, 2);
    lua_rawget(lua, lua_upvalueindex(2));
    int type = lua_type(lua, -1);
    if (type == LUA_TNIL) {
        if (!PushInherited(lua, Upvalue<ClassInfo>(lua)))
            return RunSetter(lua, FindIndexer(lua, Upvalue<ClassInfo>(lua)), 0);
        type = lua_type(lua, -1);
    }
    if (type != LUA_TLIGHTUSERDATA)
        Raise(lua, fmt::format("a method of {} cannot be assigned", Upvalue<ClassInfo>(lua).name));
    return RunSetter(lua, *static_cast<Member*>(lua_touserdata(lua, -1)), 1);
}

// A hidden member counts as not found, yet it ends the search, so one of the same name in a base
// is not reached.
const Member* FindByKey(lua_State* lua, const ClassInfo& info, bool isStatic) {
    const Member* member =
        lua_type(lua, 2) == LUA_TSTRING ? info.FindMember(Read<std::string_view>(lua, 2), isStatic) : nullptr;
    return member && !member->isHidden ? member : nullptr;
}

// Reached for what the class table does not hold itself: properties, inherited and instance methods.
int IndexClass(lua_State* lua) {
    const auto& info = Upvalue<ClassInfo>(lua);
    const Member* member = FindByKey(lua, info, true);
    if (member && (member->getter || member->setter))
        return RunGetter(lua, *member);
    // Instance methods may be taken from the class and called with an object. An instance property
    // raises the error for an unknown member, as there is no object here to read it from.
    member = member ? member : FindByKey(lua, info, false);
    if (!member || member->kind != MemberKind::Method)
        RaiseUnknown(lua, info);
    PushMethod(lua, *member);
    return 1;
}

int AssignClass(lua_State* lua) {
    const auto& info = Upvalue<ClassInfo>(lua);
    const Member* member = FindByKey(lua, info, true);
    if (!member)
        RaiseUnknown(lua, info);
    // A static setter has no object and expects its value at index 1, so the value is moved over
    // the class table.
    lua_settop(lua, 3);
    lua_replace(lua, 1);
    return RunSetter(lua, *member, 0);
}

// Looks only at the class's own members, so a base's constructor is not inherited. __call passes
// the class table first; removing it puts the script's first argument at index 1.
int Construct(lua_State* lua) {
    const auto& info = Upvalue<ClassInfo>(lua);
    const auto found = info.staticMembers.find("()");
    if (found == info.staticMembers.end() || found->second->isHidden)
        Raise(lua, fmt::format("{} has no constructor", info.name));
    lua_remove(lua, 1);
    return Dispatch(lua, *found->second);
}

int DescribeInstance(lua_State* lua) {
    const Box* box = ToBox(lua, 1);
    if (!box)
        Push(lua, "null");
    else if (box->info->engineType)
        Push(lua,
             fmt::format("{} ({})", box->engineObject ? box->engineObject->Name() : "null", box->info->name));
    else
        Push(lua, box->info->name);
    return 1;
}

// Another finaliser may still reach the userdata afterwards, and then finds it foreign.
int Finalize(lua_State* lua) {
    if (Box* box = ToBox(lua, 1)) {
        box->magic = 0;
        box->engineObject = nullptr;
        box->owner = nullptr;
    }
    return 0;
}

int CallNativeFunction(lua_State* lua) {
    try {
        if (!State::Of(lua).IsOpen())
            throw Support::StateError("the script VM has been closed");
        return (*static_cast<NativeFunction*>(ReadObject(lua, lua_upvalueindex(1), typeid(NativeFunction))))(
            lua);
    } catch (const std::exception& error) {
        Raise(lua, error.what());
    }
}

// Sets a field of the table on top of the stack.
void SetClosure(lua_State* lua, const char* name, lua_CFunction function, ClassInfo& info) {
    lua_pushlightuserdata(lua, &info);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, info.memberTable);
    lua_pushcclosure(lua, function, 2);
    lua_setfield(lua, -2, name);
}

// Calls one overload as a script would.
Value CallFromNative(const Member& member, const Overload* overload, const Value& target,
                     std::span<const Value> arguments) {
    if (!overload)
        throw Support::StateError("{} cannot be used that way", member.FullName());
    const Scope scope(member.owner->state, static_cast<int>(arguments.size()));
    if (!scope)
        return {};
    lua_State* lua = scope.Lua();
    lua_pushlightuserdata(lua, const_cast<Member*>(&member));
    lua_pushlightuserdata(lua, const_cast<Overload*>(overload));
    lua_pushcclosure(lua, CallOverload, 2);
    if (!member.isStatic)
        target.Push(lua);
    for (const Value& argument : arguments)
        argument.Push(lua);
    return Call<Value>(scope, lua_gettop(lua) - scope.Base());
}

}  // namespace

// The closure holds a bare pointer, so the member has to stay in place while scripts can call it.
// ClassInfo::members is a std::deque, which does not move its elements when one is added at the
// end.
void PushMethod(lua_State* lua, const Member& member) {
    lua_pushlightuserdata(lua, const_cast<Member*>(&member));
    lua_pushcclosure(lua, CallMember, 1);
}

// The function is held by the closure's upvalue, so it lasts as long as the closure, and
// CallNativeFunction reads it back by the same typeid.
void PushNativeFunction(lua_State* lua, NativeFunction function) {
    PushShared(lua, typeid(NativeFunction), typeid(NativeFunction),
               std::make_shared<NativeFunction>(std::move(function)));
    lua_pushcclosure(lua, CallNativeFunction, 1);
}

void CreateClassTables(lua_State* lua, ClassInfo& info) {
    lua_newtable(lua);
    info.memberTable = luaL_ref(lua, LUA_REGISTRYINDEX);

    lua_newtable(lua);
    SetClosure(lua, "__index", IndexInstance, info);
    SetClosure(lua, "__newindex", AssignInstance, info);
    SetClosure(lua, "__tostring", DescribeInstance, info);
    SetClosure(lua, "__gc", Finalize, info);
    // Scripts get the member table in its place, and so cannot run the finaliser on an object in use.
    lua_rawgeti(lua, LUA_REGISTRYINDEX, info.memberTable);
    lua_setfield(lua, -2, "__metatable");
    info.metatable = luaL_ref(lua, LUA_REGISTRYINDEX);

    // Weak values let Lua collect a userdata that only this table still refers to.
    lua_newtable(lua);
    lua_newtable(lua);
    lua_pushliteral(lua, "v");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    info.instances = luaL_ref(lua, LUA_REGISTRYINDEX);
}

void AdoptClassTable(lua_State* lua, ClassInfo& info) {
    lua_newtable(lua);
    SetClosure(lua, "__index", IndexClass, info);
    SetClosure(lua, "__newindex", AssignClass, info);
    SetClosure(lua, "__call", Construct, info);
    // With false here, getmetatable gives scripts false and setmetatable raises an error, so the
    // handlers stay in place.
    lua_pushboolean(lua, false);
    lua_setfield(lua, -2, "__metatable");
    lua_setmetatable(lua, -2);
    info.classTable = luaL_ref(lua, LUA_REGISTRYINDEX);
}

}  // namespace Detail

Value Member::Get(const Value& target) const {
    if (kind == MemberKind::EnumValue)
        return number;
    return Detail::CallFromNative(*this, getter ? &*getter : nullptr, target, {});
}

void Member::Set(const Value& target, const Value& value) const {
    Detail::CallFromNative(*this, setter ? &*setter : nullptr, target, {&value, 1});
}

// The overload has to be one of this member's own: the member decides whether target is pushed,
// the overload which parameters follow.
Value Member::Invoke(const Overload& overload, const Value& target, std::span<const Value> arguments) const {
    return Detail::CallFromNative(*this, &overload, target, arguments);
}

// Puts the flag below the results: with two of them, lua_insert moves true to index -3 and three
// values are returned. On a std::exception the stack is emptied, and false and the message are
// returned.
int WithSuccessFlag(lua_State* lua, lua_CFunction body) {
    try {
        const int results = body(lua);
        lua_pushboolean(lua, true);
        lua_insert(lua, -results - 1);
        return results + 1;
    } catch (const std::exception& error) {
        lua_settop(lua, 0);
        lua_pushboolean(lua, false);
        lua_pushstring(lua, error.what());
        return 2;
    }
}

}  // namespace Binding
