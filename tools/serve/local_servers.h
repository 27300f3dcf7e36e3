#pragma once

#include <memory>
#include <string>
#include <thread>

#include "tools/serve/game_server.h"

namespace httplib {
class Server;
}

namespace Serve {

// A port of 0 means any free one.
struct Options {
    std::string out;  // the packer's output folder; its cdn/ must exist, but may be filled later
    int port = 0;
    int gamePort = 0;
};

// The servers that a client needs on a developer's machine, on loopback only. They run on threads of their
// own for as long as this object lives.
class LocalServers {
public:
    // Throws when a port is taken or the folder is missing.
    explicit LocalServers(const Options& options);
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;
    ~LocalServers();

    // "http://127.0.0.1:PORT", which the packer takes as --url.
    std::string Url() const;
    // "127.0.0.1:PORT".
    std::string GameAddress() const;

private:
    GameServer mGame;
    std::unique_ptr<httplib::Server> mWeb;
    int mPort = 0;
    std::jthread mWebThread;
};

// morvane-serve itself: prints each server's address, then serves until SIGINT or SIGTERM. Returns the exit
// status.
int RunCommand(int argc, const char* const* argv);

}  // namespace Serve
