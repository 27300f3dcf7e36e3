/*
 * Gives scripts the TCP socket, the layouts it decodes by, and the dispatcher that hands messages
 * on. BindSmartSocket registers the connection members and then calls BindCodec, which adds the
 * layout and conversion members to the same class and has BindFields register the layout types.
 * Layouts are shared with scripts through shared pointers and stay read-only, because the receive
 * thread uses them too. Outgoing tables go through Send or LuaTableToBytes; received bodies reach
 * scripts through OnTick, decoded or left for the Read operations.
 */
#include "binding/registry.h"
#include "binding/state.h"
#include "net/socket/protocol_dispatcher.h"
#include "script/host/lua_table_proxy.h"
#include "support/error.h"

// Scripts read the receive layouts where the socket keeps them, under the lock that the receive thread
// takes too.
template <>
struct Binding::InPlaceAccess<Game::SmartSocket> {
    using Key = double;
    using Entry = Game::SmartSocket::FieldListPtr;

    // Returns a shared pointer, so a layout that a script holds lives on when a later load
    // replaces it in the socket. A command without a layout becomes nullopt, which scripts see as
    // nil. The command comes as a Lua number, a double, and is not rounded here.
    static std::optional<Entry> Get(const Game::SmartSocket& socket, double cmd) {
        Entry fields = socket.FindRecvFields(cmd);
        return fields ? std::optional(std::move(fields)) : std::nullopt;
    }
    static std::size_t Count(const Game::SmartSocket& socket) { return socket.RecvMatedata().size(); }
    // Gives the commands as a list of its own, in the order of the socket's container; a load that
    // comes later does not change that list.
    static std::vector<double> Keys(const Game::SmartSocket& socket) {
        std::vector<double> commands;
        for (const auto& entry : socket.RecvMatedata())
            commands.push_back(entry.first);
        return commands;
    }
};

namespace Game {
namespace {

// What scripts pass to the codec as its writer and its reader.
struct BodyWriter {
    // Grows with each LuaTableToBytes call, so several calls on one writer build one body, part
    // after part.
    Support::Bytes bytes;
};

struct BodyReader {
    // Takes the body by value and moves it in, so the reader owns its bytes and does not depend on
    // what the script does with its own.
    explicit BodyReader(Support::Bytes body) : bytes(std::move(body)) {}
    // The reader member is built over this object's own bytes, so a copied one would go on reading
    // the bytes of the original. Declaring this also keeps the compiler from adding a move
    // constructor.
    BodyReader(const BodyReader&) = delete;

