#pragma once

#include <string>
#include <utility>

#include "support/error.h"

namespace Binding {

// A script failed to compile or to run. The message is the script's error text.
class ScriptError : public Support::Error {
public:
    ScriptError(const std::string& message, std::string traceback)
        : Error(message), mTraceback(std::move(traceback)) {}

    std::string Name() const override { return "LuaException"; }
    std::string StackTrace() const override { return mTraceback; }

private:
    std::string mTraceback;
};

// A script value is not what native code asked for.
class ValueError : public Support::ArgumentError {
public:
    ValueError(const std::string& message, int stackIndex) : ArgumentError(message), index(stackIndex) {}

    int index;  // where the value lay on the stack
};

}  // namespace Binding
