#pragma once

// The reflection gateway: a script reads or writes a native field or property, or calls a native method,
// all named by text. It reaches only what the binding registry declares, the members hidden from scripts
// included. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "binding/value.h"

namespace Game {

class ReflectionTools {
public:
    // The universal parameter type, which takes any value.
    static constexpr std::string_view kAnyType = "object";

    // The request, decoded from the script's table. A key of the wrong kind counts as absent.
    struct InvokeArgs {
        std::optional<std::string> dll;   // shown after the type's name; the registry has one assembly
        std::optional<std::string> type;  // the full name of a registered class
        bool isStatic = false;
        std::optional<std::string> field;
        std::optional<std::string> property;
        std::optional<std::string> method;  // "set" with a field or property writes it
        Binding::Value target;
        // Both or neither; a slot of an element that is no table stays empty. A type is a registered class's
        // full name, a name of the registry's plain types ("int", "string") or kAnyType.
        std::optional<std::vector<Binding::Value>> paramArr;
        std::optional<std::vector<std::optional<std::string>>> paramTypeArr;
        bool showLog = false;
        std::optional<std::string> newLine;
    };

    // {result = ..., logMsg = ...}, where logMsg is "" unless showLog; an empty table for an empty table.
    // Nil for no table, and for a failure on the way, which is logged.
    static Binding::Table InvokeMethod(const Binding::Table& tab);

    static InvokeArgs ParseArgs(const Binding::Table& tab);
};

}  // namespace Game
