#pragma once

#include <functional>
#include <string>

#include "support/bytes.h"

namespace Game {

class GameContext;

// Loads one of the package's streaming files for a step that must end either way. `done` runs once, in a
// later frame; after a failure, which is logged behind `failurePrefix`, it gets no bytes.
void LoadPackagedFile(GameContext& context, const std::string& name, const std::string& failurePrefix,
                      const std::function<void(Support::ByteView datas)>& done);

}  // namespace Game
