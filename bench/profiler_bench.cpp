#include "bench/figures.h"
#include "engine/scene/game_object.h"
#include "host/stand_in_host.h"
#include "sdk/plugins/tavoro_api.h"
#include "support/json.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

// The whole monitor: all thirteen counters in a scene of 5,000 objects, the script heap, the thresholds and
// the uploads, against the same frames without it.
BENCH_FIGURES(PerformanceMonitor) {
    constexpr int kFrames = 3000;
    constexpr double kFrameSeconds = 1.0 / 60;

    Testing::TestContext context;
    const Host::StandInHost host({.settings = {{"profilerThresholds", {{"exception_mark_status", 1}}}}});
    const Testing::TestScripts scripts;
    for (int i = 0; i < 5000; ++i)
        Engine::GameObject::Create();
    const auto frames = [&] {
        for (int frame = 0; frame < kFrames; ++frame)
            context.Runtime.Step(kFrameSeconds);
    };

    const double without = Bench::BestSeconds(frames);
    Game::TavoroApi::InitId();
    Game::TavoroApi::StartCollect();
    const double with = Bench::BestSeconds(frames);
    if (!context.Log.Has("线上工具开始采集"))
        throw std::runtime_error("the monitor did not start");
    Bench::Report("performance monitor / a 60 Hz frame", (with - without) / kFrames / kFrameSeconds * 100,
                  0.1, "%");
}
