#pragma once

#include <cstddef>
#include <random>

namespace Support {

// From 0 to bound - 1, each as likely. Any thread. Not for secrets.
inline std::size_t RandomBelow(std::size_t bound) {
    thread_local std::minstd_rand sEngine{std::random_device()()};
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(sEngine);
}

}  // namespace Support
