/*
 * Maps the C++ types and class tables of one VM to the ClassInfo entries that describe them to the
 * scripts. A type that is merely met gets an opaque entry from InfoOf; Declare later fills in that
 * same entry, so pointers to it stay good. The indexes by name, type and table point into
 * mClasses, a deque whose entries do not move as it grows. Resolve walks from a declared type to
 * the deepest matching class and remembers the result until the next Declare.
 */
#include "binding/registry.h"

#include <cstdlib>

#include <cxxabi.h>

#include "binding/dispatch.h"
#include "binding/state.h"
#include "support/text.h"

namespace Binding {
namespace {

std::string Demangle(const std::type_info& type) {
    // The demangler allocates with malloc, hence std::free. It gives null on failure, and the raw
    // name serves instead.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : type.name();
}

// Makes the tables that are missing on the way.
void PushTableAt(lua_State* lua, std::string_view name) {
    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    for (const std::string& word : Support::Split(name, ".")) {
        Push(lua, word);
        lua_rawget(lua, -2);
        // Whatever is here that is not a table, nil included, is replaced by a new one.
        if (!lua_istable(lua, -1)) {
            lua_pop(lua, 1);
            lua_newtable(lua);
            Push(lua, word);
            lua_pushvalue(lua, -2);
            lua_rawset(lua, -4);
        }
        // Drops the parent, so that one table is left on the stack after each word.
        lua_remove(lua, -2);
    }
}

// Goes down the declared classes as far as the object belongs to them.
Registry::Instance Descend(Registry::Instance instance, const std::type_info& concrete) {
    if (instance.info->type == &concrete)
        return instance;
    Registry::Instance best = instance;
    for (const ClassInfo::Derived& derived : instance.info->derived) {
        if (void* address = derived.down(instance.address)) {
            const Registry::Instance found = Descend({derived.info, address}, concrete);
            // A class replaces the best so far only if it lies below it, so between unrelated
            // branches the first match stays.
            if (found.info->IsA(*best.info))
                best = found;
        }
    }
    return best;
}

}  // namespace

Registry& Registry::Of(lua_State* lua) {
    return State::Of(lua).GetRegistry();
}

Registry& Registry::Of(const ClassInfo& info) {
    return info.state->GetRegistry();
}

Type Registry::Find(std::string_view name) const {
    const auto found = mByName.find(name);
    return found == mByName.end() ? nullptr : found->second;
}

Type Registry::Find(const std::type_info& type) const {
    const auto found = mByType.find(&type);
    // An opaque entry was met but not declared, so it counts as not found.
    return found == mByType.end() || found->second->kind == ClassKind::Opaque ? nullptr : found->second;
}

Type Registry::FindByTable(const void* table) const {
    const auto found = mByTable.find(table);
    return found == mByTable.end() ? nullptr : found->second;
}

Registry::Instance Registry::Resolve(const std::type_info& declared, const std::type_info& concrete,
                                     void* address) {
    ClassInfo& info = InfoOf(declared);
    if (&declared == &concrete)
        return {&info, address};
    // For one concrete class the way down always ends at the same class and offset.
    const auto key = std::pair(&declared, &concrete);
    auto known = mDescents.find(key);
    if (known == mDescents.end()) {
        const Instance found = Descend({&info, address}, concrete);
        // If the found class starts 16 bytes past the given address, 16 is kept and added to the
        // address of each later object of this pair.
        const std::ptrdiff_t offset = static_cast<char*>(found.address) - static_cast<char*>(address);
        known = mDescents.emplace(key, Descent{found.info, offset}).first;
    }
    return {known->second.info, static_cast<char*>(address) + known->second.offset};
}

ClassInfo& Registry::InfoOf(const std::type_info& type) {
    if (const auto found = mByType.find(&type); found != mByType.end())
        return *found->second;
    ClassInfo& info = Add(&type);
    info.name = Demangle(type);
    return info;
}

ClassInfo& Registry::Add(const std::type_info* type) {
    const Scope scope(&mState);
    if (!scope)
        throw Support::StateError("the script VM has been closed");
    ClassInfo& info = mClasses.emplace_back();
    info.state = &mState;
    info.type = type;
    Detail::CreateClassTables(scope.Lua(), info);
    if (type)
        mByType.emplace(type, &info);
    return info;
}

ClassInfo& Registry::Declare(ClassKind kind, std::string_view name, const std::type_info* type,
                             std::size_t valueSize) {
    // A class declared now may lie deeper than a remembered descent goes.
    mDescents.clear();
    if (const auto found = mByName.find(name); found != mByName.end()) {
        if (type && found->second->type != type)
            throw Support::StateError("{} is declared for two types", name);
        return *found->second;
    }
    ClassInfo& info = type ? InfoOf(*type) : Add(nullptr);
    // InfoOf may give an entry that was opaque until now. Another kind means that the type already
    // has a name.
    if (info.kind != ClassKind::Opaque)
        throw Support::StateError("{} is already declared as {}", name, info.name);
    info.name = name;
    info.kind = kind;
    info.valueSize = valueSize;
    // The key is a view of info.name, which lives as long as the entry, and not of the caller's
    // string.
    mByName.emplace(info.name, &info);
    mDeclared.push_back(&info);

    const Scope scope(&mState);
    lua_State* lua = scope.Lua();
    PushTableAt(lua, name);
    mByTable.emplace(lua_topointer(lua, -1), &info);
    Detail::AdoptClassTable(lua, info);
    if (kind == ClassKind::ValueType) {  // a copy owns nothing, and is collected sooner without a finaliser
        lua_rawgeti(lua, LUA_REGISTRYINDEX, info.metatable);
        lua_pushnil(lua);
        lua_setfield(lua, -2, "__gc");
    }
    return info;
}

}  // namespace Binding
