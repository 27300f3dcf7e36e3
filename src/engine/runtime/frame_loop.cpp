/*
 * Keeps a list of named steps for each phase and runs them in order. Add, Insert and Remove go
 * through Edit, which puts a fresh copy of the list in place, while Run holds on to the one it
 * began with. The copies share their Step objects, so a removal also reaches a run that is under
 * way.
 */
#include "engine/runtime/frame_loop.h"

#include <algorithm>

#include "engine/runtime/engine_log.h"

namespace Engine {

FrameLoop::Steps& FrameLoop::Edit(Phase phase) {
    std::shared_ptr<Steps>& steps = mPhases[static_cast<int>(phase)];
    steps = steps ? std::make_shared<Steps>(*steps) : std::make_shared<Steps>();
    return *steps;
}

void FrameLoop::Add(Phase phase, std::string_view name, Support::Action action) {
    Remove(phase, name);
    Edit(phase).push_back(std::make_shared<Step>(std::string(name), std::move(action)));
}

bool FrameLoop::Insert(Phase phase, std::string_view name, Support::Action action, Side side,
                       std::string_view neighbour) {
    Remove(phase, name);
    Steps& steps = Edit(phase);
    const auto at = std::ranges::find(steps, neighbour, &Step::name);
    if (at == steps.end())
        return false;
    // With the steps A and B, X goes in as A, X, B after A, and as X, A, B before it.
    steps.insert(side == Side::After ? at + 1 : at,
                 std::make_shared<Step>(std::string(name), std::move(action)));
    return true;
}

void FrameLoop::Remove(Phase phase, std::string_view name) {
    std::erase_if(Edit(phase),
                  [name](const std::shared_ptr<Step>& step) { return step->removed = step->name == name; });
}

std::vector<std::string> FrameLoop::StepNames(Phase phase) const {
    std::vector<std::string> names;
    if (const auto& steps = mPhases[static_cast<int>(phase)])
        std::ranges::transform(*steps, std::back_inserter(names), &Step::name);
    return names;
}

void FrameLoop::Run(Phase phase) {
    const std::shared_ptr<Steps> steps = mPhases[static_cast<int>(phase)];
    if (!steps)
        return;
    for (const std::shared_ptr<Step>& step : *steps) {
        // A step without an action only holds a place for others.
        if (!step->removed && step->action)
            Guarded(step->action);
    }
}

}  // namespace Engine
