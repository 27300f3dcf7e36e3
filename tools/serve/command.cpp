/*
 * Reads the command line, runs the content server and the game server, and waits for SIGINT or
 * SIGTERM. The result is 0 after such a signal, 2 for wrong arguments and 1 for any other error.
 */
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "tools/serve/local_servers.h"

namespace Serve {

int RunCommand(int argc, const char* const* argv) {
    Options options;
    CLI::App app("Serves the packer's OUT/cdn and the sample's game on loopback, until it is interrupted.",
                 "morvane-serve");
    app.add_option("OUT", options.out, "The packer's output folder")->required();
    app.add_option("--port", options.port, "Of the content server; by default any free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--game-port", options.gamePort, "Of the game server; by default any free one")
        ->check(CLI::Range(0, 65535));
    try {
        app.parse(argc, argv);
        // Blocked before any thread starts, so that only the wait below receives them.
        sigset_t quit;
        sigemptyset(&quit);
        sigaddset(&quit, SIGINT);
        sigaddset(&quit, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &quit, nullptr);

        // New threads inherit the blocked signals, so this has to come after the mask is set. The
        // object lives until the return below, which ends the servers.
        const LocalServers servers(options);
        // The flush that follows matters when the output is a pipe, where the addresses would
        // otherwise sit in the buffer during the wait.
        fmt::print("Content server: {}\nGame server: {}\n", servers.Url(), servers.GameAddress());
        (void)std::fflush(stdout);
        int received = 0;
        sigwait(&quit, &received);
        return 0;
    } catch (const CLI::Success& help) {
        // Success derives from ParseError, so it must be caught first, or a request for help would
        // end as an error.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "morvane-serve: {}; see --help\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "morvane-serve: {}\n", error.what());
        return 1;
    }
}

}  // namespace Serve
