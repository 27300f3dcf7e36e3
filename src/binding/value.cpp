/*
 * Moves values between native code and the Lua VM. A Value holds nil, a boolean, a number or a
 * text natively and keeps tables, functions, threads and userdata as a Reference;
 * Convert<Value>::Read picks the alternative from the Lua type and Value::Push sends it back.
 * Apply, Length, Entries and ClassOf open a Scope, find the referenced thing on the stack and give
 * an empty result when the scope is false.
 */
#include "binding/value.h"

#include "binding/class_info.h"
#include "binding/state.h"
#include "engine/runtime/engine_log.h"

namespace Binding {

void Detail::LogFailure(const std::exception& error) {
    Engine::LogException(error);
}

std::vector<Value> Function::Apply(std::span<const Value> arguments) const {
    std::vector<Value> results;
    const Scope scope(*this, static_cast<int>(arguments.size()));
    if (!scope)
        return results;
    for (const Value& argument : arguments)
        argument.Push(scope.Lua());
    scope.Call(static_cast<int>(arguments.size()), LUA_MULTRET);
    // The call replaces the function and its arguments with the results, so they start at Base:
    // with the function in slot 1, three results fill slots 1 to 3, while no results leave the top
    // at 0 and the loop does not run.
    for (int index = scope.Base(); index <= lua_gettop(scope.Lua()); ++index)
        results.push_back(Read<Value>(scope.Lua(), index));
    return results;
}

int Table::Length() const {
    const Scope scope(*this);
    return scope ? static_cast<int>(lua_objlen(scope.Lua(), -1)) : 0;
}

std::vector<std::pair<Value, Value>> Table::Entries() const {
    std::vector<std::pair<Value, Value>> entries;
    if (const Scope scope(*this); scope) {
        lua_State* lua = scope.Lua();
        // lua_next takes the key from the top and pushes the next key and value, so popping one
        // slot leaves the key for the next turn. The key must not be converted in place, which
        // would confuse the traversal; Read goes by lua_type and so leaves a number key a number.
        for (lua_pushnil(lua); lua_next(lua, scope.Base()); lua_pop(lua, 1))
            entries.emplace_back(Read<Value>(lua, -2), Read<Value>(lua, -1));
    }
    return entries;
}

Value::Value(const Reference& reference) {
    // A reference to nothing stays nil, so IsNil holds for it and GetKind does not ask it for a
    // Lua type.
    if (reference.Identity())
        mData = reference;
}

Value::Kind Value::GetKind() const {
    const auto* reference = std::get_if<Reference>(&mData);
    // The first four kinds must stay in the order of the variant's alternatives: a double is
    // alternative 2 and Kind::Number is 2.
    if (!reference)
        return static_cast<Kind>(mData.index());
    switch (reference->LuaType()) {
    case LUA_TTABLE:
        return Kind::Table;
    case LUA_TFUNCTION:
        return Kind::Function;
    case LUA_TTHREAD:
        return Kind::Thread;
    default:
        return Kind::Object;
    }
}

bool Value::IsTrue() const {
    // The number 0 and an empty text hold no bool, so they count as true.
    return AsBool().value_or(!IsNil());
}

std::optional<bool> Value::AsBool() const {
    const auto* value = std::get_if<bool>(&mData);
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<double> Value::AsNumber() const {
    const auto* value = std::get_if<double>(&mData);
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<std::string> Value::AsText() const {
    const auto* value = std::get_if<std::string>(&mData);
    return value ? std::optional(*value) : std::nullopt;
}

Table Value::AsTable() const {
    return GetKind() == Kind::Table ? Table(std::get<Reference>(mData)) : Table();
}

Function Value::AsFunction() const {
    return GetKind() == Kind::Function ? Function(std::get<Reference>(mData)) : Function();
}

Type Value::ClassOf() const {
    if (GetKind() != Kind::Object)
        return nullptr;
    const Scope scope(std::get<Reference>(mData));
    const Detail::Box* box = scope ? Detail::ToBox(scope.Lua(), -1) : nullptr;
    return box ? box->info : nullptr;
}

std::string Value::TypeName() const {
    // Indexed by Kind, so the order must match that enum: Object is 6 and gives "userdata".
    static constexpr const char* kNames[] = {"nil",   "boolean",  "number",   "string",
                                             "table", "function", "userdata", "thread"};
    const Type type = ClassOf();
    return type ? type->name : kNames[static_cast<int>(GetKind())];
}

std::string Value::ToText() const {
    switch (GetKind()) {
    case Kind::Nil:
        return "nil";
    case Kind::Boolean:
        return IsTrue() ? "true" : "false";
    case Kind::Number:
        return fmt::format("{:.14g}", std::get<double>(mData));
    case Kind::Text:
        return std::get<std::string>(mData);
    default:
        // Goes through the scripts' own tostring, so a __tostring metamethod counts. If that
        // global is no function, Call gives nil and TypeName answers instead.
        const Function describe = std::get<Reference>(mData).GetState()->GetGlobal("tostring").AsFunction();
        return describe.Call(*this).AsText().value_or(TypeName());
    }
}

void Value::Push(lua_State* lua) const {
    if (const auto* number = std::get_if<double>(&mData))
        lua_pushnumber(lua, *number);
    else if (const auto* text = std::get_if<std::string>(&mData))
        Binding::Push(lua, *text);
    else if (const auto* reference = std::get_if<Reference>(&mData))
        reference->Push(lua);
    else if (const auto* flag = std::get_if<bool>(&mData))
        lua_pushboolean(lua, *flag);
    else
        lua_pushnil(lua);
}

Value Convert<Value>::Read(lua_State* lua, int index) {
    switch (lua_type(lua, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
        return {};
    case LUA_TBOOLEAN:
        // The comparison makes a bool; the bare int would be stored as the number 1.
        return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
        return lua_tonumber(lua, index);
    case LUA_TSTRING:
        return Detail::ReadText(lua, index);
    default:
        return Reference(lua, index);
    }
}

}  // namespace Binding
