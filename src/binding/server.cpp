/*
 * Builds a VM, gives it the built-in classes and then the caller's, and closes it again.
 */
#include "binding/server.h"

#include "binding/dispatch.h"
#include "binding/engine/engine_bindings.h"
#include "binding/state.h"

namespace Binding {

void Server::Start(std::span<const BindAction> actions, const std::function<void(int)>& progress) {
    Dispose();
    const std::shared_ptr<State> state = State::Open();
    mState = state;
    Detail::BindByteArray(state->GetRegistry());
    BindEngine(state->GetRegistry());
    for (std::size_t done = 0; done < actions.size(); ++done) {
        // Three actions report 0, 33 and 66, one before each, then 100.
        if (progress)
            progress(static_cast<int>(done * 100 / actions.size()));
        actions[done](state->GetRegistry());
    }
    if (progress)
        progress(100);
}

void Server::Dispose() {
    // Empties mState first, while the local pointer keeps the State alive through Close.
    if (const std::shared_ptr<State> state = std::move(mState))
        state->Close();
}

}  // namespace Binding
