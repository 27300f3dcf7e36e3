#pragma once

#include <memory>
#include <string>
#include <thread>

namespace Game {

class TcpSocket;

// Looks a server up and connects a socket to the first of its addresses that answers, on a thread of its
// own. Main thread.
class PendingConnect {
public:
    PendingConnect(TcpSocket& socket, std::string address, int port);
    // Unless it has completed, interrupts the socket. The thread never touches the socket afterwards.
    ~PendingConnect();

    bool IsCompleted() const;
    // Once completed: why it failed, or empty when the connection stands.
    const std::string& Error() const;

private:
    struct Attempt;

    TcpSocket& mSocket;
    std::shared_ptr<Attempt> mAttempt;
    std::jthread mThread;
};

}  // namespace Game
