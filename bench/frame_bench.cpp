/*
 * Counts the allocations of a thousand frames in which a hundred objects only wait on a routine
 * and a timer.
 */
#include "bench/figures.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "tests/support/test_engine.h"

namespace {

class Idler : public Engine::Behaviour {
    ENGINE_OBJECT(Idler, Engine::Behaviour);

    Engine::Routine Poll() {
        for (;;)
            co_await Engine::NextFrame{};
    }

    void Start() override {
        StartRoutine(Poll());
        StartTimer(0, 0.05, [] {});
    }
};

}  // namespace

BENCH_FIGURES(IdleFrame) {
    Testing::TestEngine engine;
    for (int i = 0; i < 100; ++i)
        Engine::GameObject::Create()->AddComponent<Idler>();
    // These frames come first so that what Start allocates is not counted.
    engine.Step(10);
    const auto allocations = Bench::CountAllocations([&] { engine.Step(1000); });
    Bench::Report("engine: allocations in 1,000 idle frames", static_cast<double>(allocations), 0, "");
}
