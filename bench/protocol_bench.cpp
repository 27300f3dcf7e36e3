/*
 * Measures how fast a nested message is decoded into script tables, and how long a message takes
 * to the server and back over loopback. For decoding, a script defines the layouts and a sample
 * message, the codec encodes it once, and the same bytes are decoded by the codec and by a
 * hand-written decoder. Both results are compared with the original before the ratio is reported.
 * For the round trip, a thread plays the server and the median is reported.
 */
#include <algorithm>
#include <chrono>
#include <cstring>

#include "bench/figures.h"
#include "net/bindings/body_codec.h"
#include "tests/support/test_connection.h"

namespace {

// Sets up both benchmarks: the nested layout is received as message 1, and the one-number layout
// serves message 2 in both directions. HandDecoder repeats the nested layout by hand, so a change
// of fields here must be made there too. The sample has 20 items with 3 attributes each, with
// texts in two scripts and negative values.
constexpr const char* kLayouts = R"(
    local function field(name, type, fields) return {name = name, type = type, fields = fields} end
    local attribute = {field("kind", "uint8"), field("value", "int32")}
    local item = {field("id", "uint32"), field("count", "uint16"), field("title", "string"),
                  field("attributes", "array", attribute)}
    local number = {field("n", "uint16")}
    socket:LoadProtocalMatedata({{field("role", "uint32"), field("name", "string"), field("items", "array", item)},
                                 number}, {[2] = number})
    socket:AddHandler(2, "echo")
    message = {role = 7, name = "Heron of the Moor", items = {}}
    for i = 1, 20 do
        message.items[i] = {id = i, count = 3, title = (i % 2 == 0 and "lantern " or "灯笼 ") .. i,
                            attributes = {{kind = 1, value = i}, {kind = 2, value = -i}, {kind = 3, value = 9}}}
    end
)";

// That one message by hand, on the C API, trusting its bytes.
class HandDecoder {
public:
    HandDecoder(lua_State* lua, const std::uint8_t* bytes) : mLua(lua), mAt(bytes) {}

    // Reads the fields in the order of the layout, since the bytes carry no names. Each helper
    // leaves the Lua stack as it found it, with the open table on top.
    void Message() {
        lua_createtable(mLua, 0, 3);
        Number<std::uint32_t>("role");
        Text("name");
        Array("items", 4, [this] {
            Number<std::uint32_t>("id");
            Number<std::uint16_t>("count");
            Text("title");
            Array("attributes", 2, [this] {
                Number<std::uint8_t>("kind");
                Number<std::int32_t>("value");
            });
        });
        lua_setglobal(mLua, "byHand");
    }

private:
    template <class T>
    T Take() {
        T value;
        // Copied because a value may start at any address. The exchange moves the position on and
        // hands over the old one.
        std::memcpy(&value, std::exchange(mAt, mAt + sizeof value), sizeof value);
        return value;
    }
    template <class T>
    void Number(const char* name) {
        lua_pushnumber(mLua, Take<T>());
        lua_setfield(mLua, -2, name);
    }
    void Text(const char* name) {
        // A text is a 16-bit length followed by its bytes, without a terminator.
        const std::size_t size = Take<std::uint16_t>();
        lua_pushlstring(mLua, reinterpret_cast<const char*>(std::exchange(mAt, mAt + size)), size);
        lua_setfield(mLua, -2, name);
    }
    template <class F>
    void Array(const char* name, int fields, F element) {
        const int count = Take<std::uint16_t>();
        lua_createtable(mLua, count, 0);
        for (int index = 1; index <= count; ++index) {
            lua_createtable(mLua, 0, fields);
            element();
            // Stores the element and pops it, which leaves the array on top for the next round.
            lua_rawseti(mLua, -2, index);
        }
        lua_setfield(mLua, -2, name);
    }

    lua_State* mLua;
    const std::uint8_t* mAt;
};

}  // namespace

BENCH_FIGURES(ProtocolDecode) {
    constexpr int kMessages = 2000;
    Testing::TestConnection game;
    Binding::State& state = *game.Lua.State;
    state.DoString(kLayouts);
    const auto spec = game.Socket->FindRecvFields(1);
    Support::Bytes body;
    Game::EncodeBody(*spec, state.GetGlobal<Binding::Table>("message"), body);

    const auto ours = [&] {
        for (int round = 0; round < kMessages; ++round) {
            // A reader is used up by decoding, so each round needs a new one over the same bytes.
            Support::ByteReader reader(body);
            Game::DecodeBodyIntoGlobal(state, "decoded", *spec, reader);
        }
    };
    const auto byHand = [&] {
        const Binding::Scope scope(&state);
        for (int round = 0; round < kMessages; ++round)
            HandDecoder(scope.Lua(), body.data()).Message();
    };
    const double ratio = Bench::TimeRatio(ours, byHand, 15);
    // Can only come after the timing, which is what sets the two globals.
    if (const auto same = game.Lua.Passes("equal(decoded, message) equal(byHand, message)"); !same)
        throw Support::Error(same.message());
    Bench::Report("nested message decode / hand-written C API", ratio, 1.5, "x");
}

// The server answers only after two frames. A socket that held the second back until the first was
// acknowledged would wait out the server's delayed acknowledgement, 40 ms or more.
BENCH_FIGURES(ProtocolRoundTrip) {
    // An odd count has a true middle: index 101 / 2 = 50 has 50 values on either side. The thread
    // and the loop below must make the same number of trips.
    constexpr std::size_t kTrips = 101;
    Testing::TestConnection game;
    game.Lua.State->DoString(kLayouts);
    game.Connect();
    // Each trip reads two frames of 8 bytes and returns the first. Declared after game, the thread
    // is joined before the connection it uses is destroyed.
    const std::jthread echo([&] {
        for (std::size_t trip = 0; trip < kTrips; ++trip)
            game.Peer.Write(game.Peer.Read(16).substr(0, 8));
    });
    const auto message = game.Lua.Eval<Binding::Table>("{n = 1}");
    std::vector<double> seconds(kTrips);
    for (double& trip : seconds) {
        trip = Bench::BestSeconds(
            [&] {
                game.Socket->Send(2, message);
                game.Socket->Send(2, message);
                // Polls without sleeping, as a sleep would add to the time. A lost connection ends
                // the wait too.
                while (!game.Dispatcher->Queue().Dequeue() && game.Socket->IsConnected())
                    std::this_thread::yield();
            },
            1);
    }
    std::ranges::sort(seconds);
    Bench::Report("game socket loopback round trip, median", seconds[kTrips / 2] * 1000, 20, "ms");
}
