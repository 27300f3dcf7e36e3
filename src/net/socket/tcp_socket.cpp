/*
 * Turns a non-blocking descriptor into blocking calls that another thread can end. Connect, Read
 * and Write try the system call first and go to Wait only when it would block; Wait polls the
 * socket together with an event descriptor that Interrupt signals. The interrupted flag is never
 * cleared, so a socket that was interrupted or closed cannot be used again. Close gives up both
 * descriptors and therefore has to come after the other threads have left.
 */
#include "net/socket/tcp_socket.h"

#include <algorithm>
#include <array>
#include <climits>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/runtime/runtime.h"

namespace Game {
namespace {

using namespace std::chrono_literals;

[[noreturn]] void Fail(int code) {
    throw std::system_error(code, std::generic_category());
}

// Longest single wait inside Read, and so about the longest delay before a changed ReceiveTimeout
// is noticed.
constexpr auto kTimeoutSlice = 200ms;

// EINPROGRESS is what a non-blocking connect answers while it is under way, and EINTR is a signal;
// neither is a failure.
bool WouldBlock(int code) {
    return code == EAGAIN || code == EINPROGRESS || code == EINTR;
}

}  // namespace

TcpSocket::TcpSocket(bool ipv6) : mFamily(ipv6 ? AF_INET6 : AF_INET) {
    mDescriptor = socket(mFamily, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (mDescriptor >= 0)
        mWakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The event descriptor is made only after the socket succeeded, so this one test covers both
    // failures. The code is saved before Close can change errno, and Close is called here because
    // no destructor runs when a constructor throws.
    if (mWakeUp < 0) {
        const int code = errno;
        Close();
        Fail(code);
    }
    setsockopt(mDescriptor, SOL_SOCKET, SO_RCVBUF, &kBufferSize, sizeof kBufferSize);
    setsockopt(mDescriptor, SOL_SOCKET, SO_SNDBUF, &kBufferSize, sizeof kBufferSize);
    // Frames are written whole, so nothing is gained by holding one back for the last one's acknowledgement.
    const int on = 1;
    setsockopt(mDescriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void TcpSocket::Connect(const addrinfo& address) {
    int code = connect(mDescriptor, address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
    // The socket also turns writable when the attempt has failed, so SO_ERROR gives the real
    // outcome, 0 being success. Wait has no time limit here and returns false only after an
    // interrupt.
    if (WouldBlock(code))
        code = Wait(POLLOUT, Clock::time_point::max()) ? Option(SOL_SOCKET, SO_ERROR) : ECANCELED;
    if (code != 0) {
        const sockaddr none{AF_UNSPEC};  // makes the socket fit for another attempt
        std::ignore = connect(mDescriptor, &none, sizeof none);
        Fail(code);
    }
    mIsConnected = true;
}

std::size_t TcpSocket::Read(std::span<std::uint8_t> buffer, Clock::time_point deadline) {
    const auto start = Clock::now();
    while (!mIsInterrupted) {
        const ssize_t count = recv(mDescriptor, buffer.data(), buffer.size(), 0);
        if (count > 0)
            return static_cast<std::size_t>(count);
        // The buffer must not be empty: recv would return 0 for it too, which counts here as the
        // peer's close.
        const int code = count == 0 ? ECONNRESET : errno;
        if (code == ENOBUFS)
            std::this_thread::sleep_for(30ms);
        else if (!WouldBlock(code))
            Fail(code);
        // Read again after every slice of the wait, so that a new time-out reaches a read that waits already.
        const int timeout = ReceiveTimeout;
        // With a deadline 5 s away and a ReceiveTimeout of 3000, the read fails with ETIMEDOUT
        // after 3 s; with a deadline 2 s away it returns 0 after 2 s.
        const auto limit =
            timeout > 0 ? std::min(deadline, start + std::chrono::milliseconds(timeout)) : deadline;
        if (Clock::now() >= limit) {
            if (limit < deadline)
                Fail(ETIMEDOUT);
            break;
        }
        Wait(POLLIN, std::min(limit, Clock::now() + kTimeoutSlice));
    }
    return 0;
}

void TcpSocket::Write(Support::ByteView bytes) {
    auto lastProgress = Clock::now();
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a broken connection an EPIPE error instead of a signal that would end
        // the process.
        if (const ssize_t count = send(mDescriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); count >= 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(count));
            lastProgress = Clock::now();
            continue;
        }
        if (!WouldBlock(errno))
            Fail(errno);
        if (mIsInterrupted || Engine::Runtime::IsQuitting())
            Fail(ECANCELED);
        if (SendTimeout > 0 && Clock::now() - lastProgress >= std::chrono::milliseconds(SendTimeout))
            Fail(ETIMEDOUT);
        // Quitting does not signal the event descriptor, so the wait is kept short to notice it
        // within about 20 ms.
        Wait(POLLOUT, Clock::now() + 20ms);
    }
}

// True means that poll reported something on the socket, which may be an error too; the caller's
// next system call tells which.
bool TcpSocket::Wait(short events, Clock::time_point deadline) const {
    std::array watched{pollfd{mDescriptor, events}, pollfd{mWakeUp, POLLIN}};
    for (auto now = Clock::now(); !mIsInterrupted && now < deadline; now = Clock::now()) {
        // Rounded up, so that 0.4 ms left becomes a wait of 1 ms and not a spin with 0. A wait
        // longer than an int can hold is cut, and the loop goes round again.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        const int ready =
            poll(watched.data(), watched.size(), static_cast<int>(std::min<long>(left, INT_MAX)));
        if (ready < 0 && errno != EINTR)
            Fail(errno);
        if (ready > 0)
            return !mIsInterrupted;
    }
    return false;
}

void TcpSocket::Interrupt() {
    // The event is never read back, so it stays signalled and also ends a poll that starts just
    // after this call.
    if (!mIsInterrupted.exchange(true))
        eventfd_write(mWakeUp, 1);
}

// Ends the traffic both ways but keeps the descriptor, so a thread still using it does not meet a
// number that was given to another file.
void TcpSocket::ShutDown() {
    shutdown(mDescriptor, SHUT_RDWR);
}

void TcpSocket::Close() {
    mIsInterrupted = true;
    for (int* descriptor : {&mDescriptor, &mWakeUp}) {
        // Set to -1 with the close, so a second Close, such as the destructor's, does nothing.
        if (*descriptor >= 0)
            close(std::exchange(*descriptor, -1));
    }
}

bool TcpSocket::IsBlocking() const {
    const int flags = fcntl(mDescriptor, F_GETFL);
    if (flags < 0)
        Fail(errno);
    return (flags & O_NONBLOCK) == 0;
}

int TcpSocket::Option(int level, int name) const {
    int value = 0;
    socklen_t size = sizeof value;
    if (getsockopt(mDescriptor, level, name, &value, &size) != 0)
        Fail(errno);
    return value;
}

}  // namespace Game
