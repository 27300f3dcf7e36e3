// The sequence runner, and the lists in which network steps leave copies of themselves to be run again.

#include "core/base/log.h"
#include "core/context/context_internals.h"

namespace Game {
namespace {

using LockedSteps = GameContext::Internals::LockedSteps;

// Callers get their own vector and can walk it without the lock, while the list itself goes on
// changing. The steps are shared, not copied.
ProcessorList CopyOf(LockedSteps& list) {
    const std::lock_guard lock(list.lock);
    return list.steps;
}

// Reading and emptying happen under one lock, so a step added from elsewhere is either in the
// returned list or still in the emptied one, and is not lost in between.
ProcessorList Take(LockedSteps& list) {
    const std::lock_guard lock(list.lock);
    return std::exchange(list.steps, {});
}

void Remove(LockedSteps& list, IProcessor& processor) {
    // The copy keeps the erased steps alive until the function ends. So processor.Name() below is
    // still valid, and no step is destroyed while the lock is held.
    const ProcessorList before = CopyOf(list);  // `processor` may itself be on the list
    std::unique_lock lock(list.lock);
    auto removed = std::erase_if(list.steps, [&](const auto& step) { return processor.IsOfMyClass(*step); });
    lock.unlock();
    for (; removed > 0; --removed)
        GameContext::LogInfo("Remove" + list.logName, processor.Name());
}

// A new step replaces earlier ones of its class and goes to the end: adding a second A to [A, B]
// gives [B, A].
void Add(LockedSteps& list, const std::shared_ptr<IProcessor>& processor) {
    Remove(list, *processor);
    std::unique_lock lock(list.lock);
    list.steps.push_back(processor);
    lock.unlock();
    GameContext::LogInfo("Add" + list.logName, processor->Name());
}

}  // namespace

void GameContext::SequenceRunProcessors(const ProcessorList& procArr) {
    ProcessorList steps = procArr;
    // Null entries go first, so that the links skip them: [A, null, B] runs as A, then B.
    std::erase(steps, nullptr);
    if (steps.empty())
        return;
    try {
        // All links are made before the first Deal, because a step may end at once and an end
        // action added after that would never run. Each link also owns the step it starts.
        for (std::size_t i = 1; i < steps.size(); ++i)
            steps[i - 1]->AddEndEvent([next = steps[i]] { next->Deal(); });
        steps.front()->Deal();
    } catch (const std::exception& error) {
        // This catches what is thrown while the first Deal is on the stack, including later steps
        // that start within it. The steps after the one that threw are not started. A step that is
        // started from a later frame throws to whoever called it there.
        Log::Exception(error);
    }
}

void GameContext::AddFailProcessor(const std::shared_ptr<IProcessor>& processor) {
    if (processor && !IsDisposed())
        Add(mInternals->failList, processor);
}

void GameContext::AddWebProcessor(const std::shared_ptr<IProcessor>& processor) {
    if (processor && !IsDisposed())
        Add(mInternals->webList, processor);
}

void GameContext::RemoveFailProcessor(IProcessor& processor) {
    Remove(mInternals->failList, processor);
}

void GameContext::RemoveWebProcessor(IProcessor& processor) {
    Remove(mInternals->webList, processor);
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
