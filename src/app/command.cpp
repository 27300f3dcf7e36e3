/*
 * Turns the command line into a Command, runs the client with it and maps the outcome to an exit
 * status. Declare ties the options to the fields of the Command, some through setters that throw a
 * validation error on bad text. Run then starts the quit watch, the client and the main loop, in
 * that order. RunCommand catches what parsing or running throws: bad usage and a failed start each
 * give one line on stderr, while a request for help is left to the parser.
 */
#include "app/command.h"

#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/client.h"
#include "app/quit_watch.h"
#include "core/behaviours/game_reset.h"
#include "engine/assets/picture.h"
#include "engine/runtime/engine_log.h"
#include "support/text.h"

namespace App {
namespace {

using Choice = Game::AlertWindow::Choice;

// Without maxSeconds there is no time limit, and an empty screenshot path means that none is
// saved.
struct Command {
    ClientOptions client;
    std::optional<double> maxSeconds;
    std::string screenshot;
};

void Complain(std::string_view reason) {
    fmt::print(stderr, "morvane-client: {}\n", Support::ReplaceAll(Support::Trim(reason), "\n", " "));
}

void SetScreen(ClientOptions& options, const std::string& text) {
    const auto sides = Support::Split(text, "x");
    const auto side = [&](std::size_t index) {
        // Text without exactly two parts gives 0 for a side, and so ends in the same error as an
        // unreadable number. "1280x720" gives 1280 and 720, while "1280", "0x720" and "1280x720x1"
        // are refused.
        const int pixels = sides.size() == 2 ? Support::ParseNumber<int>(sides[index]).value_or(0) : 0;
        if (pixels < 1 || pixels > Engine::Picture::kMaxSide)
            throw CLI::ValidationError(
                "--screen", fmt::format("{} is not WxH, each from 1 to {}", text, Engine::Picture::kMaxSide));
        return pixels;
    };
    // If the second side is bad, the width has already been changed, but the exception ends the
    // parsing, so no client starts with it.
    options.ScreenWidth = side(0);
    options.ScreenHeight = side(1);
}

void SetMaxSeconds(Command& command, const std::string& text) {
    command.maxSeconds = Support::ParseNumber<double>(text);
    // Unreadable text leaves the optional empty, and an empty optional is not greater than 0.
    // Writing the test as a negation also refuses NaN, which a test for "<= 0" would let through.
    if (!(command.maxSeconds > 0))
        throw CLI::ValidationError("--max-seconds", text + " is not a positive number");
}

template <class Target, class Value>
void AddChoice(CLI::App& parser, const std::string& name, Target& target,
               const std::map<std::string, Value>& choices, const std::string& description) {
    // The membership check runs before the callback, so at() only meets names that are in the map.
    // The map is copied into the callback because callers pass a temporary, which is gone by the
    // time of parsing; the target is held by reference and must live until then.
    parser
        .add_option_function<std::string>(
            name, [&target, choices](const std::string& text) { target = choices.at(text); }, description)
        ->check(CLI::IsMember(choices));
}

void Declare(CLI::App& parser, Command& command) {
    ClientOptions& client = command.client;
    // A later value wins, so that a script can give defaults and pass its own arguments on.
    parser.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    parser.add_option("--package", client.PackageFolder, "The installation package")
        ->type_name("DIR")
        ->required();
    parser.add_option("--data", client.DataFolder, "The persistent data folder")
        ->type_name("DIR")
        ->required();
    parser.add_flag("--headless", client.Headless, "Open no window");
    AddChoice<Engine::Platform, Engine::Platform>(parser, "--platform", client.Platform,
                                                  {{"android", Engine::Platform::Android},
                                                   {"ios", Engine::Platform::Ios},
                                                   {"pc", Engine::Platform::Pc}},
                                                  "The platform to report (android)");
    parser
        .add_option_function<std::string>(
            "--screen", [&](const std::string& text) { SetScreen(client, text); }, "In pixels (1280x720)")
        ->type_name("WxH");
    parser
        .add_option_function<std::string>(
            "--max-seconds", [&](const std::string& text) { SetMaxSeconds(command, text); },
            "End after so long")
        ->type_name("N");
    parser.add_option("--screenshot", command.screenshot, "Save the last frame")->type_name("PNG");
    AddChoice<std::optional<Choice>, Choice>(parser, "--alerts", client.Alerts,
                                             {{"submit", Choice::Submit}, {"cancel", Choice::Cancel}},
                                             "Tap this button whenever the launcher's alert shows");
    parser.add_option("--host-log", client.HostLog, "Write each host call as a line of JSON")
        ->type_name("FILE");
    parser.footer(
        "Status: 0 after a quit, 1 when it could not start, 2 for bad usage, 3 when the time ran out or "
        "a quit found the main thread stuck.");
}

// Holds the log back until the client has started, so that a failure is one line and no more.
std::unique_ptr<Client> StartQuietly(const ClientOptions& options) {
    std::string held;
    Engine::RedirectLog([&held](std::string_view line) { held += line; });
    // Declared after the held text, so that the log lets go of the string before it is destroyed.
    // If the client's constructor throws, the held text is dropped and only the complaint remains.
    const Support::ScopeExit restore([] { Engine::RedirectLog({}); });
    auto client = std::make_unique<Client>(options);
    Engine::RedirectLog({});
    std::fwrite(held.data(), 1, held.size(), stdout);
    std::fflush(stdout);
    return client;
}

int Run(const Command& command) {
    // With SIGPIPE ignored, writing to a closed pipe fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Before the client, so that it also watches the client's end and takes the quit signals.
    const QuitWatch watch(command.maxSeconds);
    const std::unique_ptr<Client> client = StartQuietly(command.client);
    client->Runtime().Run();
    // Taken between the end of the loop and the destruction of the client, while there is still a
    // rendered frame to read.
    if (!command.screenshot.empty())
        Client::SaveScreenshot(command.screenshot);
    Game::GameReset::LeaveReadersToProcessEnd();  // the process ends with the client
    // This result is settled before the client is destroyed. Should that destruction hang, the
    // watch ends the process itself with kOutOfTime.
    return watch.HasRunOut() ? kOutOfTime : kQuit;
}

}  // namespace

int RunCommand(int argc, const char* const* argv) {
    Command command;
    CLI::App parser("Runs a game on the Morvane client.", "morvane-client");
    Declare(parser, command);
    try {
        parser.parse(argc, argv);
        return Run(command);
    } catch (const CLI::Success& help) {
        // Success derives from ParseError, so this handler has to come first; otherwise a call for
        // help would be reported as bad usage.
        return parser.exit(help);
    } catch (const CLI::ParseError& error) {
        Complain(std::string(error.what()) + "; see --help");
        return kBadUsage;
    } catch (const std::exception& error) {
        Complain(error.what());
        return kCannotStart;
    }
}

}  // namespace App
