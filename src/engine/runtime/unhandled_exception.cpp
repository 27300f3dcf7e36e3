/*
 * Puts a terminate handler in front of the previous one, to tell listeners of the exception before
 * the process ends. The first added listener installs it, and it stays installed when listeners
 * are removed.
 */
#include "engine/runtime/unhandled_exception.h"

#include <mutex>

#include "engine/runtime/engine_log.h"

namespace Engine {
namespace {

// Recursive, because a listener runs with the lock held and may itself add or remove listeners.
std::recursive_mutex sLock;
Support::Event<const std::exception&> sListeners;

void OnTerminate();

std::terminate_handler PreviousHandler() {
    static const std::terminate_handler previous = std::set_terminate(OnTerminate);
    return previous;
}

void OnTerminate() {
    // A listener that ends the process in its turn must not come back here.
    std::set_terminate(PreviousHandler());
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& error) {
            const std::lock_guard lock(sLock);
            Guarded([&] { sListeners.Invoke(error); });
        }
    }
    PreviousHandler()();
}

}  // namespace

Support::ListenerId AddUnhandledExceptionListener(UnhandledExceptionListener listener) {
    // Called for its side effect: the first call initialises the static, which installs
    // OnTerminate.
    PreviousHandler();
    const std::lock_guard lock(sLock);
    return sListeners.Add(std::move(listener));
}

void RemoveUnhandledExceptionListener(Support::ListenerId id) {
    const std::lock_guard lock(sLock);
    sListeners.Remove(id);
}

}  // namespace Engine
