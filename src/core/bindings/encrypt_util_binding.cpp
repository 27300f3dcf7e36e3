/*
 * Gives scripts the byte-level checksum, XOR, RSA, AES and offset functions as one static table.
 * The larger functions are bound directly, while small lambdas adapt the checksum and XOR calls to
 * types that scripts can hold. No state is kept between calls: the CRC table is made by one call
 * and handed back by the script to the next, and keys come in as arguments.
 */
#include "binding/registry.h"
#include "core/base/encrypt_util.h"

namespace Game {

void BindEncryptUtil(Binding::Registry& registry) {
    // Encrypting does not record the original length. AES turns 20 bytes into 32, and decrypting
    // gives back all 32 with 12 zeros at the end, so a caller that needs the exact size must carry
    // it separately. OffsetDecrypt likewise needs the offset used before: 3 turns ABCDE into
    // ABCABCDE, and only 3 brings it back.
    registry.Static("Game.Logic.EncryptUtil")
        .Doc(
            "The byte-level tools behind archive encodings and protocol encryption: CRC-32, XOR with a key "
            "text, RSA, AES and the offset prefix. It holds no keys. Any thread.")
        .StaticMethod("GenerateCRC32Table",
                      [] {
                          const EncryptUtil::Crc32Table table = EncryptUtil::GenerateCRC32Table();
                          // The round brackets matter: with braces, the vector would hold the two
                          // iterators instead of the entries between them. A vector is also what
                          // GetCrc32 takes back.
                          return std::vector(table.begin(), table.end());
                      })
        .Doc("The 256 entries of the IEEE CRC-32 table, for GetCrc32.")
        .StaticMethod("GetCrc32",
                      [](const std::vector<std::uint32_t>& table, std::int32_t time, std::int32_t idx,
                         Support::ByteView data) { return EncryptUtil::GetCrc32(table, time, idx, data); })
        .Doc(
            "The CRC-32 of the time and the index, each as four little-endian bytes, followed by the data. "
            "Raises an error unless the table has 256 entries.")
        // A byte array changes in place and comes back; a string cannot, and gives a new array.
        .StaticMethod("DoBxor",
                      [](std::shared_ptr<Support::Bytes> data, std::string_view secretKey, int idx) {
                          // Works on the script's own array, so every other holder of it sees the
                          // change too. An idx of 23 and one of 43 start at the same key
                          // character, since both leave 3.
                          EncryptUtil::DoBxor(*data, secretKey, idx);
                          return data;
                      })
        .StaticMethod("DoBxor",
                      [](std::string_view text, std::string_view secretKey, int idx) {
                          // The view looks at a script string, which must not change, so the XOR
                          // runs on a copy.
                          Support::Bytes data = Support::ToBytes(text);
                          EncryptUtil::DoBxor(data, secretKey, idx);
                          return data;
                      })
        .Doc(
            "XORs the data with the key's characters, from character idx % 20 (or the first, for a shorter "
            "key) round and round; a second pass undoes it. A byte array is changed in place and returned; a "
            "string gives a new array. Raises an error for an empty key or a negative index.")
        .StaticMethod("RSAXmlPublicKey", &EncryptUtil::RSAXmlPublicKey)
        .Doc(
            "The XML form of a PEM public key, which RSAEncrypt and RSADecrypt take; \"\", and a log line, "
            "when it cannot be read.")
        .StaticMethod("RSAEncrypt", &EncryptUtil::RSAEncrypt)
        .Doc(
            "Encrypts with the public key in XML form, PKCS#1 v1.5, in as many blocks as the data needs. "
            "Raises an error for a bad key.")
        .StaticMethod("RSADecrypt", &EncryptUtil::RSADecrypt)
        .Doc(
            "Recovers, with the public key in XML form, what the private key encrypted, in blocks of 128 "
            "bytes. Raises an error for a bad key or block.")
        .StaticMethod("AESEncrypt", &EncryptUtil::AESEncrypt)
        .Defaults("")
        .Doc(
            "AES in CBC mode with a key of 16, 24 or 32 bytes and an IV of 16; the data is padded with zeros "
            "to a multiple of 16 bytes. The file name only serves in the error that it raises.")
        .StaticMethod("AESDecrypt", &EncryptUtil::AESDecrypt)
        .Defaults("")
        .Doc("The reverse; the zero padding stays. Raises an error for data that is not whole blocks.")
        .StaticMethod("OffsetEncrypt", &EncryptUtil::OffsetEncrypt)
        .Defaults("")
        .Doc(
            "Puts that many bytes, taken cyclically from the data, in front of it; an offset below 1 copies "
            "the data. Raises an error for empty data or an offset above 64 MiB.")
        .StaticMethod("OffsetDecrypt", &EncryptUtil::OffsetDecrypt)
        .Defaults("")
        .Doc("Drops them again; data of that many bytes or fewer comes back as it is.");
}

}  // namespace Game
