#pragma once

// Work over frames, as a coroutine that a Behaviour owns:
//
//     Routine Door::Close() {
//         co_await Seconds{2};
//         co_await PlaySound();             // another Routine; its exception arrives here
//         co_await archive->LoadAsync(...); // a std::shared_ptr to an AsyncOperation
//     }
//     StartRoutine(Close());
//
// A routine outlives the call that made it, so it takes its parameters by value.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "support/event.h"

namespace Engine {

class Task;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Task* task = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct BackToCaller : std::suspend_always {
                std::coroutine_handle<> await_suspend(Frame frame) noexcept { return frame.promise().caller; }
            };
            return BackToCaller{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : mFrame(std::exchange(other.mFrame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(mFrame, other.mFrame);
        return *this;
    }
    ~Routine() {
        if (mFrame)
            mFrame.destroy();
    }

    bool await_ready() const { return !mFrame; }
    Frame await_suspend(Frame caller) {
        mFrame.promise().task = caller.promise().task;
        mFrame.promise().caller = caller;
        return mFrame;
    }
    void await_resume() const {
        if (mFrame && mFrame.promise().error)
            std::rethrow_exception(mFrame.promise().error);
    }

private:
    friend class Task;
    explicit Routine(Frame frame) : mFrame(frame) {}

    Frame mFrame;
};

// A started routine or timer. Dropping the handle stops nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Task> task) : mTask(std::move(task)) {}

    bool IsRunning() const;
    // Safe at any time. A routine that stops itself goes on to its next wait and ends there.
    void Stop() const;

private:
    std::weak_ptr<Task> mTask;
};

// Something that the engine finishes in a later frame, on the main thread.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return mDone; }
    // Runs when it is done; at once if it already is. An exception from it is logged.
    void OnCompleted(Support::Action action);
    // For whoever does the work. Only the first call counts.
    void Complete();

private:
    std::vector<Support::Action> mActions;
    bool mDone = false;
};

// What a routine can wait for. All but EndOfFrame resume after the Update of a later frame.
struct Wait {
    bool await_ready() const { return false; }
    void await_resume() const {}
};

struct NextFrame : Wait {
    void await_suspend(Routine::Frame frame) const;
};

// After this frame has been drawn.
struct EndOfFrame : Wait {
    void await_suspend(Routine::Frame frame) const;
};

// Of game time.
struct Seconds : Wait {
    explicit Seconds(double seconds) : Length(seconds) {}
    void await_suspend(Routine::Frame frame) const;

    double Length;
};

// Does not wait at all when the condition already holds; otherwise asks once a frame.
struct Until : Wait {
    explicit Until(std::function<bool()> condition) : Condition(std::move(condition)) {}
    bool await_ready() const { return Condition(); }
    void await_suspend(Routine::Frame frame) const;

    std::function<bool()> Condition;
};

template <std::derived_from<AsyncOperation> T>
Until operator co_await(std::shared_ptr<T> operation) {
    return Until([operation = std::move(operation)] { return !operation || operation->IsDone(); });
}

}  // namespace Engine
