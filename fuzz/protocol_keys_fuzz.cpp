// Key deliveries and encrypted frames from the server, in any order. The input is a series of records:
// uint8 operation, uint16 id, int32 idx, int8 offset, uint16 size, bytes.

#include "core/base/log.h"
#include "net/protocol/encrypt_proto.h"
#include "support/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game::Log::SetLev(static_cast<int>(Game::Log::LogLevel::Close));
    Game::EncryptProto proto;
    proto.SetEncryptRate(300, 700, 0);
    constexpr std::size_t kHeadSize = 10;
    for (Support::ByteReader input({data, size}); input.Remaining() >= kHeadSize;) {
        const int operation = input.Read<std::uint8_t>() % 4;
        const auto id = input.Read<std::uint16_t>();
        const auto idx = input.Read<std::int32_t>();
        const auto offset = input.Read<std::int8_t>();
        const std::size_t count = input.Read<std::uint16_t>();
        const Support::ByteView taken = input.Take(std::min(count, input.Remaining()));
        Support::Bytes bytes(taken.begin(), taken.end());
        int inOut = id;
        if (operation == 2) {
            proto.Decrypt(inOut, bytes);  // these two never throw
        } else if (operation == 3) {
            proto.Encrypt(id, bytes, idx, inOut);
        } else {
            try {
                proto.ParseKey(id, idx, bytes, operation == 0, offset);
            } catch (const Support::Error&) {
                // The script gets this one.
            }
        }
    }
    return 0;
}
