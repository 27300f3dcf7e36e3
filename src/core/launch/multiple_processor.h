#pragma once

#include "core/launch/base_processor.h"

namespace Game {

// Deals all its members at once and ends when the last of them has ended; without members, never.
class MultipleProcessor : public Clonable<MultipleProcessor> {
public:
    explicit MultipleProcessor(GameContext& context, const ProcessorList& members = {});

    // "MultipleProcessor: A+B", after the members that it has when first asked.
    std::string GetName() override;

    // Null, and a step that is a member already, are ignored.
    void AddProcessor(const std::shared_ptr<IProcessor>& processor);
    MultipleProcessor& AddProcessor(const ProcessorList& processors);
    // Ends the group if every member has ended and CanRunEnd allows it; `force` first sets CanRunEnd.
    void CheckRunEnd(bool force);

    bool CanRunEnd = true;

protected:
    void DealImpl() override;

private:
    struct ProcessorInfo {
        std::shared_ptr<IProcessor> Processor;
        bool IsFinish = false;
    };

    std::vector<std::shared_ptr<ProcessorInfo>> mListProcessor;
    bool mIsFinish = false;  // latched
};

}  // namespace Game
