#pragma once

#include <string>
#include <string_view>

namespace Testing {

// A file or folder of the checkout, such as "sample".
std::string SourcePath(std::string_view relative);

// A program of the same build as the running test, such as "morvane-pack".
std::string ProgramPath(std::string_view name);

}  // namespace Testing