    // Must stay declared before the reader: members are initialized in the order of their
    // declaration, and the reader is built from these bytes.
    Support::Bytes bytes;
    Support::ByteReader reader{bytes};
};

// What scripts read of the field lists that receiving decodes by. They cannot change one: the receive thread
// reads them.
void BindFields(Binding::Registry& registry) {
    // These names are for comparing with a field's Type. The layouts that scripts hand to
    // LoadProtocalMatedata name the kinds by text instead, such as "int32".
    registry
        .Enum<FieldType>("Game.Logic.SmartSocket.FieldType", {{"Int8", FieldType::Int8},
                                                              {"UInt8", FieldType::UInt8},
                                                              {"Int16", FieldType::Int16},
                                                              {"UInt16", FieldType::UInt16},
                                                              {"Int32", FieldType::Int32},
                                                              {"UInt32", FieldType::UInt32},
                                                              {"String", FieldType::String},
                                                              {"Byte", FieldType::Byte},
                                                              {"Array", FieldType::Array}})
        .Doc("The kinds of a field in a command's layout.");
    // Has ReadOnly entries and no constructor, so a script can neither alter a field nor make one.
    // Binding a member as a writable field here would let a script change a layout while the
    // receive thread decodes by it.
    registry.Class<Field>("Game.Logic.SmartSocket.Field")
        .Doc(
            "One field of a command's layout, as the socket took it from LoadProtocalMatedata. Scripts "
            "cannot change it.")
        .ReadOnly("Name", &Field::Name)
        .ReadOnly("Type", &Field::Type)
        .ReadOnly("SubFields", &Field::SubFields)
        .Doc("The layout of each element, for an Array field.");
    // A list of fields, from 1. Each field read from it shares the list.
    registry.Class<FieldList>("Game.Logic.SmartSocket.FieldList")
        .Doc(
            "A command's layout: its fields, read with # and indices from 1. An index outside the list "
            "raises an error.")
        .Indexer([](const std::shared_ptr<FieldList>& list, int index) {
            // cmp_greater compares the signed index with the unsigned size by value. In a list of
            // 3 fields the indices 1 to 3 pass, while 0, -1 and 4 raise the error.
            if (index < 1 || std::cmp_greater(index, list->Fields.size()))
                throw Support::RangeError("index {} is outside a list of {} fields", index,
                                          list->Fields.size());
            // The pointer leads to one field but shares the ownership of the whole list, so a
            // field that a script keeps also keeps its list alive, even after the socket has
            // loaded another. Index 1 of the script is element 0 here.
            return std::shared_ptr<const Field>(list, &list->Fields[static_cast<std::size_t>(index) - 1]);
        })
        .Operator("__len", [](const FieldList& list) { return list.Fields.size(); });
}

void BindCodec(Binding::Registry& registry) {
    // Names the class that BindSmartSocket has already registered and adds to it; the constructor
    // is given there, while the Doc here speaks for the whole class. A new member that deals with
    // layouts or bodies belongs in this chain, one that deals with the connection in the other.
    registry.Class<SmartSocket>("Game.Logic.SmartSocket")
        .Doc(
            "The client's one TCP connection to the game server. Scripts drive it and hear \"OnConnected\" "
            "and \"OnDisconnected\" on their \"Connection\" table; received messages reach that table "
            "through the ProtocolDispatcher. Connect, Disconnect, IsConnected, Send, Receive, ShowLog and "
            "the time-outs raise an error before the first CreatSocklet, and all of them but Send, "
            "Disconnect and IsConnected raise one too once the socket is closed. Main thread.")
        .Method("LoadProtocalMatedata",
                [](SmartSocket& socket, const Binding::Value& recv, const Binding::Value& send) {
                    // Receive comes first and send second. Both are tables of the same form, so a
                    // call with the two exchanged would pass this line unnoticed.
                    socket.LoadProtocalMatedata(recv.AsTable(), send.AsTable());
                })
        .Doc(
            "Takes the receive and the send layouts, each a table from command number to a list of fields "
            "{name = \"id\", type = \"int32\"}; an array field has fields of its own. The first fault is "
            "logged and ends the call; what was loaded before it stays.")
        .ReadOnly("RecvMatedata", Binding::InPlace([](const std::shared_ptr<SmartSocket>& socket) {
                      // The view gets the socket's shared pointer, so it keeps the socket alive as
                      // long as a script holds the view, and through the const it can only read.
                      // Its lookups, count and walk go through InPlaceAccess above.
                      return std::shared_ptr<const SmartSocket>(socket);
                  }))
        .Doc(
            "The socket's own receive layouts, by command number: RecvMatedata[cmd] is the layout that "
            "LoadProtocalMatedata last gave, or nil, and a view kept from before a later load shows that "
            "load. Scripts only read it. #RecvMatedata counts the layouts, and "
            "`for cmd, layout in socket.RecvMatedata() do` walks them; pairs and ipairs do not.")
        .Method("LuaTableToBytes",
                [](SmartSocket& socket, const FieldList& spec, const Binding::Table& data,
                   BodyWriter& writer) { socket.LuaTableToBytes(spec, data, writer.bytes); })
        .Doc(
            "Appends the table's values, by the layout, to the writer. Raises an error naming the field for "
            "a value that is missing, of another kind or too long for its count, and for an array that is "
            "no plain sequence.")
        .Method("BytesToLuaTable", [](SmartSocket& socket, std::string_view path, const FieldList& spec,
                                      BodyReader& body) { socket.BytesToLuaTable(path, spec, body.reader); })
        .Doc(
            "Reads values by the layout into the table at a dotted global path, which must exist. Raises an "
            "error at the first fault; the values read before it stay.");
    BindFields(registry);
    // ToArray gives a copy, because the lambda returns by value. The writer keeps its bytes and
    // can go on collecting after it.
    registry.Class<BodyWriter>("Game.Logic.SmartSocket.Writer")
        .Doc("Collects the bytes that LuaTableToBytes writes.")
        .Constructor<>()
        .Method("ToArray", [](const BodyWriter& writer) { return writer.bytes; })
        .Doc("The bytes written so far.");
    // The position lives in the native reader and scripts have no call to move it back. If a first
    // call takes 6 bytes of a body of 10, the next one starts at the seventh; reading from the
    // start again needs a new Reader.
    registry.Class<BodyReader>("Game.Logic.SmartSocket.Reader")
        .Doc("A message body for BytesToLuaTable, which reads on from where the last call ended.")
        .Constructor<Support::Bytes>();
}

}  // namespace

// Registers all that belongs to the socket itself: the proxy type that its constructor takes, the
// connection members, the status values and, through BindCodec, the layouts. The dispatcher has
// its own function below.
void BindSmartSocket(Binding::Registry& registry) {
    registry.Class<LuaTableProxy>("Game.Logic.LuaTableProxy")
        .Doc(
            "Native code's handle on a script class or its instance, through which it calls the script's "
            "methods by name. Only native code makes one, so scripts never hold one of their own.");
    // The order that a script has to keep is CreatSocklet, then the time-outs, then Connect:
    // time-outs set earlier are lost, as CreatSocklet puts them back to 0. Layouts and handler
    // names must be there before the frames that need them, since a frame without both is not
    // kept. The ReceiveTimeout property writes through the quiet setter and the SetReceiveTimeout
    // method through the logging one, so they differ in the log line. ToString also serves
    // __tostring, so print(socket) shows the same text.
    registry.Class<SmartSocket>("Game.Logic.SmartSocket")
        .Constructor<std::shared_ptr<Binding::State>, std::shared_ptr<LuaTableProxy>>()
        .Doc(
            "Takes the script VM and the handle on the script object that hears the socket. A script cannot "
            "make that handle: the client makes ctx.Socket, heard by the instance that Connection.New() "
            "gives, and scripts use that one.")
        .Method("CreatSocklet", &SmartSocket::CreatSocklet)
        .Doc(
            "Makes a new system socket; needed before every Connect. A connection of the earlier one is "
            "disconnected, and the time-outs start again at 0, so set them after this.")
        .Method("Connect", &SmartSocket::Connect)
        .Doc(
            "Takes an address, which may be a host name, and a port. Checks the outcome every 500 ms for 3 "
            "s. On success it sends the greeting and calls \"OnConnected\"; a failure is logged and "
            "reported as a disconnect. A Connect while one is pending or connected is logged and ignored; a "
            "port outside 0 to 65535 raises an error.")
        .Method("Send", &SmartSocket::Send)
        .Doc(
            "Encodes the table by the command's send layout and writes one frame before it returns. "
            "Whatever prevents that is logged, and a socket error disconnects.")
        .Method("Receive", &SmartSocket::Receive)
        .Doc(
            "Blocks until that many bytes have come, for at most the milliseconds, and gives them; nil when "
            "receiving is switched off. Raises an error at the time-out or when the connection ends.")
        .Method("Disconnect", &SmartSocket::Disconnect)
        .Doc(
            "Ends the connection; the dispatcher calls \"OnDisconnected\" at its next step, unless a "
            "Connect comes first.")
        .Method("Dispose", &SmartSocket::Dispose)
        .Doc("Ends the connection and its threads without telling the scripts.")
        .Method("AddHandler", &SmartSocket::AddHandler)
        .Doc(
            "Adds a handler name for a command number. A received frame is kept only for a command that has "
            "a receive layout and at least one handler name.")
        .Method("RemoveHandler", &SmartSocket::RemoveHandler)
        .Doc("Removes one entry of the name for the command.")
        .Method("SetReceiveTimeout", &SmartSocket::SetReceiveTimeout)
        .Doc("Sets ReceiveTimeout, in milliseconds, and logs the value.")
        .Method("SetRecTimeout", &SmartSocket::SetRecTimeout)
        .Doc("The same as SetReceiveTimeout.")
        .Method("SetRecDirTimeout", &SmartSocket::SetRecDirTimeout)
        .Doc("Sets ReceiveTimeout to 100 ms.")
        .Method("ShowLog", &SmartSocket::ShowLog)
        .Doc("Logs the socket's buffer sizes, time to live and time-outs.")
        .Method("ToString", &SmartSocket::ToString)
        .Operator("__tostring", [](const SmartSocket& socket) { return socket.ToString(); })
        .ReadOnly("IsConnected", &SmartSocket::IsConnected)
        .ReadOnly("Address", &SmartSocket::Address)
        .Doc("Of the last Connect.")
        .ReadOnly("Port", &SmartSocket::Port)
        .Property("ReceiveTimeout", &SmartSocket::GetReceiveTimeout, &SmartSocket::SetReceiveTimeoutQuietly)
        .Doc(
            "In milliseconds, 0 after each CreatSocklet; 0 and -1 mean none, -1 reads back as 0, and less "
            "raises an error. When a read waits this long without a byte, the connection ends as a "
            "disconnect, and Receive raises. Without it only the deadlines of a frame end a silent "
            "connection: 100 s for the next frame, 20 s within one.")
        .Property("SendTimeout", &SmartSocket::GetSendTimeout, &SmartSocket::SetSendTimeout)
        .Doc(
            "In milliseconds, 0 after each CreatSocklet; 0 and -1 mean none, -1 reads back as 0, and less "
            "raises an error. A send that times out disconnects.")
        .Field("Shut", &SmartSocket::Shut)
        .Doc("1: a disconnect shuts both directions down before it closes the socket.")
        .Field("ConnectStatus", &SmartSocket::ConnectStatus)
        .Doc(
            "HasConnect while a connect is under way or the connection stands, DisConnect with none, "
            "BreakConnect once it is lost and the scripts have not been told yet.");
    // A lost connection goes from HasConnect to BreakConnect, and stays there until the
    // dispatcher's next step tells the scripts. A script that tests only for DisConnect therefore
    // misses a loss that has not been reported yet.
    registry
        .Enum<ConnectStatusEnum>("Game.Logic.SmartSocket.ConnectStatusEnum",
                                 {{"HasConnect", ConnectStatusEnum::HasConnect},
                                  {"DisConnect", ConnectStatusEnum::DisConnect},
                                  {"BreakConnect", ConnectStatusEnum::BreakConnect}})
        .Doc("The values of a socket's ConnectStatus.");
    BindCodec(registry);
}

// A body can be taken in two ways. By default OnTick decodes it before the handlers run; with
// IsUseLuaParser set, the handlers must call the Read operations themselves, in the order of the
// layout, as each one moves on by what it took. FieldType has no 64-bit and no floating kind, so
// ReadUInt64 and ReadFloat serve only the second way.
void BindProtocolDispatcher(Binding::Registry& registry) {
    using Dispatcher = ProtocolDispatcher;
    // As an example of the Read operations, the body 07 00 02 00 61 62 gives 7 from ReadInt16 and
    // then "ab" from ReadString, which takes the count 2 first. A ReadInt32 at the start would
    // swallow the count as well and give 131079. OnTick takes at most 6 messages a step, so 20
    // waiting messages need 4 steps.
    registry.Class<Dispatcher>("Game.Logic.ProtocolDispatcher")
        .Doc("Hands the socket's received messages to the \"Connection\" script table, on the main thread.")
        .Method("OnTick", &Dispatcher::OnTick)
        .Doc(
            "Called each fixed step: reports a lost connection through \"OnDisconnected\", then, for each "
            "of up to 6 messages, decodes its body into the global \"connection_recv_data\" and calls "
            "\"CallHandlers\" with its command. A body that is cut short or does not fit its layout is "
            "logged at Debug level only, and the handlers are still called: connection_recv_data is a new "
            "table that holds just the values decoded before the fault, so a handler should check that its "
            "fields are there. An error that a handler raises is logged.")
        .Property("IsUseLuaParser", &Dispatcher::IsUseLuaParser)
        .Doc(
            "True leaves the bodies undecoded: the scripts read them inside \"CallHandlers\" with the Read "
            "operations.")
        .Method("ReadInt8", &Dispatcher::Read<std::int8_t>)
        .Doc(
            "Each Read takes the next value of the message being dispatched, little-endian, and raises an "
            "error past its end.")
        .Method("ReadUInt8", &Dispatcher::Read<std::uint8_t>)
        .Method("ReadInt16", &Dispatcher::Read<std::int16_t>)
        .Method("ReadUInt16", &Dispatcher::Read<std::uint16_t>)
        .Method("ReadInt32", &Dispatcher::Read<std::int32_t>)
        .Method("ReadUInt32", &Dispatcher::Read<std::uint32_t>)
        .Method("ReadUInt64", &Dispatcher::Read<std::uint64_t>)
        .Method("ReadString", &Dispatcher::ReadString)
        .Doc("A uint16 count of bytes, then UTF-8 text; each byte that is not UTF-8 becomes U+FFFD.")
        .Method("ReadBytes", &Dispatcher::ReadBytes)
        .Doc("An int32 count, then that many bytes.")
        .Method("ReadFloat", &Dispatcher::ReadFloat)
        .Doc("The 8 bytes of a double, as a float.");
}

}  // namespace Game
