#include "tools/serve/session_keys.h"

#include <array>

#include <lzma.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include "support/bytes.h"
#include "support/error.h"

namespace Serve {
namespace {

using Support::AsBytes;
using Scheme = SessionKeys::Scheme;

constexpr std::size_t kRsaBlock = 128;
constexpr std::size_t kRsaPadding = 11;
constexpr std::size_t kAesBlock = 16;
constexpr int kXorStarts = 20;

void Require(bool isFine, const char* what) {
    if (!isFine)
        throw Support::FormatError(what);
}

// 32 characters.
std::string RandomText() {
    std::array<std::uint8_t, 16> bytes{};
    Require(RAND_bytes(bytes.data(), bytes.size()) == 1, "no random bytes");
    return Support::ToHex(bytes);
}

Scheme SchemeOf(std::uint16_t encryptionId) {
    return std::array{Scheme::Aes, Scheme::Rsa, Scheme::Xor}[encryptionId % 3];
}

std::string Xor(std::string bytes, std::string_view key, int start) {
    auto at = static_cast<std::size_t>(start % kXorStarts);
    for (char& byte : bytes) {
        if (at >= key.size())
            at = 0;
        byte = static_cast<char>(byte ^ key[at++]);
    }
    return bytes;
}

// Only the checksum tells where the payload ends and up to `padding` zeros begin.
bool Unpack(std::string_view block, std::size_t padding, SessionKeys::Opened& opened) {
    Support::ByteReader reader(AsBytes(block));
    const auto checksum = reader.Read<std::uint32_t>();
    opened.index = reader.Read<std::int32_t>();
    opened.time = reader.Read<std::int32_t>();
    opened.payload = Support::ToText(reader.Take(reader.Remaining()));
    for (;; opened.payload.pop_back()) {
        const std::string summed = LittleEndian(opened.time) + LittleEndian(opened.index) + opened.payload;
        if (lzma_crc32(AsBytes(summed).data(), summed.size(), 0) == checksum)
            return true;
        if (padding-- == 0 || !opened.payload.ends_with('\0'))
            return false;
    }
}

}  // namespace

SessionKeys::SessionKeys()
    : mRsaKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", kRsaBlock * 8), EVP_PKEY_free),
      mXorKey(RandomText()),
      mAesMaterial(RandomText()) {
    Require(mRsaKey != nullptr, "no RSA key");
}

std::string SessionKeys::Delivery(Scheme scheme, int idx, int offset) const {
    if (scheme != Scheme::Rsa)
        return Xor(Rsa(scheme == Scheme::Xor ? mXorKey : mAesMaterial, true), std::to_string(idx), offset);
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new(BIO_s_mem()), BIO_free);
    Require(PEM_write_bio_PUBKEY(pem.get(), mRsaKey.get()) == 1, "no PEM text");
    char* text = nullptr;
    const auto size = static_cast<std::size_t>(BIO_get_mem_data(pem.get(), &text));
    return Xor({text, size}, std::to_string(idx), offset);
}

SessionKeys::Opened SessionKeys::Open(std::string_view frame) const {
    Support::ByteReader reader(AsBytes(frame));
    const auto length = reader.Read<std::uint32_t>();
    Require(length == reader.Remaining(), "an encrypted frame has the wrong length");
    Opened opened{reader.Read<std::uint16_t>()};
    const std::string cipher = Support::ToText(reader.Take(reader.Remaining()));
    switch (SchemeOf(opened.encryptionId)) {
    case Scheme::Rsa:
        if (Unpack(Rsa(cipher, false), 0, opened))
            return opened;
        break;
    case Scheme::Aes:
        if (Unpack(Aes(cipher, false), kAesBlock - 1, opened))
            return opened;
        break;
    case Scheme::Xor:  // it starts at the send index, which is inside
        for (int start = 0; start < kXorStarts; ++start) {
            if (Unpack(Xor(cipher, mXorKey, start), 0, opened) && opened.index % kXorStarts == start)
                return opened;
        }
    }
    throw Support::FormatError("an encrypted frame has the wrong checksum");
}

std::string SessionKeys::Seal(std::uint16_t encryptionId, std::uint16_t cmd, std::string_view body) const {
    const std::string block = std::string(16, '\0') + LittleEndian(cmd) + std::string(body);
    const Scheme scheme = SchemeOf(encryptionId);
    if (scheme == Scheme::Xor)
        return Xor(block, mXorKey, 1);
    return scheme == Scheme::Rsa ? Rsa(block, true) : Aes(block, true);
}

// With the private key, block by block: protects what the public key recovers, or decrypts what that made.
std::string SessionKeys::Rsa(std::string_view input, bool protect) const {
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new(mRsaKey.get(), nullptr), EVP_PKEY_CTX_free);
    Require((protect ? EVP_PKEY_sign_init : EVP_PKEY_decrypt_init)(context.get()) == 1, "no RSA");
    const std::size_t step = protect ? kRsaBlock - kRsaPadding : kRsaBlock;
    std::string output;
    for (std::size_t at = 0; at < input.size(); at += step) {
        const Support::ByteView piece = AsBytes(input.substr(at, step));
        std::array<std::uint8_t, kRsaBlock> block{};
        std::size_t size = block.size();
        const auto apply = protect ? EVP_PKEY_sign : EVP_PKEY_decrypt;
        Require(apply(context.get(), block.data(), &size, piece.data(), piece.size()) == 1,
                "a bad RSA block");
        output += Support::AsText({block.data(), size});
    }
    return output;
}

std::string SessionKeys::Aes(std::string input, bool encrypt) const {
    input.resize((input.size() + kAesBlock - 1) / kAesBlock * kAesBlock);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    const std::uint8_t* key = AsBytes(mAesMaterial).data();
    auto* bytes = reinterpret_cast<std::uint8_t*>(input.data());
    int size = static_cast<int>(input.size());
    Require(EVP_CipherInit(context.get(), EVP_aes_128_cbc(), key, key + kAesBlock, encrypt) == 1 &&
                EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
                EVP_CipherUpdate(context.get(), bytes, &size, bytes, size) == 1,
            "no AES");
    return input;
}

}  // namespace Serve
