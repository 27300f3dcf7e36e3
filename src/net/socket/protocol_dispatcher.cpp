/*
 * Passes the socket's queued messages to the scripts' connection table. OnTick reports a break
 * first, then Dispatch makes each message the current one, decodes it unless the scripts parse for
 * themselves, and calls their handlers. The Read operations share one reader, so each goes on
 * where the last one stopped.
 */
#include "net/socket/protocol_dispatcher.h"

#include <bit>

#include "binding/state.h"
#include "core/base/log.h"
#include "net/bindings/body_codec.h"
#include "net/protocol/wire_values.h"
#include "script/host/lua_table_proxy.h"
#include "script/host/script_hooks.h"

namespace Game {

ProtocolDispatcher::ProtocolDispatcher(std::shared_ptr<SmartSocket> socket,
                                       std::shared_ptr<Binding::State> luaState,
                                       std::shared_ptr<LuaTableProxy> connection)
    : mSocket(std::move(socket)), mLuaState(std::move(luaState)), mLuaConnection(std::move(connection)) {}

void ProtocolDispatcher::OnTick() {
    const auto self = shared_from_this();  // a handler may dispose the context
    if (mSocket->TakeBreak())
        mLuaConnection->CallMethod(Hook("Connection", "OnDisconnected").method);
    // Messages beyond the sixth stay queued for the next tick, which bounds the handler calls in
    // one step.
    for (int count = 0; count < kMessagesPerTick; ++count) {
        auto message = Queue().Dequeue();
        if (!message)
            return;
        Dispatch(std::move(*message));
    }
}

void ProtocolDispatcher::Dispatch(ProtocolBytes message) {
    // The reader looks into mReceiveStream, so the stream is replaced first and must stay
    // unchanged while the handlers read.
    mReceiveStream = std::move(message.Bytes);
    mReceiveReader = Support::ByteReader(mReceiveStream);
    // Decode catches its own exceptions, so the handlers are called even for a body that could not
    // be decoded.
    if (!IsUseLuaParser)
        Decode(message.Cmd);
    try {
        mLuaConnection->CallMethod(Hook("Connection", "CallHandlers").method, message.Cmd);
    } catch (const std::exception& e) {
        Log::Error("处理协议 {} 的回调函数时发生异常: {}", message.Cmd, e.what());
    }
}

void ProtocolDispatcher::Decode(int cmd) {
    try {
        // The shared pointer keeps the layout alive during decoding, even if the tables are
        // reloaded meanwhile.
        const auto fields = mSocket->FindRecvFields(cmd);
        static const FieldList kNoFields;
        DecodeBodyIntoGlobal(*mLuaState, recv_data_str, fields ? *fields : kNoFields, mReceiveReader);
    } catch (const std::exception& e) {
        Log::Debug("<color=#FF0000>解析协议数据 {} 时发生异常: {}</color>", cmd, e.what());
    }
}

std::string ProtocolDispatcher::ReadString() {
    std::string repaired;
    // The view may point into the local `repaired`, so the text is copied before that goes away.
    return std::string(ReadWireString(mReceiveReader, repaired));
}

Support::Bytes ProtocolDispatcher::ReadBytes() {
    const Support::ByteView bytes = ReadWireBytes(mReceiveReader);
    return {bytes.begin(), bytes.end()};
}

float ProtocolDispatcher::ReadFloat() {
    return static_cast<float>(std::bit_cast<double>(Read<std::uint64_t>()));
}

}  // namespace Game
