// The sequence runner, and the lists in which network steps leave copies of themselves to be run again.

#include "core/base/log.h"
#include "core/context/context_internals.h"

namespace Game {
namespace {

using LockedSteps = GameContext::Internals::LockedSteps;

ProcessorList CopyOf(LockedSteps& list) {
    const std::lock_guard lock(list.lock);
    return list.steps;
}

ProcessorList Take(LockedSteps& list) {
    const std::lock_guard lock(list.lock);
    return std::exchange(list.steps, {});
}

}  // namespace

void GameContext::SequenceRunProcessors(const ProcessorList& procArr) {
    ProcessorList steps = procArr;
    std::erase(steps, nullptr);
    if (steps.empty())
        return;
    try {
        for (std::size_t i = 1; i < steps.size(); ++i)
            steps[i - 1]->AddEndEvent([next = steps[i]] { next->Deal(); });
        steps.front()->Deal();
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void GameContext::AddToList(StepList list, std::shared_ptr<IProcessor> processor, StepTest sameClass) {
    if (!processor || IsDisposed())
        return;
    RemoveFromList(list, *processor, sameClass);
    const bool isFail = list == StepList::Fail;
    LockedSteps& target = isFail ? mInternals->failList : mInternals->webList;
    {
        const std::lock_guard lock(target.lock);
        target.steps.push_back(processor);
    }
    LogInfo(isFail ? "AddFailProcessor" : "AddWebProcessor", processor->Name());
}

void GameContext::RemoveFromList(StepList list, IProcessor& processor, StepTest sameClass) {
    const std::string name = processor.Name();  // it may itself be on the list
    const bool isFail = list == StepList::Fail;
    LockedSteps& target = isFail ? mInternals->failList : mInternals->webList;
    std::size_t removed = 0;
    {
        const std::lock_guard lock(target.lock);
        removed = std::erase_if(target.steps, [&](const auto& step) { return sameClass(*step); });
    }
    for (; removed > 0; --removed)
        LogInfo(isFail ? "RemoveFailProcessor" : "RemoveWebProcessor", name);
}

ProcessorList GameContext::GetFailProcessorList() const {
    return CopyOf(mInternals->failList);
}

ProcessorList GameContext::GetWebProcessorList() const {
    return CopyOf(mInternals->webList);
}

ProcessorList GameContext::ClearFailProcessorList() {
    return Take(mInternals->failList);
}

ProcessorList GameContext::ClearWebProcessorList() {
    return Take(mInternals->webList);
}

}  // namespace Game
