#pragma once

// The envelope of every message: a 32-bit length that counts the command and the body, a 16-bit command,
// then the body. Both numbers are little-endian.

#include <cstdint>
#include <functional>
#include <optional>

#include "support/bytes.h"
#include "support/error.h"

namespace Game {

SUPPORT_ERROR_KIND(ReceiveException, "ReceiveException");

// One received message.
struct ProtocolBytes {
    int Cmd = 0;
    Support::Bytes Bytes;
};

inline constexpr std::size_t kFrameHeaderSize = 6;
inline constexpr std::uint32_t kMaxFrameLength = 64 << 20;

// Fills in the header of a frame that is kFrameHeaderSize bytes of room followed by the body.
void SealFrame(Support::Bytes& frame, std::uint16_t cmd);

// Gives exactly `size` bytes within the milliseconds or throws; none when receiving is switched off.
using FrameSource = std::function<std::optional<Support::Bytes>(int size, int timeoutMs)>;

// None when the source gave none. Throws ReceiveException for a length below 2 or above kMaxFrameLength.
std::optional<ProtocolBytes> ReadFrame(const FrameSource& receive);

}  // namespace Game
