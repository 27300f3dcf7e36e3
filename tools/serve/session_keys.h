#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <openssl/types.h>

namespace Serve {

// The server's half of the protocol encryption. It shares no code with the client's half, so that each
// checks the other. Bytes are held in strings; failures throw.
class SessionKeys {
public:
    enum class Scheme { Rsa = 50001, Xor = 50002, Aes = 50003 };

    // What the client had put into an encrypted frame.
    struct Opened {
        std::uint16_t encryptionId = 0;
        std::int32_t index = 0;
        std::int32_t time = 0;
        std::string payload;  // without padding
    };

    SessionKeys();  // fresh ones

    // The bytes that deliver a scheme's key, masked with `idx` from `offset` on.
    std::string Delivery(Scheme scheme, int idx, int offset) const;
    // Checks the frame's length and checksum.
    Opened Open(std::string_view frame) const;
    // The cipher text of a message to the client, in the scheme that the id names.
    std::string Seal(std::uint16_t encryptionId, std::uint16_t cmd, std::string_view body) const;

private:
    std::string Rsa(std::string_view input, bool protect) const;
    std::string Aes(std::string input, bool encrypt) const;

    std::shared_ptr<EVP_PKEY> mRsaKey;
    std::string mXorKey;
    std::string mAesMaterial;  // the key, then the vector
};

// A little-endian number of this type.
template <class T>
std::string LittleEndian(T value) {
    std::string bytes;
    for (std::size_t at = 0; at < sizeof(T); ++at)
        bytes += static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * at));
    return bytes;
}

}  // namespace Serve
