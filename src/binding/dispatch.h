#pragma once

// The Lua functions through which scripts reach members: they choose the overload, fill in defaults and
// turn exceptions into script errors. For the binding layer's own use.

#include "binding/class_info.h"

namespace Binding::Detail {

void PushMethod(lua_State* lua, const Member& member);

// Makes the tables of a new class, with their metamethods.
void CreateClassTables(lua_State* lua, ClassInfo& info);
// Makes the table on top of the stack the class table, and pops it.
void AdoptClassTable(lua_State* lua, ClassInfo& info);

// Declares the class of native byte arrays.
void BindByteArray(Registry& registry);

}  // namespace Binding::Detail
