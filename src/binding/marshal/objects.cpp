/*
 * Puts native objects on the Lua stack as boxes and gets them back as the class that a caller asks
 * for. Pushing an instance ends in a new box for a value type, and otherwise in the box that the
 * class's instances table already has for the address, if it still fits. Reading compares the
 * box's class and its bases with the wanted one, and takes a destroyed engine object as an error
 * or as null, depending on the reader. The conversions at the end map class tables to registry
 * entries and engine type records.
 */
#include <cstring>
#include <new>

#include "binding/registry.h"

namespace Binding {
namespace Detail {
namespace {

// The address as the wanted class, or null. It follows no pointer, so a destroyed object's will do.
void* CastUp(const ClassInfo& info, void* address, const std::type_info& wanted) {
    if (info.type == &wanted)
        return address;
    for (const ClassInfo::Base& base : info.bases) {
        // A base need not start where the derived object does, so the search goes on with the
        // address that base.up returns.
        if (void* found = CastUp(*base.info, base.up(address), wanted))
            return found;
    }
    return nullptr;
}

bool IsOfType(const ClassInfo& info, const std::type_info& wanted) {
    return info.type == &wanted || std::any_of(info.bases.begin(), info.bases.end(), [&](const auto& base) {
               return IsOfType(*base.info, wanted);
           });
}

Box& PushBox(lua_State* lua, const ClassInfo& info, void* address) {
    Box* box =
        new (lua_newuserdata(lua, sizeof(Box) + info.valueSize)) Box{Box::kMagic, info.type, &info, address};
    // The copy lies right behind the Box in the same userdata, so the new address stays valid as
    // long as the script value does.
    if (info.valueSize != 0)
        box->address = std::memcpy(static_cast<void*>(box + 1), address, info.valueSize);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, info.metatable);
    lua_setmetatable(lua, -2);
    return *box;
}

void PushInstance(lua_State* lua, Registry::Instance instance,
                  const Engine::Ref<Engine::Object>& engineObject, const std::shared_ptr<const void>& owner) {
    if (instance.info->valueSize != 0) {
        PushBox(lua, *instance.info, instance.address);
        return;
    }
    lua_checkstack(lua, 4);
    // The table belongs to one class, so an object and its first member can have the same address
    // and still get separate boxes.
    lua_rawgeti(lua, LUA_REGISTRYINDEX, instance.info->instances);
    lua_pushlightuserdata(lua, instance.address);
    lua_rawget(lua, -2);
    // A box keeps a shared object's address taken, but not that of a destroyed engine object.
    const Box* known = ToBox(lua, -1);
    if (!known || known->engineObject != engineObject) {
        lua_pop(lua, 1);
        Box& box = PushBox(lua, *instance.info, instance.address);
        box.engineObject = engineObject;
        box.owner = std::const_pointer_cast<void>(owner);
        lua_pushlightuserdata(lua, instance.address);
        lua_pushvalue(lua, -2);
        // The stack is now table, box, key, box. This takes the last two, and removing the table
        // then leaves the box on top.
        lua_rawset(lua, -4);
    }
    lua_remove(lua, -2);
}

[[noreturn]] void ThrowExpectedClass(lua_State* lua, int index, const std::type_info& type) {
    ThrowExpected(lua, index, ClassName(Registry::Of(lua), type));
}

}  // namespace

void* CastOrThrow(lua_State* lua, int index, const std::type_info& type) {
    const Box* box = ToBox(lua, index);
    // Tested before the cast, so a destroyed object is reported as such even if it is also of the
    // wrong class.
    if (box && box->engineObject.IsDestroyed())
        throw ValueError(fmt::format("the {} has been destroyed", box->info->name), index);
    void* address = box ? CastUp(*box->info, box->address, type) : nullptr;
    if (!address)
        ThrowExpectedClass(lua, index, type);
    return address;
}

void* ReadHandle(lua_State* lua, int index, const std::type_info& type) {
    const Box* box = ToBox(lua, index);
    // A destroyed object gives null if its class fits; one of another class goes on to CastOrThrow
    // and throws. So does a missing argument, for which lua_isnil is false.
    if (box ? box->engineObject.IsDestroyed() && IsOfType(*box->info, type) : lua_isnil(lua, index))
        return nullptr;
    return CastOrThrow(lua, index, type);
}

std::shared_ptr<void> ReadShared(lua_State* lua, int index, const std::type_info& type) {
    if (lua_isnoneornil(lua, index))
        return nullptr;
    void* address = ReadObject(lua, index, type);
    // ReadObject has thrown for anything but a box, so this cannot be null.
    const Box& box = *ToBox(lua, index);
    if (!box.owner)
        throw ValueError(fmt::format("this {} cannot be kept", box.info->name), index);
    // Counts as a share of the owner but points at the cast address, which may be that of a base
    // or a member.
    return {box.owner, address};
}

Fit MatchObject(lua_State* lua, int index, const std::type_info& type, bool takesNil) {
    const Box* box = ToBox(lua, index);
    if (!box)
        return takesNil && lua_isnil(lua, index) ? Fit::Loose : Fit::None;
    return box->type == &type ? Fit::Exact : IsOfType(*box->info, type) ? Fit::Loose : Fit::None;
}

void PushEngineObject(lua_State* lua, const Engine::Object* object) {
    if (!object || object->IsDestroyed()) {
        lua_pushnil(lua);
        return;
    }
    auto* target = const_cast<Engine::Object*>(object);
    PushInstance(lua, Registry::Of(lua).Resolve(typeid(Engine::Object), typeid(*object), target), target,
                 nullptr);
}

void PushShared(lua_State* lua, const std::type_info& declared, const std::type_info& concrete,
                const std::shared_ptr<const void>& object) {
    PushInstance(lua, Registry::Of(lua).Resolve(declared, concrete, const_cast<void*>(object.get())), nullptr,
                 object);
}

bool PushIfValueType(lua_State* lua, const std::type_info& type, const void* value) {
    const ClassInfo& info = Registry::Of(lua).InfoOf(type);
    if (info.valueSize == 0)
        return false;
    PushBox(lua, info, const_cast<void*>(value));
    return true;
}

void PushPart(lua_State* lua, const std::type_info& type, void* part, int wholeIndex) {
    ClassInfo& info = Registry::Of(lua).InfoOf(type);
    const Box* whole = wholeIndex != 0 ? ToBox(lua, wholeIndex) : nullptr;
    if (!whole) {
        // An empty shared_ptr with the part's address owns nothing but is not null, so ReadShared
        // accepts a static variable.
        PushInstance(lua, {&info, part}, nullptr, {std::shared_ptr<void>(), part});
        return;
    }
    // The whole lives inside its own userdata, which neither owner field can keep alive. A part
    // that is copied does not need that, but one that pointed into the whole would.
    if (whole->info->valueSize != 0 && info.valueSize == 0)
        throw Support::StateError("a member of the value type {} must be a value type", whole->info->name);
    PushInstance(lua, {&info, part}, whole->engineObject, whole->owner);
}

}  // namespace Detail

