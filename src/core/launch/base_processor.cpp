/*
 * Implements the life of a step: Deal registers it as running and starts its work, Fire takes it
 * out and runs the end actions, and Reset returns it to unstarted. The context's runningSteps set
 * owns a step between Deal and its end, so callers may drop their pointer. Timers go through
 * After, whose guard holds the step and checks the context. Deal and Fire do nothing once the
 * context is disposed.
 */
#include "core/launch/base_processor.h"

#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

#include "core/base/timer_manager.h"
#include "core/context/context_internals.h"
#include "support/error.h"

namespace Game {
namespace {

std::string ClassNameOf(const std::type_info& type) {
    // __cxa_demangle allocates with malloc, hence std::free. It gives null on failure, and then
    // the mangled name is used.
    const std::unique_ptr<char, void (*)(void*)> spelt(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view name = spelt ? spelt.get() : type.name();
    // "Game::ActionProcessor" has its last colon at index 5, so the name starts at 6. Without a
    // colon, npos + 1 wraps to 0 and the whole name stays.
    return std::string(name.substr(name.rfind(':') + 1));
}

const char* NameOf(ProcessorStep step) {
    switch (step) {
    case ProcessorStep::Ctor:
        return "Ctor";
    case ProcessorStep::Deal:
        return "Deal";
    case ProcessorStep::Fire:
        return "Fire";
    }
    return "";
}

}  // namespace

BaseProcessor::BaseProcessor(GameContext& context) : mContext(context.shared_from_this()) {}

GameContext& BaseProcessor::ctx() {
    // The context is fixed at the first use; a step made without one does not move to a later
    // context.
    if (!mContext)
        mContext = GameContext::GetInstance().shared_from_this();
    return *mContext;
}

std::string BaseProcessor::GetName() {
    if (mName.empty())
        mName = ClassNameOf(typeid(*this));
    return mName;
}

void BaseProcessor::Deal() {
    if (IsOrphaned())
        return;
    const auto self = shared_from_this();
    // A step that has ended may be dealt again, but its Fire would return early and never take it
    // out of the set, so it is not put in.
    if (!mIsFire)
        ctx().mInternals->runningSteps.insert(self);
    mStartTime = SecondsSinceStartUp();
    LogProcessorStep(ProcessorStep::Deal, mStartTime, 0);
    DealImpl();
}

void BaseProcessor::Fire() {
    if (mIsFire || IsOrphaned())
        return;
    const auto self = shared_from_this();
    const float now = SecondsSinceStartUp();
    LogProcessorStep(ProcessorStep::Fire, now, now - mStartTime);
    // Set before FireImpl and the end actions, so that a Fire called from within them returns at
    // once.
    mIsFire = true;
    ctx().mInternals->runningSteps.erase(self);
    FireImpl();
    StopTimeoutTask();
    TimeoutCallback = nullptr;  // it may hold this step
    // The actions are moved out first, so one that adds events or resets this step does not
    // disturb the loop.
    for (const auto& action : std::exchange(mEndEvent, {}))
        action();
}

void BaseProcessor::AddEndEvent(std::function<void()> action) {
    if (action)
        mEndEvent.push_back(std::move(action));
}

void BaseProcessor::SetEndEvent(std::function<void()> action) {
    mEndEvent.clear();
    AddEndEvent(std::move(action));
}

void BaseProcessor::Reset() {
    // Erasing from runningSteps may drop the last other reference; `self` keeps the step alive to
    // the end of the method.
    const auto self = shared_from_this();
    ctx().mInternals->runningSteps.erase(self);
    mIsFire = false;
    mEndEvent.clear();
    TimeoutCallback = nullptr;
    StopTimeoutTask();
    ResetImpl();
}

std::shared_ptr<BaseProcessor> BaseProcessor::Clone() {
    throw Support::StateError("{} cannot be made from a context alone", Name());
}

void BaseProcessor::LogProcessorStep(ProcessorStep step, float time, float costTime) {
    GameContext::LogInfo(Name(), NameOf(step), time, costTime);
}

void BaseProcessor::LogStep(const std::string& message) {
    GameContext::LogInfo(Name(), message);
}

void BaseProcessor::StartTimeoutTask(float timeout, std::function<void()> callback) {
    if (mTimeoutTask.lock())
        return;
    // The length is remembered: after a call with 3000, a later call with 0 waits 3000 again.
    // Before any positive value it is 10000.
    if (timeout > 0)
        Timeout = timeout;
    TimeoutCallback = std::move(callback);
    mTimeoutTask = After(Timeout, [this] { OnTimeoutTaskEnd(); });
}

void BaseProcessor::StopTimeoutTask() {
    if (const auto task = std::exchange(mTimeoutTask, {}).lock())
        TimerManager::GetInstance()->RemoveTask(task);
}

void BaseProcessor::OnTimeoutTaskEnd() {
    StopTimeoutTask();
    // The callback runs before the end actions. If it ends the step itself, the Fire below does
    // nothing.
    Support::RunOnce(TimeoutCallback);
    Fire();
}

bool BaseProcessor::GetNeedWaitEnd() {
    if (!mNeedWaitEnd)
        mNeedWaitEnd = ctx().InitLuaCoreComplete || ctx().NeedWaitWebProcessorEnd;
    return *mNeedWaitEnd;
}

std::shared_ptr<TimerTask> BaseProcessor::After(float ms, std::function<void()> action) {
    return TimerManager::GetInstance()->AddTimerTask(ms, Guard(std::move(action)));
}

bool BaseProcessor::IsOrphaned() {
    return ctx().IsDisposed();
}

}  // namespace Game
