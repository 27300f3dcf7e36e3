#pragma once

// The client's one TCP connection to the game server. Scripts drive it, and hear "OnConnected" and
// "OnDisconnected" on their "Connection" table; the wire format is in docs/formats.md.
//
// Each connection has its own system socket, connect attempt and receive thread, and all three have ended
// before the next connection begins. Operations belong to the main thread.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "binding/fwd.h"
#include "core/base/segment_queue.h"
#include "net/protocol/protocol_field.h"
#include "net/socket/frame.h"
#include "support/bytes.h"

namespace Game {

class LuaTableProxy;
class PendingConnect;
class TcpSocket;

enum class ConnectStatusEnum {
    HasConnect = 0,    // a connect is under way or the connection stands
    DisConnect = 1,    // no connection, nothing pending
    BreakConnect = 2,  // the connection was lost and the scripts have not yet been told
};

// Owned by a shared_ptr.
class SmartSocket : public std::enable_shared_from_this<SmartSocket> {
public:
    using FieldListPtr = std::shared_ptr<const FieldList>;
    using Matedata = std::unordered_map<double, FieldListPtr>;  // by command number
    using MessageQueue = SegmentQueue<std::optional<ProtocolBytes>>;

    SmartSocket(std::shared_ptr<Binding::State> luaState, std::shared_ptr<LuaTableProxy> connection);
    ~SmartSocket();

    // Needed before every Connect. A connection of the earlier socket is disconnected.
    void CreatSocklet();
    // Ends the connection and its threads without telling the scripts.
    void Dispose();

    // From here to ShowLog, everything throws StateError before the first CreatSocklet. All but Send,
    // Disconnect and IsConnected also throw once the socket is closed.

    // `address` may be a host name. The outcome is checked every 500 ms, for 3 seconds.
    void Connect(const std::string& address, int port);
    // The dispatcher reports it at its next step, unless a Connect comes first.
    void Disconnect();
    bool IsConnected() const;

    // Encodes the table and writes one frame before it returns. Whatever prevents that is logged, and a
    // socket error disconnects.
    void Send(double cmd, const Binding::Table& data);
    // Blocks for `size` bytes. None when receiving is switched off; throws ReceiveException when the
    // milliseconds have passed or the connection has ended.
    std::optional<Support::Bytes> Receive(int size, int receiveTimeout);

    // In milliseconds; 0 is none. A send or a read that times out is a socket error, and disconnects: with a
    // receive time-out a silent server is left after that long, without one at the frame's deadline.
    int GetReceiveTimeout() const;
    void SetReceiveTimeoutQuietly(int value);
    int GetSendTimeout() const;
    void SetSendTimeout(int value);
    void SetReceiveTimeout(int value);
    void SetRecTimeout(int value) { SetReceiveTimeout(value); }
    void SetRecDirTimeout() { SetReceiveTimeoutQuietly(100); }
    void ShowLog() const;

    const std::string& Address() const { return mAddress; }
    int Port() const { return mPort; }
    std::string ToString() const;

    // Frames are queued only for commands that have a receive layout and at least one handler name.
    void AddHandler(double cmd, const std::string& callbackName);
    void RemoveHandler(double cmd, const std::string& callbackName);

    // Both tables map command numbers to layouts. The first fault is logged and ends the call; what was
    // loaded up to it stays.
    void LoadProtocalMatedata(const Binding::Table& recv, const Binding::Table& send);
    Matedata RecvMatedata() const;
    FieldListPtr FindRecvFields(double cmd) const;

    // The codec of net/bindings/body_codec.h, in this socket's VM.
    void LuaTableToBytes(const FieldList& spec, const Binding::Table& data, Support::Bytes& writer) const;
    void BytesToLuaTable(std::string_view path, const FieldList& spec, Support::ByteReader& reader) const;

    // For the dispatcher: the received messages, and whether a break waits to be reported, which it then
    // no longer does.
    MessageQueue& Messages() { return mMessages; }
    bool TakeBreak();

    std::atomic<int> Shut{0};  // 1: a disconnect shuts both directions down before it closes
    std::atomic<ConnectStatusEnum> ConnectStatus{ConnectStatusEnum::DisConnect};

private:
    TcpSocket& Socket() const;
    TcpSocket& OpenSocket() const;
    void ScheduleConnectCheck();
    void CheckConnect();
    void FailConnect(std::string_view reason);
    void BeginConnection();
    bool Write(Support::ByteView bytes);
    void Close();
    void MarkBroken();

    void ReceiveFrames();
    void Accept(ProtocolBytes message);

    std::shared_ptr<Binding::State> mLuaState;
    std::shared_ptr<LuaTableProxy> mLuaConnection;
    std::string mAddress;
    int mPort = 0;
    double mConnetTime = 0;
    Support::Bytes mSendStream;
    Matedata mSendMatedata;

    mutable std::mutex mTablesLock;  // of the two tables that the receive thread reads
    Matedata mRecvMatedata;
    std::unordered_map<double, std::vector<std::string>> mHandlers;

    MessageQueue mMessages;
    std::atomic<bool> mIsReceive{false};  // from the greeting to the end of the connection
    std::unique_ptr<TcpSocket> mSocket;
    // The socket of the break that waits to be reported. A socket is replaced only after its receive thread
    // has been joined, so the thread may name the current one.
    std::atomic<const TcpSocket*> mBroken{nullptr};
    std::shared_ptr<PendingConnect> mResult;
    std::jthread mReceiver;
};

}  // namespace Game
