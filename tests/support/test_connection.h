#pragma once

#include <string>
#include <string_view>

#include "net/socket/protocol_dispatcher.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"
#include "tools/serve/loopback.h"

namespace Testing {

// "01 00 ff" gives those three bytes.
std::string Hex(std::string_view digits);

// A context and a script VM with the game connection, whose dispatcher runs at each fixed step, and the
// server's end of it for the test to play by hand.
//
// Scripts have `socket`, `dispatcher`, `port`, and `heard`: what "Connection" was told, in order, such as
// {"connected", 1001, "disconnected"}. `onMessage(cmd)` and `onConnected()` are called if they exist.
class TestConnection : public TestContext {
public:
    TestConnection();
    ~TestConnection();

    // Connects, takes the greeting on Peer and empties `heard`.
    void Connect(const std::string& address = "127.0.0.1");
    // Steps until `heard` has this many entries, with the clock running; then gives them, between blanks.
    std::string Heard(int count);

    TestScripts Lua;
    std::shared_ptr<Game::SmartSocket> Socket;
    std::shared_ptr<Game::ProtocolDispatcher> Dispatcher;
    Serve::LoopbackSocket Listener = Serve::LoopbackSocket::Listen(0);
    Serve::LoopbackSocket Peer;
};

}  // namespace Testing
