// What travels over a connection: the layouts, the handler names, sending, and the receive thread.

#include <algorithm>

#include "binding/state.h"
#include "core/base/log.h"
#include "engine/runtime/engine_log.h"
#include "net/bindings/body_codec.h"
#include "net/protocol/field_loader.h"
#include "net/protocol/wire_values.h"
#include "net/socket/smart_socket.h"
#include "net/socket/tcp_socket.h"
#include "support/event.h"

namespace Game {

// The two tables load in turn under one try block: an exception while reading `recv` also leaves
// `send` unread, and layouts stored before the failure stay in use. A command loaded again gets
// the new list in place of the old one.
void SmartSocket::LoadProtocalMatedata(const Binding::Table& recv, const Binding::Table& send) {
    auto load = [this](const Binding::Table& commands, Matedata& into) {
        LoadFieldLists(commands, [&](double cmd, FieldList fields) {
            // Lists are shared and constant, so a lookup hands out a pointer, and a list in use
            // outlives its replacement in the table.
            auto shared = std::make_shared<const FieldList>(std::move(fields));
            // Held for one store at a time, so the receive thread's lookups need not wait while
            // the rest of the table is read.
            std::lock_guard lock(mTablesLock);
            into[cmd] = std::move(shared);
        });
    };
    try {
        load(recv, mRecvMatedata);
        load(send, mSendMatedata);
    } catch (const std::exception& e) {
        Log::Error("LoadProtocalMatedata failed: {}", e.what());
    }
}

// Gives a copy of the map, which the caller can walk without the lock; the field lists themselves
// are shared, not copied.
SmartSocket::Matedata SmartSocket::RecvMatedata() const {
    std::lock_guard lock(mTablesLock);
    return mRecvMatedata;
}

// Null means that the command has no receive layout. The pointer stays valid after the lock is
// gone, even if the layout is loaded again meanwhile.
SmartSocket::FieldListPtr SmartSocket::FindRecvFields(double cmd) const {
    std::lock_guard lock(mTablesLock);
    const auto found = mRecvMatedata.find(cmd);
    return found == mRecvMatedata.end() ? nullptr : found->second;
}

void SmartSocket::AddHandler(double cmd, const std::string& callbackName) {
    std::lock_guard lock(mTablesLock);
    // Duplicates are kept: a name added twice stands in the list twice and takes two RemoveHandler
    // calls to go.
    mHandlers[cmd].push_back(callbackName);
}

void SmartSocket::RemoveHandler(double cmd, const std::string& callbackName) {
    std::lock_guard lock(mTablesLock);
    const auto names = mHandlers.find(cmd);
    if (names == mHandlers.end())
        return;
    if (const auto name = std::ranges::find(names->second, callbackName); name != names->second.end())
        names->second.erase(name);
    // Accept only asks whether the command has an entry, so an empty list left behind would let
    // messages without a handler into the queue.
    if (names->second.empty())
        mHandlers.erase(names);
}

void SmartSocket::LuaTableToBytes(const FieldList& spec, const Binding::Table& data,
                                  Support::Bytes& writer) const {
    EncodeBody(spec, data, writer);
}

void SmartSocket::BytesToLuaTable(std::string_view path, const FieldList& spec,
                                  Support::ByteReader& reader) const {
    DecodeBody(*mLuaState, path, spec, reader);
}

// Nothing is returned to the caller: a refused or failed send shows in the log at most.
void SmartSocket::Send(double cmd, const Binding::Table& data) {
    // Receiving is switched on with the greeting, and no frame may go before that.
    if (!IsConnected() || !mIsReceive || ConnectStatus != ConnectStatusEnum::HasConnect)
        return Engine::LogInfo(fmt::format("在socket连接未建立时尝试发送协议号为{}的数据", cmd));
    const auto found = mSendMatedata.find(cmd);
    if (found == mSendMatedata.end())
        return Engine::LogInfo(fmt::format("找不到协议号为{}的数据规格描述，无法发送此数据", cmd));

    // Reading the table may run a script's metamethod, and that may load layouts, send or disconnect.
    const FieldListPtr fields = found->second;
    // The buffer is moved out for the time of the encoding, so a nested Send fills one of its own
    // instead of overwriting this frame. The scope guard puts it back on every way out, the failed
    // encoding included, and its memory serves the next send.
    Support::Bytes frame = std::move(mSendStream);
    const Support::ScopeExit keepBuffer([&] { mSendStream = std::move(frame); });
    // Cuts off the previous body and leaves room for the header, which SealFrame fills once the
    // body is complete.
    frame.resize(kFrameHeaderSize);
    try {
        EncodeBody(*fields, data, frame);
    } catch (const std::exception& e) {
        return Log::Error("发送协议号为{}的socket数据时发生异常，可能是数据格式与对应的协议不匹配:{}", cmd,
                          e.what());
    }
    // The cast keeps the low 16 bits, so an integer 65537 would go out as 1, while the layout
    // above was looked up by the full number.
    SealFrame(frame, static_cast<std::uint16_t>(WrapToInteger(cmd)));
    // Asked again because the encoding may have run a script that disconnected.
    if (mIsReceive)
        Write(frame);
}

// False means that the bytes did not all go out. Except for a descriptor that is already gone, a
// socket failure also ends the connection, a send time-out included.
bool SmartSocket::Write(Support::ByteView bytes) {
    try {
        mSocket->Write(bytes);
        return true;
    } catch (const std::system_error& e) {
        const int code = e.code().value();
        // The descriptor was closed already, so there is nothing left to disconnect.
        if (code == ENOTSOCK || code == EBADF)
            return false;
        if (code != EADDRNOTAVAIL)
            Log::Debug("发送数据异常[{}]: {}", code, e.code().message());
        Disconnect();
        return false;
    }
}

// Collects exactly `size` bytes over as many reads as it takes. An empty optional means that
// receiving was switched off; a time-out or socket failure is a ReceiveException.
std::optional<Support::Bytes> SmartSocket::Receive(int size, int receiveTimeout) {
    TcpSocket& socket = Socket();
    // Checked before the allocation, so a bad length cannot ask for a huge buffer. Zero passes and
    // gives an empty buffer without a read.
    if (size < 0 || std::cmp_greater(size, kMaxFrameLength))
        throw Support::ArgumentError("cannot receive {} bytes", size);
    // One deadline for the whole amount: with 1000 ms, a first part arriving after 900 ms leaves
    // 100 ms for the rest.
    const auto deadline = TcpSocket::Clock::now() + std::chrono::milliseconds(receiveTimeout);
    Support::Bytes buffer(static_cast<std::size_t>(size));
    try {
        for (std::span<std::uint8_t> rest(buffer); !rest.empty();) {
            // The flag is tested before the read to avoid a needless wait, and again after it
            // because it may have dropped meanwhile; a count of 0 is then a stop and not a
            // time-out.
            const std::size_t count = mIsReceive ? socket.Read(rest, deadline) : 0;
            if (!mIsReceive)
                return std::nullopt;
            if (count == 0) {
                Log::Debug("接收数据超时");
                throw ReceiveException("no data came in time");
            }
            rest = rest.subspan(count);
        }
    } catch (const std::system_error& e) {
        // Once receiving is switched off, a socket error is a result of the shutdown and not a
        // failure to report.
        if (!mIsReceive)
            return std::nullopt;
        Log::Debug("接收数据时发生异常: {}", e.code().message());
        throw ReceiveException(e.code().message());
    }
    return buffer;
}

// The receive thread. It cannot close the socket under the main thread, so on a failure it only ends the
// traffic; the dispatcher closes it when it reports the break.
void SmartSocket::ReceiveFrames() {
    const FrameSource source = std::bind_front(&SmartSocket::Receive, this);
    try {
        while (ConnectStatus == ConnectStatusEnum::HasConnect) {
            auto message = ReadFrame(source);
            // Receiving was switched off on purpose, so the thread leaves without the steps at the
            // end, and no break is marked.
            if (!message)
                return;
            Accept(std::move(*message));
        }
        constexpr std::array kNames{"HasConnect", "DisConnect", "BreakConnect"};
        Log::Debug("socket未连接时尝试接收数据 {} {}", mSocket->IsConnected() ? "True" : "False",
                   kNames.at(static_cast<std::size_t>(ConnectStatus.load())));
    } catch (const std::system_error& e) {
        // Reads turn their failures into ReceiveException; this is any other socket failure. A socket that
        // is no longer there was closed on purpose.
        if (const int code = e.code().value(); code != ENOTSOCK && code != EBADF)
            Log::Debug("接收socket数据时发生异常[{}]:{}", code, e.code().message());
    } catch (const std::exception& e) {
        Log::Debug("ReceiveException 接收socket数据时发生异常 {}", e.what());
    }
    // Every end but the deliberate stop comes here. The flag drops first, so that Send refuses new
    // frames; then the shutdown and the interrupt end a write still waiting. The break is marked
    // last, when the traffic is already over.
    mIsReceive = false;
    mSocket->ShutDown();
    mSocket->Interrupt();
    MarkBroken();
}

// A message is queued only when its command has both a layout and a handler. Both are looked up
// under one lock, which is released before the logging and the queueing.
void SmartSocket::Accept(ProtocolBytes message) {
    std::unique_lock lock(mTablesLock);
    const bool hasFields = mRecvMatedata.contains(message.Cmd);
    const bool hasHandler = mHandlers.contains(message.Cmd);
    lock.unlock();
    if (!hasFields)
        Log::Debug("找不到协议号为{}的数据规格描述，无法解析，丢弃该数据", message.Cmd);
    else if (!hasHandler)
        Log::Debug("协议号为{}的数据未注册回调函数，直接丢弃该数据", message.Cmd);
    else
        mMessages.Enqueue(std::move(message));
}

}  // namespace Game
