#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "support/bytes.h"

namespace Game {

// The byte-level primitives behind archive encodings and protocol encryption. It holds no keys and no
// state, so any thread may call anything. `fileName` only serves in error messages.
class EncryptUtil {
public:
    using Crc32Table = std::array<std::uint32_t, 256>;

    static Crc32Table GenerateCRC32Table();
    // The IEEE CRC-32 of `time` and `idx`, both little-endian, followed by `data`. ArgumentError unless the
    // table has 256 entries.
    static std::uint32_t GetCrc32(std::span<const std::uint32_t> table, std::int32_t time, std::int32_t idx,
                                  Support::ByteView data);

    // XORs in place with the key's characters, from character idx % 20 (or the first, when the key is
    // shorter) round and round. Undoes itself. RangeError for an empty key or a negative idx.
    static void DoBxor(std::span<std::uint8_t> data, std::string_view secretKey, int idx);

    // A PEM public key in the XML form that the two RSA operations take. Logs a failure and gives "".
    static std::string RSAXmlPublicKey(std::string_view publicKey);
    // PKCS#1 v1.5, in as many blocks as the input needs.
    static Support::Bytes RSAEncrypt(Support::ByteView inputBytes, std::string_view publicKey);
    // Recovers with the public key what the private key made, in blocks of 128 bytes.
    static Support::Bytes RSADecrypt(Support::ByteView dataToEncrypt, std::string_view key);

    // CBC, with a key of 16, 24 or 32 bytes and an IV of 16. The input is padded with zeros to a multiple
    // of 16, and decryption leaves those zeros in place.
    static Support::Bytes AESEncrypt(Support::ByteView aesKey, Support::ByteView aesIv,
                                     Support::ByteView plainBytes, std::string_view fileName);
    static Support::Bytes AESDecrypt(Support::ByteView aesKey, Support::ByteView aesIv,
                                     Support::ByteView cipherBytes, std::string_view fileName);

    // Puts `offset` bytes in front, taken cyclically from the data, which must not be empty.
    static Support::Bytes OffsetEncrypt(Support::ByteView bytes, int offset, std::string_view fileName);
    // Drops them again. Input of `offset` bytes or fewer is answered as it is.
    static Support::Bytes OffsetDecrypt(Support::ByteView bytes, int offset, std::string_view fileName);
};

}  // namespace Game
