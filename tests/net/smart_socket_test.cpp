/*
 * Drives the game's socket from Lua against a loopback listener and checks both the bytes on the
 * wire and what the scripts are told. A receive thread cuts the stream into frames, and a
 * dispatcher hands these and the connection reports to the scripts when it is ticked. The status
 * can therefore change before the scripts hear of it, and several tests act in that gap. A frame
 * is a 4-byte little-endian length, a 2-byte command number and a body; the length counts the
 * command and the body.
 */
#include <csignal>

#include "core/base/timer_manager.h"
#include "tests/support/process_usage.h"
#include "tests/support/test_connection.h"

namespace Game {
namespace {

using namespace std::chrono_literals;
using Serve::LoopbackSocket;
using Testing::CountDescriptors;
using Testing::CountThreads;
using Testing::Hex;
using Testing::WaitUntil;

// Command 100 both ways, with one uint16. 101 has no handler, 102 no layout.
class SmartSocketTest : public testing::Test, public Testing::TestConnection {
protected:
    SmartSocketTest() {
        // The first table holds the layouts for receiving, the second those for sending, so 104
        // can only be sent. The layout of 103 is empty: its message has no n, and the handler
        // reports the command number in its place.
        Lua.State->DoString(R"(
            local number = {{name = "n", type = "uint16"}}
            socket:LoadProtocalMatedata({[100] = number, [101] = number, [103] = {}},
                                        {[100] = number, [104] = {{name = "text", type = "string"}}})
            for _, cmd in ipairs({100, 102, 103}) do socket:AddHandler(cmd, "handler") end
            function onMessage(cmd) heard[#heard] = connection_recv_data.n or cmd end
        )");
    }

    // Length 4 is two bytes of command and two of uint16. Number(7) is 04 00 00 00, then 64 00 for
    // command 100, then 7 as the low byte and 0 as the high one. The high byte is fixed, so n must
    // stay below 256.
    static std::string Number(int n) { return Hex(fmt::format("04 00 00 00 64 00 {:x} 00", n)); }

    // Watches the status and not the report, so a test can still act before the scripts are told
    // of the break.
    bool Breaks() {
        return WaitUntil([this] { return Socket->ConnectStatus == ConnectStatusEnum::BreakConnect; }, 10);
    }

    // All that the scripts hear, late reports included.
    std::string HeardInAll(int count) {
        // Waits for the expected entries first, then lets the clock run on, so that an entry too
        // many shows up in the result.
        Heard(count);
        Advance(4);
        return Heard(0);
    }
};

TEST_F(SmartSocketTest, SendsTheGreetingAndThenOnlyWholeFrames) {
    ASSERT_TRUE(Lua.Passes(R"(
        fails("CreatSocklet", socket.Connect, socket, "127.0.0.1", port)
        fails("CreatSocklet", socket.Send, socket, 100, {n = 1})
        socket:CreatSocklet()
        socket:Connect("localhost", port)
    )"));
    ASSERT_TRUE(WaitUntil([this] { return Socket->IsConnected(); }));
    // The socket is connected, but the scripts have not been told yet. A send in this gap is
    // refused and logged, so n = 1 is not among the bytes read below. The second Connect is
    // refused too.
    ASSERT_TRUE(Lua.Passes("socket:Send(100, {n = 1}) socket:Connect('127.0.0.1', 9)"));
    ASSERT_EQ(Heard(1), "connected");
    // "seven" is no uint16, and 65536 characters are one more than a 16-bit length can hold;
    // neither may leave part of a frame on the wire. The __index function sends command 100 while
    // the frame for 104 is being built, so the inner frame must go out whole before the outer one.
    ASSERT_TRUE(Lua.Passes(R"(
        socket:Send(100, {n = 7})
        socket:Send(100, {n = "seven"})
        socket:Send(104, {text = string.rep("x", 65536)})
        socket:Send(999, {})
        socket:Send(104, setmetatable({}, {__index = function() socket:Send(100, {n = 8}) return "ab" end}))
        equal(tostring(socket), "目标服务器地址:localhost:" .. port)
        socket:ShowLog()
        socket.Shut = 1
        socket:Disconnect()
        socket:Disconnect()
        fails("closed", socket.Connect, socket, "127.0.0.1", port)
    )"));
    // The last frame has length 6: two bytes of command, two of string length and two of text.
    // Asking for far more than is expected makes stray bytes show as well.
    EXPECT_EQ(Listener.Accept().Read(999),
              "game_client------------" + Number(7) + Number(8) + Hex("06 00 00 00 68 00 02 00 61 62"));
    // Disconnect was called twice, yet the break is told once.
    EXPECT_EQ(HeardInAll(2), "connected disconnected");
    for (const char* line :
         {"在socket连接未建立时尝试发送协议号为100的数据", "错误:重复建立Socke连接",
          "找不到协议号为999的数据规格描述", "发送协议号为104的socket数据时发生异常", "断开socket"})
        EXPECT_EQ(Log.Count(line), 1) << line;
}

TEST_F(SmartSocketTest, FramesSurviveEverySplitAndUnwantedOnesAreSkipped) {
    Connect();
    // The stream is 39 bytes long and is cut at each position from 0 to 38, so the cut also falls
    // inside lengths, commands and bodies. The frames for 101 and 102 are passed over by their
    // length, or the last frame would not be found.
    const std::string stream = Number(1) + Hex("04 00 00 00 65 00 09 00") +
                               Hex("05 00 00 00 66 00 01 02 03") + Hex("02 00 00 00 67 00") + Number(2);
    for (size_t split = 0; split < stream.size(); ++split) {
        Peer.Write(stream.substr(0, split));
        // Without the pause both parts could arrive in one read, and the cut would test nothing.
        std::this_thread::sleep_for(1ms);
        Peer.Write(stream.substr(split));
        ASSERT_EQ(Heard(3), "1 103 2") << split;
        Lua.State->DoString("heard = {}");
    }
    // One line for each round: an unwanted frame is logged whenever it comes, not just the first
    // time.
    EXPECT_EQ(Log.Count("协议号为101的数据未注册回调函数"), stream.size());
    EXPECT_EQ(Log.Count("找不到协议号为102的数据规格描述"), stream.size());

    // 103 now has the same handler twice and one removal takes off one of them, so each of the two
    // 103 frames is heard once. 100 has lost its handler and falls silent.
    Lua.State->DoString(
        "socket:AddHandler(103, 'handler') socket:RemoveHandler(103, 'handler')"
        "socket:RemoveHandler(100, 'handler')");
    Peer.Write(stream + Hex("02 00 00 00 67 00"));
    EXPECT_EQ(Heard(2), "103 103");
}

TEST_F(SmartSocketTest, AHandlerAddedOnConnectingGetsAFrameThatCameEarlier) {
    Lua.State->DoString(
        "function onConnected() socket:AddHandler(101, 'late') end"
        " socket:CreatSocklet() socket:Connect('127.0.0.1', port)");
    Peer = Listener.Accept();
    // Sent before the scripts are told of the connection, at a time when 101 has no handler. It is
    // still heard, because the handler is looked up when the frame is handed out, and the report
    // of the connection goes first.
    Peer.Write(Hex("04 00 00 00 65 00 09 00"));
    ASSERT_TRUE(WaitUntil([this] { return Socket->IsConnected(); }));
    EXPECT_EQ(Heard(2), "connected 9");
}

TEST_F(SmartSocketTest, ABrokenStreamIsReportedOnceAndAtOnce) {
    // The flag says whether the peer must close for the break to come. The others break on the
    // length alone: 1 and 0 leave no room for the two-byte command, and 01 00 00 04 is 0x04000001,
    // one byte more than 64 MiB.
    const std::pair<const char*, bool> cases[] = {
        {"02 00 00 00 66 00", true},  {"04 00", true},        {"04 00 00 00 64 00 07", true},
        {"01 00 00 00", false},       {"00 00 00 00", false}, {"01 00 00 04", false},
        {"FF FF FF FF 64 00", false},
    };
    for (const auto& [bytes, closes] : cases) {
        Connect();
        Peer.Write(Hex(bytes));
        if (closes)
            Peer = {};
        ASSERT_TRUE(Breaks()) << bytes;
        EXPECT_EQ(HeardInAll(1), "disconnected") << bytes;
        // Where the peer has stayed open, the end of the stream shows that the socket has closed
        // its own side.
        EXPECT_EQ(Peer.Read(1), "");
    }
}

TEST_F(SmartSocketTest, AStepReportsTheBreakAndThenSixMessages) {
    Connect();
    for (int n = 1; n <= 10; ++n)
        Peer.Write(Number(n));
    Peer = {};
    // The end of the stream lies behind the ten frames, so once the break is seen all of them have
    // been received. The break then overtakes them in the reports, but none is lost: the first
    // tick gives six and the second the other four.
    ASSERT_TRUE(Breaks());
    Dispatcher->OnTick();
    EXPECT_EQ(Heard(0), "disconnected 1 2 3 4 5 6");
    Dispatcher->OnTick();
    EXPECT_EQ(Heard(0), "disconnected 1 2 3 4 5 6 7 8 9 10");
}

TEST_F(SmartSocketTest, ASocketMadeBeforeTheBreakIsReportedIsLeftOpen) {
    Connect();
    Peer = {};
    ASSERT_TRUE(Breaks());
    // The report of the old break is still waiting when the new socket is made. Delivering it must
    // not touch the new socket, or a quick reconnect would be undone.
    Socket->CreatSocklet();
    Dispatcher->OnTick();
    EXPECT_EQ(Heard(0), "disconnected");
    Socket->Connect("127.0.0.1", Listener.Port());
    Peer = Listener.Accept();
    ASSERT_TRUE(WaitUntil([this] { return Socket->IsConnected(); }));
    EXPECT_EQ(Heard(2), "disconnected connected");
    // The greeting is 23 bytes long and is sent anew on each connection.
    EXPECT_EQ(Peer.Read(23), "game_client------------");
    Peer.Write(Number(7));
    EXPECT_EQ(HeardInAll(3), "disconnected connected 7");
}

TEST_F(SmartSocketTest, AFailedDecodeOrHandlerStopsNothing) {
    Connect();
    Lua.State->DoString(
        "function onMessage() heard[#heard] = connection_recv_data.n or 'none' error('boom') end");
    // The middle frame has length 3, the command and a single byte, which is too short for a
    // uint16. The failed decode is logged and the handler still runs, without n, hence "none". The
    // handler raises an error each time, and the next message comes all the same.
    Peer.Write(Number(5) + Hex("03 00 00 00 64 00 01") + Number(6));
    EXPECT_EQ(Heard(3), "5 none 6");
    EXPECT_EQ(Log.Count("<color=#FF0000>解析协议数据 100 时发生异常: "), 1);
}

TEST_F(SmartSocketTest, ScriptsMayReadTheBodyThemselves) {
    Connect();
    // With IsUseLuaParser set the body is left for the script to read, and connection_recv_data is
    // not filled.
    Lua.State->DoString(R"(
        local d = dispatcher
        d.IsUseLuaParser, connection_recv_data = true, "untouched"
        function onMessage()
            read = {d:ReadInt8(), d:ReadUInt8(), d:ReadInt16(), d:ReadUInt16(), d:ReadInt32(), d:ReadUInt32(),
                    d:ReadUInt64(), d:ReadFloat(), d:ReadString(), d:ReadBytes():ToString(), (pcall(d.ReadInt8, d))}
        end
    )");
    // 0x29 is 41: two bytes of command and 39 of body. ReadFloat takes eight bytes, here the
    // double 1.5; ReadString reads a 16-bit length first and ReadBytes a 32-bit one. The last
    // ReadInt8 finds nothing left and raises, so pcall gives false.
    Peer.Write(
        Hex("29 00 00 00 64 00 FF FF FE FF FE FF FD FF FF FF FD FF FF FF 00 00 00 00 01 00 00 00 "
            "00 00 00 00 00 00 F8 3F 02 00 68 69 01 00 00 00 7A"));
    Heard(1);
    EXPECT_TRUE(Lua.Passes(R"(
        equal(read, {-1, 255, -2, 65534, -3, 4294967293, 2^32, 1.5, "hi", "z", false})
        equal(connection_recv_data, "untouched")
    )"));
}

TEST_F(SmartSocketTest, ARefusedAndASilentPortEachGiveOneReport) {
    // A listener whose backlog is full answers nothing.
    Listener = LoopbackSocket::Listen(0, 0);
    const int port = Listener.Port();
    // This connection takes the place in the backlog, so the next attempt waits without an answer.
    const auto filler = LoopbackSocket::Connect(port);
    Socket->CreatSocklet();
    Socket->Connect("127.0.0.1", port);
    // No report at 2.9, but one by 3.7: the time-out for connecting lies between the two.
    Advance(2.9);
    EXPECT_EQ(Heard(0), "");
    Advance(0.8);
    EXPECT_EQ(Heard(0), "disconnected");
    EXPECT_TRUE(Log.Has(fmt::format("连接服务器127.0.0.1:{}失败: 连接超时", port)));

    // With the listener closed, the same port now refuses at once.
    Listener = {};
    Socket->CreatSocklet();
    Socket->Connect("127.0.0.1", port);
    ASSERT_TRUE(WaitUntil([this] {  // timer ticks without the clock, so it cannot time out
        TimerManager::GetInstance()->OnTick();
        return Socket->ConnectStatus == ConnectStatusEnum::BreakConnect;
    }));
    EXPECT_EQ(HeardInAll(2), "disconnected disconnected");
    EXPECT_TRUE(Log.Has("失败:Connection refused"));
}

TEST_F(SmartSocketTest, SendingToAPeerThatHasGoneOrTakesNothingDisconnects) {
    // The default action of SIGPIPE ends the process, so a send that let the signal through could
    // not go unnoticed here.
    ASSERT_NE(std::signal(SIGPIPE, SIG_DFL), SIG_ERR);
    const char* flood = "while socket.IsConnected do socket:Send(104, {text = string.rep('x', 60000)}) end";
    Connect();
    // The peer reads nothing, so the buffers fill and a send has to wait. When SendTimeout runs
    // out the socket disconnects, and that is what ends the loop.
    Lua.State->DoString("socket.SendTimeout = 50");
    Lua.State->DoString(flood);
    EXPECT_EQ(HeardInAll(1), "disconnected");
    EXPECT_TRUE(Log.Has(fmt::format("发送数据异常[{}]", ETIMEDOUT)));

    // Inside OnConnected no receive thread can see the close first.
    Lua.State->DoString(fmt::format("heard = {{}} function onConnected() {} end", flood));
    Socket->CreatSocklet();
    Socket->Connect("127.0.0.1", Listener.Port());
    // The accepted connection is dropped at once, so the flood runs into a closed peer.
    Listener.Accept();
    ASSERT_TRUE(WaitUntil([this] { return Socket->IsConnected(); }));
    EXPECT_EQ(HeardInAll(2), "connected disconnected");
}

TEST_F(SmartSocketTest, AReadEndsAtItsDeadlineAndDisposeTellsNobody) {
    Connect();
    // Asks for one byte that does not come; the deadline ends the wait with an exception and not
    // with a short result.
    EXPECT_THROW(Socket->Receive(1, 20), ReceiveException);
    EXPECT_TRUE(Log.Has("接收数据超时"));
    // The peer sees the connection close, but unlike Disconnect this gives the scripts no report.
    Socket->Dispose();
    EXPECT_EQ(Peer.Read(1), "");
    EXPECT_EQ(HeardInAll(0), "");
}

TEST_F(SmartSocketTest, AReceiveTimeOutLeavesASilentServerButNotATalkingOne) {
    // Set while the receive thread already waits for the next frame, whose own deadline is 100 s away.
    const std::pair<const char*, int> setters[] = {{"socket:SetReceiveTimeout(700)", 700},
                                                   {"socket:SetRecTimeout(700)", 700},
                                                   {"socket.ReceiveTimeout = 700", 700},
                                                   {"socket:SetRecDirTimeout()", 100}};
    // Four ways to the same setting; SetRecDirTimeout takes no value and sets 100 ms.
    for (const auto& [setter, ms] : setters) {
        SCOPED_TRACE(setter);
        Connect();
        const auto start = std::chrono::steady_clock::now();  // about when that wait began
        // Lets the receive thread enter its wait, so that the setter has to reach a wait already
        // begun.
        std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(Lua.Passes(setter));
        ASSERT_TRUE(Breaks());
        const auto waited = std::chrono::steady_clock::now() - start;
        // The clock is read slightly after the wait began, so the lower bound gives 20 ms away:
        // 680 for 700. The upper bound just has to lie far below 100 s.
        EXPECT_GE(waited, std::chrono::milliseconds(ms - 20));
        EXPECT_LT(waited, std::chrono::milliseconds(ms + 1500));
        EXPECT_EQ(HeardInAll(1), "disconnected");
    }
    EXPECT_TRUE(Log.Has(fmt::format("接收数据时发生异常: {}", std::generic_category().message(ETIMEDOUT))));

    // The time-out counts from the last bytes, not from the start of the connection.
    Connect();
    ASSERT_TRUE(Lua.Passes("socket.ReceiveTimeout = 700 socket:ShowLog()"));
    // Four gaps of 300 ms make 1200 ms, well over the limit of 700, but no single gap reaches it.
    for (int n = 1; n <= 4; ++n) {
        std::this_thread::sleep_for(300ms);
        Peer.Write(Number(n));
    }
    EXPECT_EQ(Heard(4), "1 2 3 4");
    EXPECT_EQ(Socket->ConnectStatus, ConnectStatusEnum::HasConnect);
    // The sizes asked for, which the system reports doubled.
    for (const char* line : {"Socket接收缓冲区大小: 16.0k", "Socket发送缓冲区大小: 16.0k",
                             "Socket是否工作在阻塞模式: False", "Socket接收超时时间: 700ms"})
        EXPECT_TRUE(Log.Has(line)) << line;
}

TEST_F(SmartSocketTest, AThousandReconnectsLeakNothingAndNeverCross) {
    Connect();
    const long descriptors = CountDescriptors();
    const long threads = CountThreads();
    const Binding::Table heard = Lua.Eval<Binding::Table>("heard");
    // Adds and removes a handler and loads new layouts while the old connection may still be
    // receiving, so a change of the tables meets a running thread.
    const auto changeTables = Lua.State->Load(R"(
        socket:AddHandler(...) socket:RemoveHandler(...) socket:LoadProtocalMatedata({[...] = {}}, {}))");
    for (int round = 1; round <= 1000; ++round) {
        // The old connection ends in the middle of a frame, by either side or both at once.
        Peer.Write(Hex("02 00 00 00 66 00 04 00 00 00 64"));
        // The peer closes in even rounds and the socket in every third, so in round 6 both do. In
        // rounds such as 1 and 5 neither does, and CreatSocklet has to end the old connection by
        // itself.
        if (round % 2 == 0)
            Peer = {};
        changeTables.Call<void>(200 + round, "name");
        if (round % 3 == 0)
            Socket->Disconnect();
        Socket->CreatSocklet();
        Socket->Connect("127.0.0.1", Listener.Port());
        Peer = Listener.Accept();
        while (heard.Length() < round && Socket->ConnectStatus == ConnectStatusEnum::HasConnect) {
            TimerManager::GetInstance()->OnTick();
            std::this_thread::yield();
        }
        // A late break of the old connection must not be taken for one of the new.
        ASSERT_EQ(Socket->ConnectStatus, ConnectStatusEnum::HasConnect) << round;
    }
    Lua.State->DoString("heard = {}");
    // Each old stream stopped after 04 00 00 00 64. Had those five bytes been carried over, this
    // frame would be misread.
    Peer.Write(Number(1));
    EXPECT_EQ(HeardInAll(1), "1");
    EXPECT_EQ(CountDescriptors(), descriptors);
    // The descriptors must match at once, but a thread may need a moment to end, so the threads
    // are waited for.
    EXPECT_TRUE(WaitUntil([&] { return CountThreads() <= threads; }));
}

}  // namespace
}  // namespace Game
