#pragma once

#include "core/context/game_context.h"
#include "tests/support/test_engine.h"

namespace Testing {

// A test engine with a context on its temporary folders. No launch runs, but frames do what the launch
// behaviour would: the context's actions every frame, and a manager tick for each 0.05 s from the start.
class TestContext : public TestEngine {
public:
    explicit TestContext(Engine::RuntimeOptions options = {});
    ~TestContext();

    // Steps one frame of 0.05 s for each tick.
    void Tick(int count = 1);
    // What a soft restart does to the context and the timers. Context is a fresh one afterwards.
    void Restart();

    Game::GameContext* operator->() const { return Context.get(); }
    Game::GameContext& operator*() const { return *Context; }

    std::shared_ptr<Game::GameContext> Context;

private:
    void Begin();
    void End();
};

}  // namespace Testing
