#pragma once

#include <string_view>

#include "support/json.h"

namespace Game::GameJsonUtils {

inline constexpr int kMaxDepth = 6;

// Reads a record with its own reader, `ReadJson(content, record)`, declared beside the record's type. Throws
// FormatError when the text is no JSON, nests deeper than kMaxDepth or has a shape that the reader refuses.
template <class Record>
Record ParseObject(std::string_view content) {
    Record record{};
    ReadJson(content, record);
    return record;
}

}  // namespace Game::GameJsonUtils
