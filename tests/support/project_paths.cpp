#include "tests/support/project_paths.h"

namespace Testing {

std::string SourcePath(std::string_view relative) {
    return std::string(MORVANE_SOURCE_DIR "/").append(relative);
}

std::string ProgramPath(std::string_view name) {
    return std::string(MORVANE_BIN_DIR "/").append(name);
}

}  // namespace Testing
