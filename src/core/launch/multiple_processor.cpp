#include "core/launch/multiple_processor.h"

#include <algorithm>

namespace Game {

MultipleProcessor::MultipleProcessor(GameContext& context, const ProcessorList& members) : Clonable(context) {
    AddProcessor(members);
}

std::string MultipleProcessor::GetName() {
    if (mName.empty()) {
        mName = BaseProcessor::GetName();
        const char* separator = ": ";
        for (const auto& info : mListProcessor)
            mName += std::exchange(separator, "+") + info->Processor->Name();
    }
    return mName;
}

void MultipleProcessor::AddProcessor(const std::shared_ptr<IProcessor>& processor) {
    const auto isSame = [&](const auto& info) { return info->Processor == processor; };
    if (!processor || std::any_of(mListProcessor.begin(), mListProcessor.end(), isSame))
        return;
    mListProcessor.push_back(std::make_shared<ProcessorInfo>(ProcessorInfo{processor}));
    // Only the group owns the record, so the record tells whether the group is still there.
    processor->AddEndEvent([this, record = std::weak_ptr(mListProcessor.back())] {
        if (const auto info = record.lock()) {
            info->IsFinish = true;
            CheckRunEnd(false);
        }
    });
}

MultipleProcessor& MultipleProcessor::AddProcessor(const ProcessorList& processors) {
    for (const auto& processor : processors)
        AddProcessor(processor);
    return *this;
}

void MultipleProcessor::DealImpl() {
    for (const auto& info : std::vector(mListProcessor))
        info->Processor->Deal();
}

void MultipleProcessor::CheckRunEnd(bool force) {
    CanRunEnd |= force;
    if (!CanRunEnd)
        return;
    mIsFinish |= std::all_of(mListProcessor.begin(), mListProcessor.end(),
                             [](const auto& info) { return info->IsFinish; });
    if (mIsFinish)
        Fire();
}

}  // namespace Game
