// The server's byte stream, cut into frames.

#include <cstdlib>

#include "net/socket/frame.h"

// Reads frames until the stream ends, seals each message again and compares the result with the
// input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Support::ByteReader stream({data, size});
    const Game::FrameSource source = [&](int count, int /*timeoutMs*/) -> std::optional<Support::Bytes> {
        // The length comes from the input, so the reader must reject an impossible one before
        // asking for the bytes.
        if (count < 0 || std::cmp_greater(count, Game::kMaxFrameLength))
            std::abort();
        // Too few bytes left is reported as no data.
        if (std::cmp_greater(count, stream.Remaining()))
            return std::nullopt;
        const Support::ByteView bytes = stream.Take(static_cast<std::size_t>(count));
        return Support::Bytes(bytes.begin(), bytes.end());
    };
    Support::Bytes again;
    try {
        while (const auto message = Game::ReadFrame(source)) {
            // Leaves room for the header, which SealFrame fills in once the body is there.
            Support::Bytes frame(Game::kFrameHeaderSize);
            Support::Append(frame, message->Bytes);
            Game::SealFrame(frame, static_cast<std::uint16_t>(message->Cmd));
            Support::Append(again, frame);
        }
    } catch (const Game::ReceiveException&) {
        // An impossible length ends the stream.
    }
    // A prefix is enough, because a cut or impossible last frame is never added.
    if (!Support::AsText({data, size}).starts_with(Support::AsText(again)))
        std::abort();
    return 0;
}
