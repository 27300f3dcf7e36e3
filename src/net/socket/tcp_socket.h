#pragma once

#include <atomic>
#include <chrono>
#include <span>
#include <system_error>

#include "support/bytes.h"

struct addrinfo;

namespace Game {

// One system TCP socket whose every wait can be interrupted. One thread may read while another writes.
// Failures are std::system_error with the POSIX code.
class TcpSocket {
public:
    using Clock = std::chrono::steady_clock;

    explicit TcpSocket(bool ipv6);
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    ~TcpSocket() { Close(); }

    int Family() const { return mFamily; }
    bool IsConnected() const { return mIsConnected && !mIsInterrupted; }
    // From Interrupt on: it will never carry anything again.
    bool IsSpent() const { return mIsInterrupted; }

    // Blocks until the connection stands. After a failure another address may be tried.
    void Connect(const addrinfo& address);

    // Takes what has arrived, waiting for it until the deadline. 0 after the deadline or an Interrupt. The
    // peer's close is the error ECONNRESET, and ReceiveTimeout passing first without a byte is ETIMEDOUT.
    std::size_t Read(std::span<std::uint8_t> buffer, Clock::time_point deadline);
    // Blocks until all is with the system. Fails with ETIMEDOUT when the peer takes nothing for SendTimeout,
    // and with ECANCELED after an Interrupt or when the application quits.
    void Write(Support::ByteView bytes);

    // Any thread. Ends the waits, now and for good.
    void Interrupt();
    void ShutDown();
    // Only when no other thread is inside an operation.
    void Close();

    int Option(int level, int name) const;
    // The sizes asked for: the system reports twice as much, its own bookkeeping included.
    static constexpr int kBufferSize = 16384;
    // The descriptor's own mode. Reads and writes block all the same, in waits that Interrupt can end.
    bool IsBlocking() const;

    // Milliseconds; 0 is none. Either may change while another thread waits: a read measures the new value
    // from its own start, a write from its last progress.
    std::atomic<int> SendTimeout{0};
    std::atomic<int> ReceiveTimeout{0};

private:
    // False when the time is up or the socket is interrupted.
    bool Wait(short events, Clock::time_point deadline) const;

    int mFamily;
    int mDescriptor = -1;
    int mWakeUp = -1;
    std::atomic<bool> mIsConnected{false};
    std::atomic<bool> mIsInterrupted{false};
};

}  // namespace Game
