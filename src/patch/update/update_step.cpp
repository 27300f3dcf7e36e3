#include "patch/update/update_step.h"

#include "core/context/game_context.h"
#include "core/context/task_factory.h"

namespace Game {

void UpdateStep::Deal() {
    const Support::Action halt = [this, weak = weak_from_this()] {
        if (const auto self = weak.lock())
            Halt();
    };
    mIsHalted = false;
    mWorkers.emplace(halt);
    TaskFactory::RegisterOnDestroy(ctx(), this, halt);
    Then([this] { BaseProcessor::Deal(); })();
}

Support::Action UpdateStep::Post(std::string name, Support::Action function) {
    // Weak, so that no worker ever holds the step, whose destructor waits for that worker.
    const Support::Action run = [this, weak = weak_from_this(), function = std::move(function)] {
        if (const auto self = weak.lock())
            Then(function)();
    };
    return [&context = ctx(), name = std::move(name), run] { context.AddDoAction(name, run); };
}

void UpdateStep::Halt() {
    if (!mWorkers)
        return;
    mIsHalted = true;
    mWorkers.reset();
    TaskFactory::UnregisterOnDestroy(ctx(), this);
    StopThreads();
}

}  // namespace Game
