#pragma once

#include <exception>
#include <string>

#include <gmock/gmock.h>

namespace Testing {

// EXPECT_THAT([&] { Open("x"); }, FailsWith("no such file"));
inline auto FailsWith(const std::string& part) {
    return testing::ThrowsMessage<std::exception>(testing::HasSubstr(part));
}

}  // namespace Testing
