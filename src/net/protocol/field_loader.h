#pragma once

#include <functional>

#include "binding/fwd.h"
#include "net/protocol/protocol_field.h"

namespace Game {

// Reads a script table that maps command numbers to layouts, and hands each to `store`:
//
//     { [1001] = { {name = "id", type = "int32"}, {name = "bag", type = "array", fields = {...}} } }
//
// Throws at the first fault, after storing the failing command with the fields before the bad one.
void LoadFieldLists(const Binding::Table& commands, const std::function<void(double cmd, FieldList)>& store);

}  // namespace Game
