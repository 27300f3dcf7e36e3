#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "binding/fwd.h"

namespace Game {

// The client's own classes that scripts can reach. The engine's are in binding/engine/.
class BindCustom {
public:
    struct Entry {
        std::string_view name;  // of the one class that `bind` declares; for tests
        Binding::BindAction bind;
    };

    // Both are in the order of registration. Entries is for tests.
    static std::span<const Entry> Entries();
    static std::vector<Binding::BindAction> GetBindList();
};

}  // namespace Game
