#pragma once

#include <exception>

#include "support/event.h"

namespace Engine {

using UnhandledExceptionListener = std::function<void(const std::exception& error)>;

// Hears of an exception that is about to end the process, on the thread that threw it. Any thread.
Support::ListenerId AddUnhandledExceptionListener(UnhandledExceptionListener listener);
void RemoveUnhandledExceptionListener(Support::ListenerId id);

}  // namespace Engine
