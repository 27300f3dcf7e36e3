/*
 * Joins the game's socket and dispatcher to a loopback listener, so that a test can play the
 * server. A small script table stands in as the connection and writes each event it is told into
 * `heard`. Connect must come first: it opens the link and checks the greeting, after which the
 * test talks through Peer and reads the events with Heard.
 */
#include "tests/support/test_connection.h"

#include "script/host/lua_table_proxy.h"

namespace Testing {

std::string Hex(std::string_view digits) {
    std::string bytes;
    for (const std::string& pair : Support::Split(digits, " "))
        bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    return bytes;
}

TestConnection::TestConnection() {
    Lua.State->DoString(R"(
        heard = {}
        Connection = {}
        function Connection:OnConnected()
            heard[#heard + 1] = "connected"
            if onConnected then onConnected() end
        end
        function Connection:OnDisconnected() heard[#heard + 1] = "disconnected" end
        function Connection:CallHandlers(cmd)
            heard[#heard + 1] = cmd
            if onMessage then onMessage(cmd) end
        end
    )");
    const auto connection = std::make_shared<Game::LuaTableProxy>("Connection", true);
    Socket = std::make_shared<Game::SmartSocket>(Lua.State, connection);
    Dispatcher = std::make_shared<Game::ProtocolDispatcher>(Socket, Lua.State, connection);
    Lua.State->SetGlobal("socket", Socket);
    Lua.State->SetGlobal("dispatcher", Dispatcher);
    Lua.State->SetGlobal("port", Listener.Port());
    // The action captures `this`, so the destructor has to remove it: the loop belongs to the base
    // class and outlives the dispatcher.
    Runtime.Loop.Add(Engine::Phase::FixedUpdate, "TestConnection", [this] { Dispatcher->OnTick(); });
}

TestConnection::~TestConnection() {
    Runtime.Loop.Remove(Engine::Phase::FixedUpdate, "TestConnection");
}

void TestConnection::Connect(const std::string& address) {
    Socket->CreatSocklet();
    Socket->Connect(address, Listener.Port());
    Peer = Listener.Accept();
    // The clock stands still meanwhile, so a slow machine cannot make the connect time out.
    const bool isConnected = WaitUntil([this] { return Socket->IsConnected(); });
    Lua.State->DoString("heard = {}");
    // The socket can be connected before the scripts are told, so Heard steps frames until the
    // dispatcher has passed the event on. The greeting is 23 bytes: 11 of name and 12 dashes.
    if (!isConnected || !Heard(1).starts_with("connected") || Peer.Read(23) != "game_client------------")
        throw Support::Error("the test connection did not come about");
    // Removes just the "connected" entry; anything recorded after it stays.
    Lua.State->DoString("table.remove(heard, 1)");
}

std::string TestConnection::Heard(int count) {
    const Binding::Table heard = Lua.Eval<Binding::Table>("heard");
    // A time-out is not reported here. The caller gets what was heard so far, and its comparison
    // then shows what is missing.
    std::ignore = StepUntil([&] { return heard.Length() >= count; });
    return Lua.Eval<std::string>("table.concat(heard, ' ')");
}

}  // namespace Testing
