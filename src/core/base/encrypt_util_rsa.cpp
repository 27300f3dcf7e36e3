/*
 * Converts RSA public keys from PEM to XML and runs RSA over input of varying length, block by
 * block. RSAEncrypt and RSADecrypt build a key from the XML with LoadXmlKey and hand RunInBlocks
 * the pair of library functions for their direction. Library objects are held in Owned, so they
 * are freed when Check throws. RSAXmlPublicKey catches its failures, while the other two let them
 * out.
 */
#include <memory>

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "core/base/encrypt_util.h"
#include "engine/runtime/engine_log.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {

using Support::Bytes;
using Support::ByteView;

namespace {

// The least that PKCS#1 v1.5 padding takes from each block when encrypting.
constexpr std::size_t kPaddingSize = 11;
constexpr std::size_t kDecryptBlockSize = 128;  // what the game server sends, whatever the key
constexpr std::size_t kMaxKeyTextSize = 65536;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// Also empties the library's error queue, which a later TLS call on this thread would take for its own.
void Check(bool succeeded, std::string_view what) {
    if (succeeded)
        return;
    // The reason must be read before the queue is cleared. It is null when the queue is empty, and
    // then `what` stands alone.
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    ERR_clear_error();
    throw Support::FormatError("{}{}{}", what, reason ? ": " : "", reason ? reason : "");
}

std::string ToBase64(ByteView bytes) {
    // Four characters for every three bytes begun, and one for the zero that EVP_EncodeBlock
    // appends: 128 bytes need 173, and the resize cuts the text to 172.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return Support::ToText(text);
}

Bytes FromBase64(std::string_view spaced) {
    std::string text(spaced);
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Without a '=' the find gives npos, the minimum is the size and the padding is 0.
    const std::size_t padding = text.size() - std::min(text.size(), text.find('='));
    Check(!text.empty() && text.size() <= kMaxKeyTextSize && text.size() % 4 == 0 && padding <= 2,
          "not Base64");
    Bytes bytes(text.size() / 4 * 3);
    const int count =
        EVP_DecodeBlock(bytes.data(), Support::AsBytes(text).data(), static_cast<int>(text.size()));
    Check(std::cmp_equal(count, bytes.size()), "not Base64");
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut here: "AQ==" decodes
    // to 3 bytes with 2 of padding, which leaves 1.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string NumberOf(const EVP_PKEY& key, const char* name) {
    // The library allocates the number because `found` is null, and `number` then owns it. It is
    // written big-endian without leading zeros: an exponent of 65537 is 01 00 01 and becomes
    // "AQAB".
    BIGNUM* found = nullptr;
    Check(EVP_PKEY_get_bn_param(&key, name, &found) == 1, "not an RSA key");
    const Owned<BIGNUM> number(found, BN_free);
    Bytes bytes(BN_num_bytes(found));
    BN_bn2bin(found, bytes.data());
    return ToBase64(bytes);
}

Owned<BIGNUM> NumberIn(std::string_view xml, std::string_view element) {
    const std::string opening = fmt::format("<{}>", element);
    const std::size_t start = xml.find(opening);
    // If the opening tag is missing, start is npos and this search fails as well, so one test
    // covers both tags.
    const std::size_t end = xml.find(fmt::format("</{}>", element), start);
    if (end == std::string_view::npos)
        throw Support::FormatError("the RSA key has no {}", element);
    const Bytes bytes = FromBase64(xml.substr(0, end).substr(start + opening.size()));
    return {BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr), BN_free};
}

Owned<EVP_PKEY> LoadXmlKey(std::string_view xml) {
    const auto modulus = NumberIn(xml, "Modulus");
    const auto exponent = NumberIn(xml, "Exponent");
    // The builder keeps pointers to the two numbers, so they must live until
    // OSSL_PARAM_BLD_to_param has run.
    const Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    Check(builder && modulus && exponent &&
              OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) == 1 &&
              OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()) == 1,
          "bad RSA key");
    const Owned<OSSL_PARAM> numbers(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* made = nullptr;
    Check(numbers && context && EVP_PKEY_fromdata_init(context.get()) == 1 &&
              EVP_PKEY_fromdata(context.get(), &made, EVP_PKEY_PUBLIC_KEY, numbers.get()) == 1,
          "bad RSA key");
    Owned<EVP_PKEY> key(made, EVP_PKEY_free);
    // RSAEncrypt subtracts kPaddingSize from this size; a block size of 0 would keep RunInBlocks
    // looping forever.
    Check(std::cmp_greater(EVP_PKEY_get_size(made), kPaddingSize), "the RSA key is too short");
    return key;
}

Bytes RunInBlocks(EVP_PKEY& key, ByteView input, std::size_t blockSize, decltype(EVP_PKEY_encrypt_init) start,
                  decltype(EVP_PKEY_encrypt) run) {
    const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new(&key, nullptr), EVP_PKEY_CTX_free);
    // The order matters: the padding can be set only once `start` has chosen the operation.
    Check(context && start(context.get()) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1,
          "RSA failed");
    Bytes output;
    Bytes result(EVP_PKEY_get_size(&key));
    while (!input.empty()) {
        const ByteView block = input.first(std::min(blockSize, input.size()));
        // Goes in as the room in `result` and comes back as the bytes written, so it is set anew
        // for each block.
        std::size_t size = result.size();
        Check(run(context.get(), result.data(), &size, block.data(), block.size()) == 1, "RSA failed");
        Support::Append(output, {result.data(), size});
        input = input.subspan(block.size());
    }
    return output;
}

}  // namespace

std::string EncryptUtil::RSAXmlPublicKey(std::string_view publicKey) {
    try {
        std::string body = Support::ReplaceAll(publicKey, "-----BEGIN PUBLIC KEY-----", "");
        body = Support::ReplaceAll(body, "-----END PUBLIC KEY-----", "");
        const Bytes der = FromBase64(body);
        // d2i_PUBKEY moves the pointer it is given, so it gets a separate one.
        const std::uint8_t* at = der.data();
        const Owned<EVP_PKEY> key(d2i_PUBKEY(nullptr, &at, static_cast<long>(der.size())), EVP_PKEY_free);
        Check(key != nullptr, "not a public key");
        return fmt::format("<RSAKeyValue><Modulus>{}</Modulus><Exponent>{}</Exponent></RSAKeyValue>",
                           NumberOf(*key, OSSL_PKEY_PARAM_RSA_N), NumberOf(*key, OSSL_PKEY_PARAM_RSA_E));
    } catch (const std::exception& error) {
        Engine::LogInfo(fmt::format("解析RSA公钥失败:{}", error.what()));
        return {};
    }
}

Bytes EncryptUtil::RSAEncrypt(ByteView inputBytes, std::string_view publicKey) {
    const auto key = LoadXmlKey(publicKey);
    // A key of 128 bytes takes 117 at a time: 300 bytes go in as 117, 117 and 66 and come out as
    // 384.
    return RunInBlocks(*key, inputBytes, EVP_PKEY_get_size(key.get()) - kPaddingSize, EVP_PKEY_encrypt_init,
                       EVP_PKEY_encrypt);
}

Bytes EncryptUtil::RSADecrypt(ByteView dataToEncrypt, std::string_view key) {
    // The temporary key lives until the whole expression is done, and so through RunInBlocks.
    return RunInBlocks(*LoadXmlKey(key), dataToEncrypt, kDecryptBlockSize, EVP_PKEY_verify_recover_init,
                       EVP_PKEY_verify_recover);
}

}  // namespace Game
