#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "support/error.h"
#include "tools/pack/packer.h"

namespace Pack {
namespace {

std::atomic<bool> sInterrupted = false;

// On a terminal one line that is rewritten; in a log a new line every two seconds.
class ProgressLine {
public:
    void operator()(std::size_t done, std::size_t total) {
        if (sInterrupted)
            throw Support::Error("interrupted");
        const auto now = std::chrono::steady_clock::now();
        if (done < total && now - mShown < std::chrono::milliseconds(mIsTerminal ? 100 : 2000))
            return;
        mShown = now;
        fmt::print("Packing {} of {} files{}", done, total, mIsTerminal && done < total ? '\r' : '\n');
        (void)std::fflush(stdout);
    }

private:
    bool mIsTerminal = isatty(STDOUT_FILENO) != 0;
    std::chrono::steady_clock::time_point mShown = std::chrono::steady_clock::now();
};

}  // namespace

int RunCommand(int argc, const char* const* argv) {
    Options options{.progress = ProgressLine()};
    CLI::App app(
        "Packs a game's source folder. The first run writes OUT/package and OUT/cdn; a run with a later\n"
        "version leaves the package alone and adds a patch to OUT/cdn.\n"
        "A version number is never used twice, even by a pack into a new OUT: a data folder that\n"
        "installed the first takes the second for the same and fails its scripts. Delete such a data\n"
        "folder, or let its player accept the repair that the client then offers.",
        "morvane-pack");
    app.add_option("SOURCE", options.source, "The folder with game.json")->required();
    app.add_option("OUT", options.out, "The output folder")->required();
    app.add_option("--res-version", options.resVersion,
                   "Greater, as text, than the last one packed; never one used before")
        ->required();
    app.add_option("--url", options.url, "The address at which OUT/cdn will be served")->required();
    try {
        app.parse(argc, argv);
        for (const int signal : {SIGINT, SIGTERM})
            (void)std::signal(signal, [](int) { sInterrupted = true; });
        const Summary summary = PackVersion(options);
        fmt::print("Version {}: {} {} of {} files, {} bytes, in {}\n", options.resVersion,
                   summary.wrotePackage ? "a package and content with" : "a patch with", summary.changedFiles,
                   summary.files, summary.changedBytes, options.out);
        return 0;
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "morvane-pack: {}; see --help\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "morvane-pack: {}\n", error.what());
        return 1;
    }
}

}  // namespace Pack
