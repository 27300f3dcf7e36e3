#pragma once

#include "core/launch/base_processor.h"
#include "patch/store/download_workers.h"

namespace Game {

// A step that writes into the resource folder. A quit, a soft restart and client repair all halt it for good:
// its threads end, and none of its callbacks runs any more.
class UpdateStep : public BaseProcessor {
public:
    using BaseProcessor::BaseProcessor;

    void Deal() override;

protected:
    // Returns when the step's threads have ended.
    virtual void StopThreads() = 0;
    // Gets what a callback wrapped in Then has thrown.
    virtual void OnFailure(const std::exception& error) = 0;

    template <class Function>
    auto Then(Function function) {
        return Guard([this, function = std::move(function)](auto&&... arguments) {
            try {
                if (!mIsHalted)
                    function(std::forward<decltype(arguments)>(arguments)...);
            } catch (const std::exception& error) {
                if (HasEnded())
                    throw;  // from the end actions, which are not this step's work
                OnFailure(error);
            }
        });
    }

    // For the step's threads: an action that has `function` run on the main thread, as the named action.
    Support::Action Post(std::string name, Support::Action function);

    void FireImpl() final { Halt(); }
    void ResetImpl() final { Halt(); }

private:
    void Halt();

    bool mIsHalted = false;
    std::optional<DownloadWorkers> mWorkers;
};

}  // namespace Game
