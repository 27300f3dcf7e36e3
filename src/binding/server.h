#pragma once

#include <functional>
#include <memory>
#include <span>

#include "binding/fwd.h"

namespace Binding {

// Owns a Lua VM. The thread that starts it is the only one that may use it.
class Server {
public:
    Server() = default;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server() { Dispose(); }

    // Opens a VM with the standard libraries and the engine's classes, then runs the actions in order,
    // reporting percentages from 0 to 100. A VM that was running is closed first.
    void Start(std::span<const BindAction> actions, const std::function<void(int)>& progress = nullptr);

    // Null unless started.
    const std::shared_ptr<State>& MainState() const { return mState; }

    // Closes the VM. Safe from inside a script call: the rest of that script can reach nothing native.
    void Dispose();

private:
    std::shared_ptr<State> mState;
};

}  // namespace Binding
