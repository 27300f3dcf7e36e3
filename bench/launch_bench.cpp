#include <thread>

#include "bench/figures.h"
#include "support/error.h"
#include "tests/support/client_program.h"
#include "tests/support/game_source.h"

// The real client on the sample's first screen, with nobody touching it.
BENCH_FIGURES(IdleClient) {
    using Clock = std::chrono::steady_clock;
    const Testing::GameSource game;
    const Testing::ServeProgram server(game.Out());
    game.Pack("v1", server.Url());
    Testing::ClientProgram client(game.Package(), game.Folder / "data");
    if (!client.WaitForLine("The sample is running"))
        throw Support::Error("the sample did not start:\n" + client.Output());
    std::this_thread::sleep_for(std::chrono::seconds(2));

    const double usedBefore = client.CpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const auto secondsSince = [](Clock::time_point time) {
        return std::chrono::duration<double>(Clock::now() - time).count();
    };
    Bench::Report("idle headless client, share of a core",
                  100 * (client.CpuSeconds() - usedBefore) / secondsSince(start), 2, "%");

    const auto signalled = Clock::now();
    if (client.Stop(SIGTERM) != 0)
        throw Support::Error("the client did not quit:\n" + client.Output());
    Bench::Report("time to quit", secondsSince(signalled), 1, "s");
}
