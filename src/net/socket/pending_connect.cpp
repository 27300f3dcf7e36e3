#include "net/socket/pending_connect.h"

#include <atomic>
#include <list>

#include <netdb.h>

#include "net/socket/tcp_socket.h"

namespace Game {

struct PendingConnect::Attempt {
    enum class Stage { LookingUp, Connecting, Abandoned };

    void Run(TcpSocket& socket, int family, const std::string& address, int port) {
        const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_family = family, .ai_socktype = SOCK_STREAM};
        addrinfo* found = nullptr;
        const int status = getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found);
        const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
        if (stage.exchange(Stage::Connecting) == Stage::Abandoned)
            return;
        if (status != 0)
            error = gai_strerror(status);
        for (; found && !socket.IsSpent(); found = found->ai_next) {
            try {
                socket.Connect(*found);
                return error.clear();
            } catch (const std::system_error& e) {
                error = e.code().message();
            }
        }
    }

    std::atomic<Stage> stage{Stage::LookingUp};
    std::atomic<bool> isCompleted{false};
    std::string error;
};

PendingConnect::PendingConnect(TcpSocket& socket, std::string address, int port)
    : mSocket(socket), mAttempt(std::make_shared<Attempt>()) {
    // An address in digits needs no name server, so its thread can always be waited for.
    if (address.find_first_not_of("0123456789.") == std::string::npos)
        mAttempt->stage = Attempt::Stage::Connecting;
    mThread = std::jthread([attempt = mAttempt, &socket, family = socket.Family(), address, port] {
        try {
            attempt->Run(socket, family, address, port);
        } catch (const std::exception& e) {
            attempt->error = e.what();
        }
        attempt->isCompleted = true;
    });
}

PendingConnect::~PendingConnect() {
    // The system's name lookup cannot be interrupted and may take many seconds. Such a thread is set aside
    // and joined once it has ended; the list is never destroyed, so that quitting does not wait either.
    static auto& sSetAside = *new std::list<std::pair<std::shared_ptr<Attempt>, std::jthread>>;
    sSetAside.remove_if([](const auto& entry) { return entry.first->isCompleted.load(); });

    auto lookingUp = Attempt::Stage::LookingUp;
    if (!IsCompleted())
        mSocket.Interrupt();
    if (mAttempt->stage.compare_exchange_strong(lookingUp, Attempt::Stage::Abandoned))
        sSetAside.emplace_back(mAttempt, std::move(mThread));
}

bool PendingConnect::IsCompleted() const {
    return mAttempt->isCompleted;
}

const std::string& PendingConnect::Error() const {
    return mAttempt->error;
}

}  // namespace Game
