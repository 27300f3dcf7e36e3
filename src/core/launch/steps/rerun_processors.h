// The two steps that run the copies which network steps have left. Each takes its list, runs the copies one
// after another and is then dealt again, until it finds the list empty.
#pragma once

#include "core/launch/base_processor.h"

namespace Game {

class RerunProcessor : public BaseProcessor {
protected:
    using BaseProcessor::BaseProcessor;

    // Logs what was taken. Without any copy it ends the step and gives false.
    bool Hold(ProcessorList copies);
    void RunHeldAfterPause();
    void RunHeld();

    ProcessorList mHeld;

private:
    void ResetImpl() override { mHeld.clear(); }
    std::string HeldNames() const;
};

// Runs the deferred copies, unless there is no network or the scripts take care of them.
class CheckWebEndProcessor : public Clonable<CheckWebEndProcessor, RerunProcessor> {
public:
    explicit CheckWebEndProcessor(GameContext& context) : Clonable(context) {}

protected:
    void DealImpl() override;
};

// Runs the failed copies: an SDK start quietly three times, anything else when the player asks for it.
class CheckFinishProcessor : public Clonable<CheckFinishProcessor, RerunProcessor> {
public:
    explicit CheckFinishProcessor(GameContext& context) : Clonable(context) {}

protected:
    void DealImpl() override;

private:
    static constexpr int kSdkQuietRetryMax = 3;

    void AskPlayer();

    int mSdkQuietRetryCount = 0;
};

}  // namespace Game
