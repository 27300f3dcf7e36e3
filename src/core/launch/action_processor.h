#pragma once

#include "core/launch/base_processor.h"
#include "support/event.h"

namespace Game {

// Runs one action, if it has one, and ends at once.
class ActionProcessor : public Clonable<ActionProcessor> {
public:
    explicit ActionProcessor(GameContext& context, Support::Action doAc = {}, Support::Action endAc = {})
        : Clonable(context), mDoAction(std::move(doAc)) {
        BaseProcessor::AddEndEvent(std::move(endAc));
    }

protected:
    void DealImpl() override {
        Support::RunOnce(mDoAction);
        Fire();
    }

private:
    Support::Action mDoAction;
};

}  // namespace Game
