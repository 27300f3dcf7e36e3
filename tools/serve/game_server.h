#pragma once

#include <thread>

#include "tools/serve/loopback.h"

namespace Serve {

// The sample's game server: takes the greeting, delivers fresh keys, answers a login and echoes moves
// (docs/formats.md). A client that breaks the protocol is dropped, with a line on standard error.
class GameServer {
public:
    // A port of 0 means any free one. Throws when it is taken.
    explicit GameServer(int port);
    ~GameServer() { mListener.ShutDown(); }

    int Port() const { return mListener.Port(); }

private:
    void AcceptPlayers() const;

    LoopbackSocket mListener;
    std::jthread mThread;
};

}  // namespace Serve
