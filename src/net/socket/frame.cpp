/*
 * Writes and reads the message envelope; ReadFrame asks its source for the length, the command and
 * the body in turn.
 */
#include "net/socket/frame.h"

namespace Game {
namespace {

constexpr int kLengthSize = 4;
constexpr int kCommandSize = 2;
constexpr int kBetweenFramesMs = 100'000;
constexpr int kInsideFrameMs = 20'000;

}  // namespace

void SealFrame(Support::Bytes& frame, std::uint16_t cmd) {
    // The length leaves out its own 4 bytes: a 10-byte body makes a frame of 16 bytes and a length
    // of 12.
    Support::StoreInteger(frame.data(), static_cast<std::uint32_t>(frame.size() - kLengthSize));
    Support::StoreInteger(frame.data() + kLengthSize, cmd);
}

std::optional<ProtocolBytes> ReadFrame(const FrameSource& receive) {
    const auto lengthBytes = receive(kLengthSize, kBetweenFramesMs);
    if (!lengthBytes)
        return std::nullopt;
    const auto length = Support::LoadInteger<std::uint32_t>(lengthBytes->data());
    if (length < kCommandSize || length > kMaxFrameLength)
        throw ReceiveException("no frame can have the length {}", length);
    // Once a length has arrived, the command and the body get 20 s each, against 100 s for the
    // wait between frames.
    const auto command = receive(kCommandSize, kInsideFrameMs);
    auto body = command ? receive(static_cast<int>(length) - kCommandSize, kInsideFrameMs) : std::nullopt;
    if (!body)
        return std::nullopt;
    return ProtocolBytes{Support::LoadInteger<std::uint16_t>(command->data()), std::move(*body)};
}

}  // namespace Game
