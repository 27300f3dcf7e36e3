/*
 * Computes checksums, XOR masking, AES-CBC and prefix offsets on byte buffers. Both AES entry
 * points run through RunAes, which checks key, IV and length before it starts the cipher, and they
 * wrap a failure in an error that names the file. OffsetDecrypt needs the offset that
 * OffsetEncrypt was given, since the output does not record it.
 */
#include "core/base/encrypt_util.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

#include "support/error.h"
#include "support/text.h"

namespace Game {

using Support::Bytes;
using Support::ByteView;

namespace {

constexpr std::size_t kAesBlockSize = 16;
constexpr int kXorStartPositions = 20;
constexpr int kMaxOffset = 64 << 20;  // a script may ask for any

const EVP_CIPHER* CipherFor(ByteView key) {
    switch (key.size()) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw Support::ArgumentError("the key has {} bytes, not 16, 24 or 32", key.size());
    }
}

Bytes RunAes(ByteView key, ByteView iv, ByteView input, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (iv.size() != kAesBlockSize)
        throw Support::ArgumentError("the IV has {} bytes, not 16", iv.size());
    // Leaves room for rounding up by as much as 15 bytes, so the padded size still fits the int
    // that the library takes.
    if (input.size() > INT_MAX - kAesBlockSize)
        throw Support::ArgumentError("the data is too long");
    if (!encrypt && input.size() % kAesBlockSize != 0)
        throw Support::FormatError("{} bytes are not a whole number of blocks", input.size());

    // Rounds up to whole blocks, the added bytes being zero: 17 bytes become 32, 16 stay 16. Zeros
    // at the end of the input cannot be told from padding later, so a caller who needs the exact
    // length must keep it elsewhere.
    Bytes data((input.size() + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize);
    if (data.empty())
        return data;
    std::ranges::copy(input, data.begin());

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                             EVP_CIPHER_CTX_free);
    int written = 0;
    // Works in place. With the library's own padding off, the update gives out every whole block
    // at once, so no final call is needed and `written` must equal the size.
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_CipherUpdate(context.get(), data.data(), &written, data.data(), static_cast<int>(data.size())) !=
            1 ||
        std::cmp_not_equal(written, data.size()))
        throw Support::Error("the cipher failed");
    return data;
}

}  // namespace

EncryptUtil::Crc32Table EncryptUtil::GenerateCRC32Table() {
    Crc32Table table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t value = n;
        // One shift for each bit of n, folding in the polynomial whenever a 1 drops out: n = 128
        // reaches 1 after seven steps, and the eighth makes it 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit)
            value = (value >> 1) ^ (value & 1 ? 0xEDB88320 : 0);
        table[n] = value;
    }
    return table;
}

std::uint32_t EncryptUtil::GetCrc32(std::span<const std::uint32_t> table, std::int32_t time, std::int32_t idx,
                                    ByteView data) {
    if (table.size() != std::tuple_size_v<Crc32Table>)
        throw Support::ArgumentError("the CRC table has {} entries, not 256", table.size());
    std::array<std::uint8_t, 8> header{};
    Support::StoreInteger(header.data(), time);
    Support::StoreInteger(header.data() + 4, idx);

    std::uint32_t value = 0xFFFFFFFF;
    // One running value goes through header and data, so the result is that of the joined buffer
    // without building it.
    for (const ByteView part : {ByteView(header), data}) {
        for (const std::uint8_t byte : part)
            value = table[(value ^ byte) & 0xFF] ^ (value >> 8);
    }
    return ~value;
}

void EncryptUtil::DoBxor(std::span<std::uint8_t> data, std::string_view secretKey, int idx) {
    if (data.empty())
        return;
    if (secretKey.empty() || idx < 0)
        throw Support::RangeError("no character {} in a key of {} bytes", idx, secretKey.size());
    const std::u32string key = Support::DecodeUtf8(secretKey);
    // An idx of 25 starts at character 5, or at 0 if the key has five characters or fewer.
    std::size_t at = idx % kXorStartPositions;
    for (std::uint8_t& byte : data) {
        if (at >= key.size())
            at = 0;
        // Characters are code points, of which only the low eight bits count: U+4E2D gives 0x2D.
        byte ^= static_cast<std::uint8_t>(key[at++]);
    }
}

Bytes EncryptUtil::AESEncrypt(ByteView aesKey, ByteView aesIv, ByteView plainBytes,
                              std::string_view fileName) {
    try {
        return RunAes(aesKey, aesIv, plainBytes, true);
    } catch (const std::exception& cause) {
        std::throw_with_nested(
            Support::Error("AES加密失败, 加密的文件为: {}, msg: {}", fileName, cause.what()));
    }
}

Bytes EncryptUtil::AESDecrypt(ByteView aesKey, ByteView aesIv, ByteView cipherBytes,
                              std::string_view fileName) {
    try {
        return RunAes(aesKey, aesIv, cipherBytes, false);
    } catch (const std::exception& cause) {
        std::throw_with_nested(
            Support::Error("AES解密失败, 加密的文件为: {}, msg: {}", fileName, cause.what()));
    }
}

Bytes EncryptUtil::OffsetEncrypt(ByteView bytes, int offset, std::string_view fileName) {
    if (offset < 1)
        return {bytes.begin(), bytes.end()};
    // Empty data has nothing to repeat, and the loop below would never end.
    if (bytes.empty() || offset > kMaxOffset) {
        throw Support::Error(
            "Failed to OffsetEncrypt, name: {}, oldLength: {}, offset: {}, newLength: {}, tempIndex: 0",
            fileName, bytes.size(), offset, bytes.size() + offset);
    }
    const auto prefixSize = static_cast<std::size_t>(offset);
    Bytes result;
    result.reserve(prefixSize + bytes.size());
    // Adds whole copies of the data, then part of one: "abc" with offset 5 gets "abcab" in front
    // and becomes "abcababc".
    while (result.size() < prefixSize)
        Support::Append(result, bytes.first(std::min(bytes.size(), prefixSize - result.size())));
    Support::Append(result, bytes);
    return result;
}

Bytes EncryptUtil::OffsetDecrypt(ByteView bytes, int offset, std::string_view /*fileName*/) {
    // Strictly greater, as the output of OffsetEncrypt holds at least one byte beyond the prefix:
    // 8 bytes with offset 5 give the last 3.
    if (offset >= 1 && std::cmp_greater(bytes.size(), offset))
        bytes = bytes.subspan(offset);
    return {bytes.begin(), bytes.end()};
}

}  // namespace Game
