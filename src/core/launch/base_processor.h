// A step is one piece of work that is started with Deal, runs at once or over later frames, and announces
// its end once. Steps know nothing of each other: end events link them. Main thread only.
//
// Steps are made with std::make_shared. The context keeps a step alive from Deal until it ends, and
// resets every running step when it is disposed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Game {

class GameContext;
struct TimerTask;

class IProcessor {
public:
    virtual ~IProcessor() = default;

    virtual std::string Name() = 0;
    virtual void Deal() = 0;
    // The action runs once when the step ends; never, if it has ended already. Null is ignored.
    virtual void AddEndEvent(std::function<void()> action) = 0;
    // Back to unstarted, without end actions or time-out.
    virtual void Reset() = 0;
    // Whether `other` is a copy of this step: of its class or, for a Clonable, of one derived from it.
    virtual bool IsOfMyClass(const IProcessor& other) const { return typeid(other) == typeid(*this); }
};

using ProcessorList = std::vector<std::shared_ptr<IProcessor>>;

enum class ProcessorStep { Ctor = 0, Deal = 1, Fire = 3 };

class BaseProcessor : public IProcessor, public std::enable_shared_from_this<BaseProcessor> {
public:
    // Works on the context that is current when it is first needed.
    BaseProcessor() = default;
    explicit BaseProcessor(GameContext& context);

    std::string Name() final { return GetName(); }
    // The name of the concrete class.
    virtual std::string GetName();
    // Runs the work again when called again. Exceptions pass to the caller.
    void Deal() override;
    void AddEndEvent(std::function<void()> action) override;
    virtual void SetEndEvent(std::function<void()> action);
    void Reset() override;
    // A new, unstarted step of the same class. Throws unless the class derives from Clonable.
    virtual std::shared_ptr<BaseProcessor> Clone();

    void LogProcessorStep(ProcessorStep step, float time, float costTime);

protected:
    GameContext& ctx();

    virtual void DealImpl() = 0;
    // Ends the step; only the first call counts, and none on a disposed context.
    virtual void Fire();
    // Runs before the end actions.
    virtual void FireImpl() {}
    virtual void ResetImpl() {}
    bool HasEnded() const { return mIsFire; }

    // After `timeout` ms (the last length when not positive) runs `callback` and ends the step. A time-out
    // that is running stays as it is.
    void StartTimeoutTask(float timeout, std::function<void()> callback = {});
    void StopTimeoutTask();

    // True in wait mode, where a network step waits for its result and files a failure for a retry. In
    // quick mode it defers itself after a short time. The first answer holds for the life of the step.
    bool GetNeedWaitEnd();

    // Wraps a callback so that it keeps this step alive, even past its end, and does nothing once the
    // context is disposed. Hand only such callbacks to requests, timers and the host.
    template <class Function>
    auto Guard(Function function) {
        return [self = shared_from_this(), function = std::move(function)](auto&&... arguments) {
            if (!self->IsOrphaned())
                function(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    // Runs a guarded `action` after `ms`, counted in manager ticks. The entry holds this step, so keep it
    // in a weak_ptr.
    std::shared_ptr<TimerTask> After(float ms, std::function<void()> action);
    // A step log line under this step's name.
    void LogStep(const std::string& message);

    float Timeout = 10000;  // ms
    std::function<void()> TimeoutCallback;
    std::string mName;

private:
    bool IsOrphaned();
    void OnTimeoutTaskEnd();

    std::shared_ptr<GameContext> mContext;
    std::vector<std::function<void()>> mEndEvent;
    bool mIsFire = false;
    float mStartTime = 0;
    std::weak_ptr<TimerTask> mTimeoutTask;
    std::optional<bool> mNeedWaitEnd;
};

// The base of a step that is made from the context alone: class MyStep : public Clonable<MyStep>.
template <class Step, class Base = BaseProcessor>
class Clonable : public Base {
public:
    using Base::Base;

    bool IsOfMyClass(const IProcessor& other) const override {
        return dynamic_cast<const Step*>(&other) != nullptr;
    }
    std::shared_ptr<BaseProcessor> Clone() override { return std::make_shared<Step>(this->ctx()); }
};

}  // namespace Game
