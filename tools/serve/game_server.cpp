/*
 * Runs a small game server in which each player has a socket, a thread and a role number. A
 * session checks the greeting, delivers three keys and then answers sealed frames one at a time
 * until the connection ends. An error inside a session drops that player and leaves the others
 * running. The accept loop owns the players, so when it ends, their sockets are shut down and
 * their threads joined.
 */
#include "tools/serve/game_server.h"

#include <atomic>
#include <cstdio>
#include <list>

#include "support/bytes.h"
#include "support/error.h"
#include "tools/serve/session_keys.h"

namespace Serve {
namespace {

using Support::AsBytes;
using Support::FormatError;

constexpr std::string_view kGreeting = "game_client------------";
constexpr std::uint32_t kLongestFrame = 1 << 16;

// The first two travel as frames, the others inside the second.
constexpr std::uint16_t kKey = 1001;
constexpr std::uint16_t kSealed = 1002;
constexpr std::uint16_t kLogin = 2001;
constexpr std::uint16_t kMove = 2002;

// Bytes behind their count.
template <class Count>
std::string Counted(std::string_view bytes) {
    // The caller has to choose a Count that can hold the size, since the cast would cut a larger
    // one. With a 16-bit count, "ab" becomes the bytes 02 00 61 62.
    return LittleEndian(static_cast<Count>(bytes.size())) + std::string(bytes);
}

// Borrows the socket, which must outlive the session.
class Session {
public:
    Session(const LoopbackSocket& socket, std::uint32_t roleId) : mSocket(socket), mRoleId(roleId) {}

    void Run() {
        if (mSocket.Read(kGreeting.size()) != kGreeting)
            throw FormatError("no greeting");
        for (auto scheme : {SessionKeys::Scheme::Rsa, SessionKeys::Scheme::Xor, SessionKeys::Scheme::Aes})
            DeliverKey(scheme);
        // Fewer than four bytes mean that the connection has ended, which closes the session
        // without an error. The length does not count these four bytes, and it is checked before
        // the body is read.
        for (std::string head; (head = mSocket.Read(4)).size() == 4;) {
            const auto length = Support::LoadInteger<std::uint32_t>(AsBytes(head).data());
            if (length > kLongestFrame)
                throw FormatError("a frame of {} bytes", length);
            TakeFrame(mSocket.Read(length));
        }
    }

private:
    // The count covers the command too: a body of 10 bytes goes out behind a count of 12.
    void Send(std::uint16_t cmd, const std::string& body) {
        mSocket.Write(Counted<std::uint32_t>(LittleEndian(cmd) + body));
    }

    void DeliverKey(SessionKeys::Scheme scheme) {
        constexpr std::int32_t kOffset = 2;
        const std::uint8_t isFirst = scheme == SessionKeys::Scheme::Rsa;
        // The three deliveries carry 1237, 2474 and 3711. The last value stays as the index that
        // the first sealed message must have, and the next one needs 3712.
        mNextIndex += 1237;
        Send(kKey, LittleEndian(static_cast<std::uint16_t>(scheme)) + LittleEndian(mNextIndex) +
                       LittleEndian(isFirst) + LittleEndian(kOffset) +
                       Counted<std::int32_t>(mKeys.Delivery(scheme, mNextIndex, kOffset)));
    }

    void TakeFrame(const std::string& frame) {
        Support::ByteReader reader(AsBytes(frame));
        if (const auto cmd = reader.Read<std::uint16_t>(); cmd != kSealed)
            throw FormatError("the command {} came in the clear", cmd);
        const auto opened = mKeys.Open(Support::AsText(reader.Take(reader.Read<std::uint32_t>())));
        // The comparison also moves the index on, so a message that is repeated, skipped or out of
        // order ends the session.
        if (opened.index != mNextIndex++)
            throw FormatError("the send index {} is out of turn", opened.index);

        Support::ByteReader message(AsBytes(opened.payload));
        const auto cmd = message.Read<std::uint16_t>();
        // The answer takes the scheme of the question.
        Send(kSealed, LittleEndian(opened.encryptionId) +
                          Counted<std::int32_t>(mKeys.Seal(opened.encryptionId, cmd, Answer(cmd, message))));
    }

    // `body` is the reader from TakeFrame, already past the command. A login returns the role and
    // the name; a move returns the role and the eight bytes as they came, and needs a login first.
    std::string Answer(std::uint16_t cmd, Support::ByteReader& body) {
        if (cmd == kLogin) {
            mIsLoggedIn = true;
            const std::string name = Support::ToText(body.Take(body.Read<std::uint16_t>()));
            // For role 1 and the name "ab" this gives 01 00 00 00 02 00 61 62.
            return LittleEndian(mRoleId) + Counted<std::uint16_t>(name);
        }
        if (cmd == kMove && mIsLoggedIn)
            return LittleEndian(mRoleId) + Support::ToText(body.Take(2 * sizeof(std::int32_t)));
        throw FormatError("the command {} is unknown, or came before the login", cmd);
    }

    const LoopbackSocket& mSocket;
    const std::uint32_t mRoleId;
    const SessionKeys mKeys;
    std::int32_t mNextIndex = 0;
    bool mIsLoggedIn = false;
};

// The thread is the last member, so it starts when the socket and the flag exist and is joined
// before they are destroyed. It holds `this`, so a Player must stay at its address, which
// std::list grants.
struct Player {
    Player(LoopbackSocket accepted, std::uint32_t roleId)
        : socket(std::move(accepted)), thread([this, roleId] {
              // An exception that left the thread's function would end the whole process, so it is
              // caught and printed here.
              try {
                  Session(socket, roleId).Run();
              } catch (const std::exception& error) {
                  fmt::print(stderr, "Game server: dropped role {}: {}\n", roleId, error.what());
              }
              socket.ShutDown();
              hasLeft = true;
          }) {}
    // Shutting the socket down wakes a session that waits in Read; without it, the join that
    // follows could wait forever.
    ~Player() { socket.ShutDown(); }

    const LoopbackSocket socket;
    std::atomic<bool> hasLeft{false};
    std::jthread thread;
};

}  // namespace

GameServer::GameServer(int port)
    : mListener(LoopbackSocket::Listen(port)), mThread([this] {
          try {
              AcceptPlayers();
          } catch (const std::exception& error) {
              fmt::print(stderr, "Game server: {}\n", error.what());
          }
      }) {}

void GameServer::AcceptPlayers() const {
    std::list<Player> players;
    std::uint32_t roleId = 1;
    while (auto socket = mListener.Accept()) {
        // Players who have left are removed when the next one connects. The flag is the last thing
        // their thread sets, so joining it here hardly delays the loop.
        players.remove_if([](const Player& player) { return player.hasLeft.load(); });
        players.emplace_back(std::move(socket), roleId++);
    }
}

}  // namespace Serve
