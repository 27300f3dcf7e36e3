#include <limits>
#include <thread>

#include <fmt/format.h>

#include "bench/figures.h"
#include "engine/runtime/runtime.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/client_program.h"
#include "tests/support/game_source.h"
#include "tests/support/test_client.h"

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

namespace {

// A launch of an installed game with nothing to patch, until its first screen is up. The peak memory of the
// client, in bytes.
long LaunchToFirstScreen(const Testing::GameSource& game) {
    Testing::ClientProgram client(game.Package(), game.Folder / "data");
    if (!client.WaitForLine("The sample is running"))
        throw Support::Error("the sample did not start:\n" + client.Output());
    const long peak = client.PeakMemory();
    if (client.Stop(SIGTERM) != 0)
        throw Support::Error("the client did not quit:\n" + client.Output());
    return peak;
}

// The same launch in this process, on frames stepped by hand: the longest that one took, in seconds. The
// launch's waits take no real time here, so its workers have less of it than in the program.
double LongestLaunchFrame(const Testing::GameSource& game) {
    using Clock = std::chrono::steady_clock;
    Testing::TestClient client(game.Package(), game.Folder / "data");
    const auto deadline = Clock::now() + std::chrono::seconds(90);
    Clock::duration longest{};
    while (!client.Log.Has("The sample is running")) {
        if (Clock::now() > deadline || Engine::Runtime::IsQuitting())
            throw Support::Error("the sample did not start:\n" + client.Log.Text());
        const auto start = Clock::now();
        client.Step();
        longest = std::max(longest, Clock::now() - start);
    }
    return std::chrono::duration<double>(longest).count();
}

}  // namespace

// The sample, and the sample with 50,000 more small files that the local manifest lists, each installed and
// then launched again.
BENCH_FIGURES(LargeInstallation) {
    const Testing::GameSource sample, large;
    const Testing::ServeProgram sampleServer(sample.Out()), largeServer(large.Out());
    for (int index = 0; index < 50000; ++index)
        large.Write(fmt::format("assets/Filler/{}/{}.txt", index % 100, index),
                    std::string(200 + index % 800, 'x'));
    sample.Pack("v1", sampleServer.Url());
    large.Pack("v1", largeServer.Url());
    LaunchToFirstScreen(sample);
    LaunchToFirstScreen(large);

    long peak = 0;
    const double ratio = Bench::TimeRatio([&] { peak = std::max(peak, LaunchToFirstScreen(large)); },
                                          [&] { LaunchToFirstScreen(sample); }, 3);
    Bench::Report("launch with 50,000 files installed / the sample's", ratio, 1.05, "x");

    const Support::Bytes manifest = Support::ReadFile(large.Package() + "/streaming/_version.json");
    Support::Bytes content(Support::LoadInteger<std::uint64_t>(manifest.data() + 5));
    // By turns, so that both meet the same noise.
    double frameRatio = std::numeric_limits<double>::max();
    for (int run = 0; run < 3; ++run) {
        const double decode =
            Bench::BestSeconds([&] { Bench::DecompressWithLzmaAlone(manifest, content); }, 3);
        frameRatio = std::min(frameRatio, LongestLaunchFrame(large) / decode);
    }
    Bench::Report("longest main-thread frame of that launch / liblzma's decode of its manifest", frameRatio,
                  1.4, "x");
    Bench::Report("peak memory of that launch", static_cast<double>(peak) / (1 << 20), 120, "MB");
}
