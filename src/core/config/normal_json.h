#pragma once

#include <string>

#include "binding/value.h"
#include "support/json_fwd.h"

namespace Game {

// A JSON text and the script table made from it. Main thread only.
struct NormalJson {
    // Leaves `table` empty unless the text is an object or an array; one that is no JSON gives a warning.
    explicit NormalJson(std::string text);

    // Without a state the table is made in the running VM. A failure gives a warning and no table.
    static Binding::Table Parse(const Support::Json& data, Binding::State* state = nullptr);

    std::string srcString;
    Binding::Table table;
};

}  // namespace Game
