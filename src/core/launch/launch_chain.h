#pragma once

#include "core/launch/base_processor.h"

namespace Game {

// The ten steps of a launch, in order. The last one hands over to GameContext::OnCompleted.
//
// A slow network must not hold up the first frames, so steps that need it have two modes. Until the script
// core is loaded they are in quick mode: after a short time they leave a copy in the deferred list and end,
// while their work goes on. After that they wait, and leave a copy in the fail list when the work fails.
// Step 7 runs the deferred copies, and step 9 the failed ones until none is left.
ProcessorList MakeLaunchChain(GameContext& context);

}  // namespace Game
