#include "tools/serve/game_server.h"

#include "script/host/lua_table_proxy.h"
#include "support/files.h"
#include "tests/support/project_paths.h"
#include "tests/support/test_connection.h"

namespace {

using Testing::Hex;

TEST(GameServer, TalksWithTheSamplesConnectionInEveryScheme) {
    const Serve::GameServer server(0);
    Testing::TestConnection game;
    Binding::State& state = *game.Lua.State;
    for (const char* module : {"sample/lua/base/class.lua", "sample/lua/net/connection.lua"})
        state.DoString(Support::ReadTextFile(Testing::SourcePath(module)), module);
    const auto connection = std::make_shared<Game::LuaTableProxy>("Connection", false);
    const auto socket = std::make_shared<Game::SmartSocket>(game.Lua.State, connection);
    game.Dispatcher = std::make_shared<Game::ProtocolDispatcher>(socket, game.Lua.State, connection);
    state.SetGlobal("socket", socket);
    state.SetGlobal("port", server.Port());
    ASSERT_TRUE(game.Lua.Passes(R"(
        ctx = {Socket = socket}
        local function note(_, ...) heard[#heard + 1] = table.concat({...}, ",") end
        Connection.Instance:Start("127.0.0.1:" .. port, "鹭", {OnLogin = note, OnMove = note})
    )"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return socket->IsConnected(); }));
    ASSERT_EQ(game.Heard(1), "1,鹭");
    ASSERT_TRUE(game.Lua.Passes(R"(
        for x, rates in ipairs({{1000, 0}, {0, 1000}, {0, 0}}) do
            Game.Logic.EncryptProto.Instance:SetEncryptRate(rates[1], rates[2], 0)
            Connection.Instance:Move(-x, 0)
        end
    )"));
    EXPECT_EQ(game.Heard(4), "1,鹭 1,-1,0 1,-2,0 1,-3,0");
}

TEST(GameServer, DropsWhoeverBreaksTheProtocol) {
    const Serve::GameServer server(0);
    const std::string greeting = "game_client------------";
    const auto idle = Serve::LoopbackSocket::Connect(server.Port());
    for (const std::string& bytes :
         {std::string(23, '?'), greeting + Hex("FF FF FF FF"), greeting + Hex("04 00 00 00 D1 07 00 00"),
          greeting + Hex("0D 00 00 00 EA 03 07 00 00 00 03 00 00 00 00 00 01")}) {
        const auto client = Serve::LoopbackSocket::Connect(server.Port());
        client.Write(bytes);
        // Returns only once the server has closed; the keys come only after a greeting.
        EXPECT_EQ(client.Read(1 << 16).empty(), !bytes.starts_with(greeting));
    }
}

}  // namespace
