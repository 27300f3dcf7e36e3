#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Serve {

// A blocking TCP socket on 127.0.0.1: a listener, or one end of a connection.
class LoopbackSocket {
public:
    // A port of 0 means any free one. Both throw when they fail.
    static LoopbackSocket Listen(int port, int backlog = 64);
    static LoopbackSocket Connect(int port);

    LoopbackSocket() = default;
    LoopbackSocket(LoopbackSocket&& other) noexcept : mDescriptor(std::exchange(other.mDescriptor, -1)) {}
    LoopbackSocket& operator=(LoopbackSocket other) noexcept {
        std::swap(mDescriptor, other.mDescriptor);
        return *this;
    }
    ~LoopbackSocket();

    explicit operator bool() const { return mDescriptor >= 0; }
    int Port() const;

    // Empty after ShutDown.
    LoopbackSocket Accept() const;
    // Fewer bytes only when the connection has ended.
    std::string Read(std::size_t count) const;
    bool Write(std::string_view bytes) const;
    // Any thread. Ends the connection, and whatever call is blocked on it.
    void ShutDown() const;

private:
    explicit LoopbackSocket(int descriptor) : mDescriptor(descriptor) {}

    int mDescriptor = -1;
};

}  // namespace Serve
