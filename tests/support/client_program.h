// The real programs, started on a packed game.
//
//     GameSource game;
//     ServeProgram server(game.Out());
//     game.Pack("v1", server.Url());
//     ClientProgram client(game.Package(), game.Folder / "data", {"--alerts", "submit"});
//     ASSERT_TRUE(client.WaitForLine(kLaunchEnded));
//     EXPECT_EQ(client.Stop(SIGTERM), 0);
#pragma once

#include <csignal>

#include "support/json.h"
#include "tests/support/child_process.h"

namespace Testing {

// Lines of the client's log.
inline constexpr const char* kLaunchEnded = "========== AllProcessor, End";
inline constexpr const char* kResourcesReady = "========== DealSetupLuaFiles";
inline constexpr const char* kAlertShown = "----------> ShowAlertWindow";

// morvane-client, headless. Its output is printed if the test has failed.
class ClientProgram : public ChildProcess {
public:
    ClientProgram(const std::string& package, const std::string& data,
                  const std::vector<std::string>& options = {});
    ~ClientProgram();
};

// The arguments of each call of `method` in a file that `--host-log` wrote, in their order.
std::vector<Support::Json> HostCallArgs(const std::string& hostLog, std::string_view method);

// morvane-serve on free ports; it is listening when the constructor returns. `out` need not be packed yet.
class ServeProgram : public ChildProcess {
public:
    explicit ServeProgram(const std::string& out);

    // Of the content server.
    const std::string& Url() const { return mUrl; }

private:
    std::string mUrl;
};

}  // namespace Testing
