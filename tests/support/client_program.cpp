/*
 * Starts the client and the content server as child processes with fixed options, and reads back
 * what they report. The server's address comes from its output, because its ports are chosen only
 * when it runs. The client's output is printed when the running test has failed, and its log of
 * host calls is parsed line by line.
 */
#include "tests/support/client_program.h"

#include <gtest/gtest.h>

#include "support/error.h"
#include "support/files.h"
#include "support/text.h"
#include "tests/support/project_paths.h"

namespace Testing {
namespace {

std::vector<std::string> ClientCommand(const std::string& package, const std::string& data,
                                       const std::vector<std::string>& options) {
    std::vector<std::string> command{
        ProgramPath("morvane-client"), "--package", package, "--data", data, "--headless"};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

std::vector<std::string> ServeCommand(const std::string& out) {
    Support::CreateFolders(out + "/cdn");
    return {ProgramPath("morvane-serve"), out, "--port", "0", "--game-port", "0"};
}

}  // namespace

ClientProgram::ClientProgram(const std::string& package, const std::string& data,
                             const std::vector<std::string>& options)
    : ChildProcess(ClientCommand(package, data, options)) {}

// Runs before the base class's destructor, so the output is still there to print.
ClientProgram::~ClientProgram() {
    if (testing::Test::HasFailure())
        fmt::print("Output of the client:\n{}", Output());
}

std::vector<Support::Json> HostCallArgs(const std::string& hostLog, std::string_view method) {
    std::vector<Support::Json> found;
    // Trim drops the final newline, so that no empty text after it is parsed as JSON.
    for (const std::string& line : Support::Split(Support::Trim(Support::ReadTextFile(hostLog)), "\n")) {
        if (Support::Json call = Support::ParseJson(line); call.at("method") == method)
            found.push_back(std::move(call.at("args")));
    }
    return found;
}

ServeProgram::ServeProgram(const std::string& out) : ChildProcess(ServeCommand(out)) {
    constexpr std::string_view kPrefix = "Content server: ";
    const auto line = WaitForLine(kPrefix);
    // None when the program ended or the time was up. The throw runs the base class's destructor,
    // which kills a program that is still running.
    if (!line)
        throw Support::Error("morvane-serve did not start: {}", Output());
    mUrl = line->substr(line->find(kPrefix) + kPrefix.size());
}

}  // namespace Testing
