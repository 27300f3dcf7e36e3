#include "tools/serve/loopback.h"

#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/error.h"

namespace Serve {
namespace {

void SwitchOn(int descriptor, int level, int option) {
    const int on = 1;
    setsockopt(descriptor, level, option, &on, sizeof on);
}

// `attach` is bind or connect.
bool Attach(int descriptor, int port, int (*attach)(int, const sockaddr*, socklen_t)) {
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    return attach(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

}  // namespace

LoopbackSocket LoopbackSocket::Listen(int port, int backlog) {
    LoopbackSocket listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    SwitchOn(listener.mDescriptor, SOL_SOCKET, SO_REUSEADDR);
    SwitchOn(listener.mDescriptor, IPPROTO_TCP, TCP_NODELAY);  // its connections inherit this
    if (!Attach(listener.mDescriptor, port, bind) || listen(listener.mDescriptor, backlog) != 0)
        throw Support::Error("cannot listen on port {}", port);
    return listener;
}

LoopbackSocket LoopbackSocket::Connect(int port) {
    LoopbackSocket connection(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!Attach(connection.mDescriptor, port, connect))
        throw Support::Error("cannot connect to port {}", port);
    return connection;
}

LoopbackSocket::~LoopbackSocket() {
    if (mDescriptor >= 0)
        close(mDescriptor);
}

int LoopbackSocket::Port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

LoopbackSocket LoopbackSocket::Accept() const {
    int accepted = -1;
    do {
        accepted = accept4(mDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
    } while (accepted < 0 && (errno == EINTR || errno == ECONNABORTED));
    return LoopbackSocket(accepted);
}

std::string LoopbackSocket::Read(std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = TEMP_FAILURE_RETRY(recv(mDescriptor, bytes.data() + filled, count - filled, 0));
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

bool LoopbackSocket::Write(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t sent = TEMP_FAILURE_RETRY(send(mDescriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL));
        if (sent < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void LoopbackSocket::ShutDown() const {
    shutdown(mDescriptor, SHUT_RDWR);
}

}  // namespace Serve
