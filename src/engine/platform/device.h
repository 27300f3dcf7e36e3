#pragma once

#include <atomic>

namespace Engine {

enum class NetworkReachability { NotReachable = 0, CarrierData = 1, LocalArea = 2 };

// How the device is connected. A port keeps it up to date; a desktop counts as being on a local network.
inline std::atomic<NetworkReachability> InternetReachability{NetworkReachability::LocalArea};

// The device's physical memory.
int SystemMemoryMegabytes();

}  // namespace Engine
