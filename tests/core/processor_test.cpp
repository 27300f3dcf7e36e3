/*
 * Exercises launch steps: how one ends, how a group or a sequence runs its members, and which
 * steps the context's lists keep. The tests use a step that does nothing but count when dealt, so
 * it stays open until the test fires it or a time-out ends it. Callbacks append their text to one
 * shared string, so a single comparison checks both which of them ran and in what order. Time
 * moves when the test context is ticked.
 */
#include <gmock/gmock.h>

#include "core/launch/action_processor.h"
#include "core/launch/multiple_processor.h"
#include "support/error.h"
#include "tests/support/test_context.h"

namespace Game {
namespace {

// Ends when the test says so.
class WaitingStep : public Clonable<WaitingStep> {
public:
    using BaseProcessor::After, BaseProcessor::Fire, BaseProcessor::GetNeedWaitEnd, BaseProcessor::HasEnded,
        BaseProcessor::StartTimeoutTask;
    using Clonable::Clonable;

    int deals = 0;

protected:
    void DealImpl() override { ++deals; }
};

class DerivedStep : public WaitingStep {
public:
    using WaitingStep::WaitingStep;
};

class Processor : public testing::Test {
protected:
    std::shared_ptr<WaitingStep> NewStep() { return std::make_shared<WaitingStep>(*ctx); }
    Support::Action Note(const char* text) {
        return [this, text] { ran += text; };
    }

    Testing::TestContext ctx;
    std::string ran;
};

TEST_F(Processor, EndsOnceAndRunsItsEndActionsInOrder) {
    const auto step = NewStep();
    // SetEndEvent replaces what was added before it, so "dropped" is lost. The null action is
    // skipped, and an action added after the first Fire does not run, which leaves "ab".
    step->AddEndEvent(Note("dropped"));
    step->SetEndEvent(Note("a"));
    step->AddEndEvent(nullptr);
    step->AddEndEvent(Note("b"));
    step->Deal();
    step->Fire();
    step->AddEndEvent(Note("late"));
    step->Fire();
    EXPECT_EQ(ran, "ab");
    EXPECT_EQ(ctx.Log.Count("========== WaitingStep, Fire"), 1);
}

TEST_F(Processor, ARunningTimeOutIsNotReplacedAndEndsTheStepAfterItsCallback) {
    const auto step = NewStep();
    step->AddEndEvent(Note("end"));
    step->StartTimeoutTask(0, Note("first,"));
    // Ignored, because the first time-out is still running. That one was given 0, which does not
    // mean at once: 199 ticks pass in silence and the 200th runs its callback.
    step->StartTimeoutTask(500, Note("second,"));
    ctx.Tick(199);
    EXPECT_EQ(ran, "");
    ctx.Tick();
    EXPECT_EQ(ran, "first,end");

    // Reset makes the step usable again and accepts a new time-out. The old end action does not
    // run a second time, so only ",again" is added.
    step->Reset();
    step->StartTimeoutTask(100, Note(",again"));
    ctx.Tick(2);
    EXPECT_EQ(ran, "first,end,again");
    EXPECT_TRUE(step->HasEnded());
}

TEST_F(Processor, KeepsTheModeThatItFirstSaw) {
    const auto step = NewStep();
    EXPECT_FALSE(step->GetNeedWaitEnd());
    // The first read fixed the step's answer, so this change reaches only the clone, which reads
    // the flag afresh.
    ctx->InitLuaCoreComplete = true;
    EXPECT_FALSE(step->GetNeedWaitEnd());
    EXPECT_TRUE(std::static_pointer_cast<WaitingStep>(step->Clone())->GetNeedWaitEnd());
}

TEST_F(Processor, AGroupThatNobodyHoldsEndsWithItsLastMember) {
    const auto slow = NewStep();
    // The null and the repeated member are dropped, so the name lists WaitingStep once and it is
    // dealt once.
    auto group = std::make_shared<MultipleProcessor>(
        *ctx, ProcessorList{slow, nullptr, slow, std::make_shared<ActionProcessor>(*ctx, Note("quick,"))});
    EXPECT_EQ(group->Name(), "MultipleProcessor: WaitingStep+ActionProcessor");
    group->AddEndEvent(Note("end"));
    // The test gives up its only pointer here. The group must stay alive by other means until the
    // slow member fires, or "end" would be lost.
    std::exchange(group, nullptr)->Deal();
    EXPECT_EQ(ran, "quick,");
    EXPECT_EQ(slow->deals, 1);
    slow->Fire();
    EXPECT_EQ(ran, "quick,end");
}

TEST_F(Processor, ASequenceSkipsNullEntriesAndStopsAtAnException) {
    const auto action = [&](Support::Action work) { return std::make_shared<ActionProcessor>(*ctx, work); };
    // The throw ends the run before "4", and the error goes to the log instead of to the caller.
    ctx->SequenceRunProcessors({nullptr, action(Note("1")), nullptr, action(Note("2")),
                                action([] { throw Support::Error("broken"); }), action(Note("4"))});
    EXPECT_EQ(ran, "12");
    EXPECT_TRUE(ctx.Log.Has("Message: broken"));
}

TEST_F(Processor, AListKeepsTheNewestCopyOfAClassAndOfThoseDerivedFromIt) {
    const auto other = std::make_shared<ActionProcessor>(*ctx);
    const auto newest = NewStep();
    ctx->AddWebProcessor(std::make_shared<DerivedStep>(*ctx));
    ctx->AddWebProcessor(other);
    // Adding a WaitingStep removes the DerivedStep added earlier, while the unrelated step keeps
    // its place.
    ctx->AddWebProcessor(newest);
    EXPECT_THAT(ctx->GetWebProcessorList(), testing::ElementsAre(other, newest));
    EXPECT_EQ(ctx.Log.Count("RemoveWebProcessor, WaitingStep"), 1);

    ctx->RemoveFailProcessor(*newest);
    ctx->RemoveWebProcessor(*other);
    EXPECT_THAT(ctx->GetWebProcessorList(), testing::ElementsAre(newest));
    EXPECT_FALSE(ctx.Log.Has("RemoveFailProcessor"));
}

TEST_F(Processor, ARestartEndsAChainWithoutATrace) {
    const std::weak_ptr<GameContext> old = ctx.Context;
    auto running = NewStep();
    ctx->SequenceRunProcessors({std::make_shared<MultipleProcessor>(*ctx, ProcessorList{running}),
                                std::make_shared<MultipleProcessor>(*ctx, ProcessorList{NewStep()})});
    ctx->AddFailProcessor(NewStep());
    running->StartTimeoutTask(100, Note("time-out"));

    ctx.Restart();
    running->After(0, Note("timer"));
    running->AddEndEvent(Note("end"));
    running->Fire();
    // Drops the test's last hold on the old steps. If the chain, the fail list or the pending
    // time-out still held the old context, it would not expire.
    running.reset();
    ctx.Tick(3);
    EXPECT_EQ(ran, "");
    EXPECT_TRUE(old.expired());
}

}  // namespace
}  // namespace Game