Fit Convert<Type>::Match(lua_State* lua, int index) {
    if (lua_isnoneornil(lua, index))
        return Fit::Loose;
    return Registry::Of(lua).FindByTable(lua_topointer(lua, index)) ? Fit::Exact : Fit::None;
}

Type Convert<Type>::Read(lua_State* lua, int index) {
    if (Match(lua, index) == Fit::None)
        ThrowExpected(lua, index, "class");
    return Registry::Of(lua).FindByTable(lua_topointer(lua, index));
}

void Convert<Type>::Push(lua_State* lua, Type type) {
    if (type)
        lua_rawgeti(lua, LUA_REGISTRYINDEX, type->classTable);
    else
        lua_pushnil(lua);
}

const Engine::TypeInfo* Convert<const Engine::TypeInfo*>::Read(lua_State* lua, int index) {
    return lua_isnoneornil(lua, index) ? nullptr : &Convert<Engine::TypeInfo>::Read(lua, index);
}

void Convert<const Engine::TypeInfo*>::Push(lua_State* lua, const Engine::TypeInfo* type) {
    Type found = nullptr;
    // Climbs to the nearest base that is registered. Null, or a chain without such a base, pushes
    // nil.
    for (; type && !found; type = type->Base)
        found = Registry::Of(lua).Find(type->Native);
    Convert<Type>::Push(lua, found);
}

const Engine::TypeInfo& Convert<Engine::TypeInfo>::Read(lua_State* lua, int index) {
    const Type type = Convert<Type>::Read(lua, index);
    // Match lets nil pass as Loose, so null has to be refused here, along with classes that have
    // no engine type.
    if (!type || !type->engineType)
        ThrowExpected(lua, index, "class of engine objects");
    return *type->engineType;
}

}  // namespace Binding
