// The life of a connection. Its messages are in smart_socket_messages.cpp.

#include "net/socket/smart_socket.h"

#include <netinet/in.h>

#include "core/base/log.h"
#include "core/base/timer_manager.h"
#include "core/context/game_context.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/engine_log.h"
#include "net/socket/pending_connect.h"
#include "net/socket/tcp_socket.h"
#include "script/host/lua_table_proxy.h"
#include "script/host/script_hooks.h"

namespace Game {
namespace {

// The first bytes written on a new connection, before OnConnected and before the receive thread
// starts.
constexpr std::string_view kHandshake = "game_client------------";
constexpr double kConnectTimeoutSeconds = 3;
constexpr float kConnectCheckMs = 500;

// -1 is another way to say "none".
int CheckedTimeout(int milliseconds) {
    // -1 is stored as 0, so 0 is the one stored form of "none"; -2 throws.
    if (milliseconds < -1)
        throw Support::ArgumentError("{} ms is no time-out", milliseconds);
    return std::max(milliseconds, 0);
}

}  // namespace

SmartSocket::SmartSocket(std::shared_ptr<Binding::State> luaState, std::shared_ptr<LuaTableProxy> connection)
    : mLuaState(std::move(luaState)), mLuaConnection(std::move(connection)) {}

SmartSocket::~SmartSocket() {
    // Joins the receive thread, which uses this object, before the members are destroyed.
    Close();
}

TcpSocket& SmartSocket::Socket() const {
    if (!mSocket)
        throw Support::StateError("There is no socket: call CreatSocklet first");
    return *mSocket;
}

// Stricter than Socket(): a socket that has been closed still exists, but can no longer be used to
// connect or be configured.
TcpSocket& SmartSocket::OpenSocket() const {
    if (Socket().IsSpent())
        throw Support::StateError("The socket is closed: call CreatSocklet first");
    return *mSocket;
}

void SmartSocket::CreatSocklet() {
    // The old connection's threads refer to the old socket, so they must be finished with it
    // before it is replaced.
    if (mSocket)
        Disconnect();
    mSocket = std::make_unique<TcpSocket>(GameContext::GetInstance().IsIpv6());
}

void SmartSocket::Dispose() {
    if (!mSocket)
        return;
    Engine::LogInfo("关闭socket");
    // The status is set after Close has joined the receive thread; a break that the thread marks
    // while ending is thus overwritten and not reported.
    Close();
    ConnectStatus = ConnectStatusEnum::DisConnect;
}

void SmartSocket::Connect(const std::string& address, int port) {
    TcpSocket& socket = OpenSocket();
    // An attempt under way or a standing connection is kept, and the new request is only logged.
    if (mResult || socket.IsConnected())
        return Log::Debug("错误:重复建立Socke连接，重新连接时请先断开之前的连接");
    if (port < 0 || port > UINT16_MAX)
        throw Support::ArgumentError("{} is no port", port);
    mAddress = address;
    mPort = port;
    Log::Debug("Socket尝试建立连接");
    // Set before the attempt starts, because MarkBroken acts only on HasConnect: a failure right
    // below would otherwise not be reported.
    ConnectStatus = ConnectStatusEnum::HasConnect;
    mConnetTime = Engine::Time().Now();
    try {
        mResult = std::make_shared<PendingConnect>(socket, address, port);
    } catch (const std::system_error& e) {
        return FailConnect(e.what());
    }
    ScheduleConnectCheck();
}

void SmartSocket::ScheduleConnectCheck() {
    // The check belongs to this attempt, which only this object keeps alive.
    TimerManager::GetInstance()->AddTimerTask(kConnectCheckMs, [this, attempt = std::weak_ptr(mResult)] {
        if (!attempt.expired())
            CheckConnect();
    });
}

void SmartSocket::CheckConnect() {
    const auto self = shared_from_this();  // the scripts may drop it
    if (!mResult->IsCompleted()) {
        // The limit is tested only at the 500 ms checks, so the failure comes at the first one
        // past 3 s. A socket that already connected gets another check, as its thread is just
        // about to finish.
        if (!IsConnected() && Engine::Time().Now() - mConnetTime > kConnectTimeoutSeconds)
            FailConnect(" 连接超时");
        else
            ScheduleConnectCheck();
    } else if (const std::string error = mResult->Error(); !error.empty()) {
        FailConnect(error);
    } else {
        // The attempt has completed, so destroying it does not interrupt the socket.
        mResult = nullptr;
        BeginConnection();
    }
}

void SmartSocket::FailConnect(std::string_view reason) {
    // Close leaves the status at HasConnect, and MarkBroken then changes it to BreakConnect. A
    // failed connect thus reaches the scripts as OnDisconnected, like a lost connection.
    Close();
    Engine::LogInfo(fmt::format("连接服务器{}:{}失败:{}", mAddress, mPort, reason));
    MarkBroken();
}

void SmartSocket::BeginConnection() {
    mIsReceive = true;
    if (!Write(Support::AsBytes(kHandshake)))
        return;
    // Reading begins afterwards, so that the scripts may register their first handlers here.
    if (mLuaConnection)
        mLuaConnection->CallMethod(Hook("Connection", "OnConnected").method);
    // OnConnected may have closed the connection, which clears mIsReceive, and then no thread may
    // start. The joinable test keeps a running receiver from being replaced.
    if (mIsReceive && !mReceiver.joinable())
        mReceiver = std::jthread([this] { ReceiveFrames(); });
}

void SmartSocket::Disconnect() {
    // Uses Socket() rather than OpenSocket(), so disconnecting a closed socket does not throw.
    // MarkBroken then changes nothing unless the status is still HasConnect.
    if (TcpSocket& socket = Socket(); Shut == 1) {
        mIsReceive = false;
        socket.ShutDown();
    }
    Close();
    MarkBroken();
}

// Runs on the main thread and completes what MarkBroken began: the receive thread can mark a break
// but cannot join itself, so the closing is left to this call.
bool SmartSocket::TakeBreak() {
    if (ConnectStatus != ConnectStatusEnum::BreakConnect)
        return false;
    // Only the connection that broke: the scripts may have made the next socket since.
    if (mBroken.exchange(nullptr) == mSocket.get())
        Close();
    ConnectStatus = ConnectStatusEnum::DisConnect;
    return true;
}

// The order matters: the flag and the interrupt make the threads stop, resetting mResult and
// mReceiver ends the attempt and joins the receiver, and only then is the socket closed. Closing
// it earlier could leave a thread using a descriptor that the system has given out again.
void SmartSocket::Close() {
    if (!mSocket)
        return;
    mIsReceive = false;
    mSocket->Interrupt();
    mResult = nullptr;
    mReceiver = {};
    mSocket->Close();
}

// Both threads may come here at once; one of them finds the connection standing.
void SmartSocket::MarkBroken() {
    auto standing = ConnectStatusEnum::HasConnect;
    // Only the change from HasConnect succeeds, so a break noticed by both threads is reported
    // once, and after Dispose there is nothing to report.
    if (ConnectStatus.compare_exchange_strong(standing, ConnectStatusEnum::BreakConnect)) {
        mBroken = mSocket.get();
        Engine::LogInfo("断开socket");
    }
}

bool SmartSocket::IsConnected() const {
    return Socket().IsConnected();
}

int SmartSocket::GetReceiveTimeout() const {
    return OpenSocket().ReceiveTimeout;
}

void SmartSocket::SetReceiveTimeoutQuietly(int value) {
    OpenSocket().ReceiveTimeout = CheckedTimeout(value);
}

void SmartSocket::SetReceiveTimeout(int value) {
    // Logged before the check, so a value that is then rejected appears in the log too.
    Engine::LogInfo(std::to_string(value));
    SetReceiveTimeoutQuietly(value);
}

int SmartSocket::GetSendTimeout() const {
    return OpenSocket().SendTimeout;
}

void SmartSocket::SetSendTimeout(int value) {
    OpenSocket().SendTimeout = CheckedTimeout(value);
}

void SmartSocket::ShowLog() const {
    const TcpSocket& socket = OpenSocket();
    // All lines are built before the first is logged, so an exception while querying the socket
    // leaves no partial report.
    const std::string lines[] = {
        fmt::format("Socket接收缓冲区大小: {:.1f}k", TcpSocket::kBufferSize / 1024.0),
        fmt::format("Socket发送缓冲区大小: {:.1f}k", TcpSocket::kBufferSize / 1024.0),
        fmt::format("Socket数据包生存时间(TTL): {}", socket.Option(IPPROTO_IP, IP_TTL)),
        fmt::format("Socket是否工作在阻塞模式: {}", socket.IsBlocking() ? "True" : "False"),
        fmt::format("Socket发送超时时间: {}ms", socket.SendTimeout.load()),
        fmt::format("Socket接收超时时间: {}ms", socket.ReceiveTimeout.load()),
    };
    for (const std::string& line : lines)
        Engine::LogInfo(line);
}

std::string SmartSocket::ToString() const {
    return fmt::format("目标服务器地址:{}:{}", mAddress, mPort);
}

}  // namespace Game
