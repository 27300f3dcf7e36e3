#pragma once

#include <cstdint>
#include <string>

namespace Binding {
class LuaTable;
}

// The iOS device services. This client answers them with fixed values, so that scripts written for both
// platforms run unchanged; an iOS port gives them their bodies.
namespace Game::IosApi {

inline void SetNoSdk(bool /*noSdk*/) {}
inline void OpenUrlAction(const std::string& /*url*/) {}

}  // namespace Game::IosApi
