#include "binding/registry.h"
#include "binding/state.h"
#include "net/socket/protocol_dispatcher.h"
#include "script/host/lua_table_proxy.h"
#include "support/error.h"

namespace Game {
namespace {

// What scripts pass to the codec as its writer and its reader.
struct BodyWriter {
    Support::Bytes bytes;
};

struct BodyReader {
    explicit BodyReader(Support::Bytes body) : bytes(std::move(body)) {}
    BodyReader(const BodyReader&) = delete;

    Support::Bytes bytes;
    Support::ByteReader reader{bytes};
};

// What scripts read of the field lists that receiving decodes by. They cannot change one: the receive thread
// reads them.
void BindFields(Binding::Registry& registry) {
    registry.Enum<FieldType>("Game.Logic.SmartSocket.FieldType", {{"Int8", FieldType::Int8},
                                                                  {"UInt8", FieldType::UInt8},
                                                                  {"Int16", FieldType::Int16},
                                                                  {"UInt16", FieldType::UInt16},
                                                                  {"Int32", FieldType::Int32},
                                                                  {"UInt32", FieldType::UInt32},
                                                                  {"String", FieldType::String},
                                                                  {"Byte", FieldType::Byte},
                                                                  {"Array", FieldType::Array}});
    registry.Class<Field>("Game.Logic.SmartSocket.Field")
        .ReadOnly("Name", &Field::Name)
        .ReadOnly("Type", &Field::Type)
        .ReadOnly("SubFields", &Field::SubFields);
    // A list of fields, from 1. Each field read from it shares the list.
    registry.Class<FieldList>("Game.Logic.SmartSocket.FieldList")
        .Indexer([](const std::shared_ptr<FieldList>& list, int index) {
            if (index < 1 || std::cmp_greater(index, list->Fields.size()))
                throw Support::RangeError("index {} is outside a list of {} fields", index,
                                          list->Fields.size());
            return std::shared_ptr<const Field>(list, &list->Fields[static_cast<std::size_t>(index) - 1]);
        })
        .Operator("__len", [](const FieldList& list) { return list.Fields.size(); });
}

void BindCodec(Binding::Registry& registry) {
    registry.Class<SmartSocket>("Game.Logic.SmartSocket")
        .Method("LoadProtocalMatedata",
                [](SmartSocket& socket, const Binding::Value& recv, const Binding::Value& send) {
                    socket.LoadProtocalMatedata(recv.AsTable(), send.AsTable());
                })
        .ReadOnly("RecvMatedata", &SmartSocket::RecvMatedata)
        .Method("LuaTableToBytes",
                [](SmartSocket& socket, const FieldList& spec, const Binding::Table& data,
                   BodyWriter& writer) { socket.LuaTableToBytes(spec, data, writer.bytes); })
        .Method("BytesToLuaTable", [](SmartSocket& socket, std::string_view path, const FieldList& spec,
                                      BodyReader& body) { socket.BytesToLuaTable(path, spec, body.reader); });
    BindFields(registry);
    registry.Class<BodyWriter>("Game.Logic.SmartSocket.Writer")
        .Constructor<>()
        .Method("ToArray", [](const BodyWriter& writer) { return writer.bytes; });
    registry.Class<BodyReader>("Game.Logic.SmartSocket.Reader").Constructor<Support::Bytes>();
}

}  // namespace

void BindSmartSocket(Binding::Registry& registry) {
    registry.Class<SmartSocket>("Game.Logic.SmartSocket")
        .Constructor<std::shared_ptr<Binding::State>, std::shared_ptr<LuaTableProxy>>()
        .Method("CreatSocklet", &SmartSocket::CreatSocklet)
        .Method("Connect", &SmartSocket::Connect)
        .Method("Send", &SmartSocket::Send)
        .Method("Receive", &SmartSocket::Receive)
        .Method("Disconnect", &SmartSocket::Disconnect)
        .Method("Dispose", &SmartSocket::Dispose)
        .Method("AddHandler", &SmartSocket::AddHandler)
        .Method("RemoveHandler", &SmartSocket::RemoveHandler)
        .Method("SetReceiveTimeout", &SmartSocket::SetReceiveTimeout)
        .Method("SetRecTimeout", &SmartSocket::SetRecTimeout)
        .Method("SetRecDirTimeout", &SmartSocket::SetRecDirTimeout)
        .Method("ShowLog", &SmartSocket::ShowLog)
        .Method("ToString", &SmartSocket::ToString)
        .Operator("__tostring", [](const SmartSocket& socket) { return socket.ToString(); })
        .ReadOnly("IsConnected", &SmartSocket::IsConnected)
        .ReadOnly("Address", &SmartSocket::Address)
        .ReadOnly("Port", &SmartSocket::Port)
        .Property("ReceiveTimeout", &SmartSocket::GetReceiveTimeout, &SmartSocket::SetReceiveTimeoutQuietly)
        .Property("SendTimeout", &SmartSocket::GetSendTimeout, &SmartSocket::SetSendTimeout)
        .Field("Shut", &SmartSocket::Shut)
        .Field("ConnectStatus", &SmartSocket::ConnectStatus);
    registry.Enum<ConnectStatusEnum>("Game.Logic.SmartSocket.ConnectStatusEnum",
                                     {{"HasConnect", ConnectStatusEnum::HasConnect},
                                      {"DisConnect", ConnectStatusEnum::DisConnect},
                                      {"BreakConnect", ConnectStatusEnum::BreakConnect}});
    BindCodec(registry);
}

void BindProtocolDispatcher(Binding::Registry& registry) {
    using Dispatcher = ProtocolDispatcher;
    registry.Class<Dispatcher>("Game.Logic.ProtocolDispatcher")
        .Method("OnTick", &Dispatcher::OnTick)
        .Property("IsUseLuaParser", &Dispatcher::IsUseLuaParser)
        .Method("ReadInt8", &Dispatcher::Read<std::int8_t>)
        .Method("ReadUInt8", &Dispatcher::Read<std::uint8_t>)
        .Method("ReadInt16", &Dispatcher::Read<std::int16_t>)
        .Method("ReadUInt16", &Dispatcher::Read<std::uint16_t>)
        .Method("ReadInt32", &Dispatcher::Read<std::int32_t>)
        .Method("ReadUInt32", &Dispatcher::Read<std::uint32_t>)
        .Method("ReadUInt64", &Dispatcher::Read<std::uint64_t>)
        .Method("ReadString", &Dispatcher::ReadString)
        .Method("ReadBytes", &Dispatcher::ReadBytes)
        .Method("ReadFloat", &Dispatcher::ReadFloat);
}

}  // namespace Game
