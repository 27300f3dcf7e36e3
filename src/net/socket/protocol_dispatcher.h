#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/socket/smart_socket.h"
#include "support/bytes.h"

namespace Game {

// Hands the socket's received messages to the scripts, on the main thread. Owned by a shared_ptr.
class ProtocolDispatcher : public std::enable_shared_from_this<ProtocolDispatcher> {
public:
    static constexpr int kMessagesPerTick = 6;
    static constexpr const char* recv_data_str = "connection_recv_data";

    ProtocolDispatcher(std::shared_ptr<SmartSocket> socket, std::shared_ptr<Binding::State> luaState,
                       std::shared_ptr<LuaTableProxy> connection);

    // Once a fixed step: reports a lost connection, then calls "CallHandlers" for each of the next few
    // messages, with its body decoded into the global `recv_data_str`. Failures are logged.
    void OnTick();

    SmartSocket::MessageQueue& Queue() const { return mSocket->Messages(); }

    // True leaves the bodies to the scripts, which use the operations below inside "CallHandlers".
    bool IsUseLuaParser = false;

    // Each reads on in the message being dispatched, and throws FormatError past its end.
    template <class Integer>
    Integer Read() {
        return mReceiveReader.Read<Integer>();
    }
    std::string ReadString();
    Support::Bytes ReadBytes();
    float ReadFloat();  // from the 8 bytes of a double

private:
    void Dispatch(ProtocolBytes message);
    void Decode(int cmd);

    std::shared_ptr<SmartSocket> mSocket;
    std::shared_ptr<Binding::State> mLuaState;
    std::shared_ptr<LuaTableProxy> mLuaConnection;
    Support::Bytes mReceiveStream;
    Support::ByteReader mReceiveReader{Support::ByteView()};
};

}  // namespace Game
