#pragma once

struct lua_State;

namespace Binding {

class ClassInfo;
class Function;
class Registry;
class Server;
class State;
class Table;
class Value;

// A script's type object: the table of a registered class. Null for nil; valid while the VM is open.
using Type = const ClassInfo*;

// Declares classes to a VM that is starting.
using BindAction = void (*)(Registry&);

}  // namespace Binding
