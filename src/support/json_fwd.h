#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Support {

using Json = nlohmann::ordered_json;  // objects keep their members in document order

}  // namespace Support
