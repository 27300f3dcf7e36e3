#pragma once

// Lua is linked in its C++ build, so its errors unwind native frames.

#include <lua.hpp>
