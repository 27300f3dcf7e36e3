#pragma once

#include <string_view>

#include "support/json.h"

namespace Game::GameJsonUtils {

inline constexpr int kMaxDepth = 6;

// Reads a record with its own reader, `from_json`. Throws when the text is no JSON, nests deeper than a
// record can or has a shape that the reader refuses.
template <class Record>
Record ParseObject(std::string_view content) {
    return Support::ParseJson(content, kMaxDepth).get<Record>();
}

}  // namespace Game::GameJsonUtils
