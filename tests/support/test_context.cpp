/*
 * Adds a game context to the test engine and drives it from the frame loop, along with the timer
 * manager. Begin and End bracket the life of one context, and Restart runs them back to back while
 * the loop's action stays in place.
 */
#include "tests/support/test_context.h"

#include "core/base/timer_manager.h"

namespace Testing {
namespace {

constexpr double kTickSeconds = 0.05;

}  // namespace

TestContext::TestContext(Engine::RuntimeOptions options) : TestEngine(std::move(options)) {
    Begin();
    const Engine::Clock::Duration period = Engine::Clock::FromSeconds(kTickSeconds);
    // `due` lives on in the action and moves by whole periods, so no tick is lost to uneven
    // frames: going from 0.04 s to 0.11 s runs those due at 0.05 and 0.10.
    Runtime.Loop.Add(Engine::Phase::Update, "TestContext", [this, period, due = period]() mutable {
        Context->Update();
        for (; due <= Engine::Time().GameTime(); due += period)
            Game::TimerManager::GetInstance()->OnTick();
    });
}

TestContext::~TestContext() {
    End();
}

void TestContext::Tick(int count) {
    for (int tick = 0; tick < count; ++tick)
        Runtime.Step(kTickSeconds);
}

void TestContext::Restart() {
    End();
    Begin();
}

void TestContext::Begin() {
    Context = Game::GameContext::GetInstance().shared_from_this();
    Context->InitPaths();
}

void TestContext::End() {
    Context->Dispose();
    Game::TimerManager::GetInstance()->Dispose();
    Context->OnDestroy();
    Context.reset();
}

}  // namespace Testing
