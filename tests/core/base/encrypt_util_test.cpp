/*
 * Holds the checksum, the XOR, AES and offset ciphers and the RSA helpers to results from
 * elsewhere: fixed vectors, the openssl program and a Lua script. OpenSsl is the bridge for the
 * AES and RSA tests: it writes the input into a temporary folder, runs the command and returns
 * what the program wrote. Those tests need an openssl executable that can be started by name. The
 * script test calls the same class from Lua and expects bad arguments to come back as error
 * messages.
 */
#include "core/base/encrypt_util.h"

#include "support/files.h"
#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/matchers.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_scripts.h"

namespace {

using Game::EncryptUtil;
using namespace Support;
using Testing::FailsWith;

// Runs the openssl program from one file to another.
std::string OpenSsl(const Testing::TempFolder& folder, std::vector<std::string> command,
                    std::string_view input) {
    command.insert(command.begin(), "openssl");
    command.insert(command.end(), {"-in", folder.Write("in", input), "-out", folder / "out"});
    Testing::ChildProcess openssl(command);
    // ASSERT_EQ works only in functions that return void, so a failed command is recorded here and
    // the read still goes on.
    EXPECT_EQ(openssl.Wait(), 0) << openssl.Output();
    return ReadTextFile(folder / "out");
}

// The two integers stand before the data, low byte first: 0x34333231 gives "1234" and 0x38373635
// gives "5678", and "9" completes the frame.
TEST(EncryptUtil, CrcIsTheStandardOneOverTheFrame) {
    const auto table = EncryptUtil::GenerateCRC32Table();
    EXPECT_EQ(EncryptUtil::GetCrc32(table, 1, 2, AsBytes("abc")), 0xF7F3E7D5);
    // The frame "123456789", whose CRC is the algorithm's published check value.
    EXPECT_EQ(EncryptUtil::GetCrc32(table, 0x34333231, 0x38373635, AsBytes("9")), 0xCBF43926);
}

TEST(EncryptUtil, XorStartsAtTheIndexModuloTwentyOrElseAtTheFirstCharacter) {
    for (const auto& [key, idx, stream] : {std::tuple{"abcd", 22, "cdabc"},
                                           {"abcd", 25, "abcda"},
                                           {"abcd", 3, "dabcd"},
                                           {"a中", 0, "a-a-a"}}) {
        // Zero bytes XORed with the key show the key stream itself. Index 22 gives 22 % 20 = 2, so
        // "abcd" starts at "c"; 25 gives 5, past the key's end, so it starts at "a". Of 中, U+4E2D,
        // the low byte 0x2D counts, which is "-".
        Bytes data(5);
        EncryptUtil::DoBxor(data, key, idx);
        EXPECT_EQ(ToText(data), stream) << key << idx;
    }
}

TEST(EncryptUtil, AesAgreesWithOpenSslAndLeavesItsPadding) {
    const Testing::TempFolder folder;
    const Bytes iv = ToBytes("sixteen bytes iv");
    for (const auto& [keySize, size] : {std::pair{16, 16}, {16, 17}, {32, 47}}) {
        const Bytes key(keySize, 'k');
        const std::string plain(size, 'p');
        // Size 17 gets 16 - 1 = 15 zero bytes; the outer modulo keeps size 16 from gaining a whole
        // block. With -nopad openssl adds nothing of its own.
        const std::string padded = plain + std::string((16 - size % 16) % 16, '\0');
        const std::string theirs = OpenSsl(
            folder,
            {"enc", fmt::format("-aes-{}-cbc", keySize * 8), "-nopad", "-K", ToHex(key), "-iv", ToHex(iv)},
            padded);
        EXPECT_EQ(ToText(EncryptUtil::AESEncrypt(key, iv, AsBytes(plain), "")), theirs);
        // The zeros come back with the text, so a caller has to know the true length.
        EXPECT_EQ(ToText(EncryptUtil::AESDecrypt(key, iv, AsBytes(theirs), "")), padded);
    }
    EXPECT_THAT([&] { EncryptUtil::AESDecrypt(iv, iv, Bytes(15), "a.bin"); },
                FailsWith("AES解密失败, 加密的文件为: a.bin, msg: "));
}

TEST(EncryptUtil, RsaWorksInBlocksWithOpenSslOnTheOtherSide) {
    const Testing::TempFolder folder;
    const std::string key = folder / "key.pem";
    ASSERT_EQ(Testing::ChildProcess({"openssl", "genrsa", "-out", key, "1024"}).Wait(), 0);
    const std::string xml =
        EncryptUtil::RSAXmlPublicKey(OpenSsl(folder, {"rsa", "-pubout"}, ReadTextFile(key)));
    // 128 modulus bytes make 172 base64 characters ending in one "=". A leading zero byte left in
    // would make 129 bytes and no "=".
    EXPECT_THAT(xml, testing::MatchesRegex(
                         "<RSAKeyValue><Modulus>.{171}=</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"));

    // A 1024-bit key has blocks of 128 bytes, of which the padding takes at least 11. So 200 bytes
    // split into 117 and 83 and give 256 bytes of cipher.
    const std::string first(117, 'a');
    const std::string second(83, 'b');
    const std::string cipher = ToText(EncryptUtil::RSAEncrypt(AsBytes(first + second), xml));
    ASSERT_EQ(cipher.size(), 256);
    EXPECT_EQ(OpenSsl(folder, {"pkeyutl", "-decrypt", "-inkey", key}, cipher.substr(0, 128)), first);
    EXPECT_EQ(OpenSsl(folder, {"pkeyutl", "-decrypt", "-inkey", key}, cipher.substr(128)), second);

    const auto sign = [&](std::string_view text) {
        return OpenSsl(folder, {"pkeyutl", "-sign", "-inkey", key}, text);
    };
    EXPECT_EQ(ToText(EncryptUtil::RSADecrypt(AsBytes(sign("from the ") + sign("server")), xml)),
              "from the server");
    // These blocks were made with the public key, so applying it again yields no valid padding.
    EXPECT_THAT([&] { EncryptUtil::RSADecrypt(AsBytes(cipher), xml); }, FailsWith("RSA failed"));
}

TEST(EncryptUtil, OffsetPrefixRepeatsTheData) {
    // The prefix cycles through the data: offset 3 over {10, 20} puts 10, 20, 10 in front.
    EXPECT_EQ(EncryptUtil::OffsetEncrypt(Bytes{10, 20}, 3, ""), (Bytes{10, 20, 10, 10, 20}));
    EXPECT_EQ(EncryptUtil::OffsetDecrypt(Bytes{10, 20, 10, 10, 20}, 3, ""), (Bytes{10, 20}));
    // Data no longer than the offset has no prefix to drop and is returned as it is.
    EXPECT_EQ(EncryptUtil::OffsetDecrypt(Bytes{1, 2, 3}, 3, ""), (Bytes{1, 2, 3}));
    EXPECT_EQ(EncryptUtil::OffsetEncrypt(Bytes{1}, -1, ""), Bytes{1});
}

TEST(EncryptUtil, ScriptsGetResultsAndErrorsButNoCrash) {
    const Testing::LogCapture log;
    // A string argument yields new data, while data passed in is changed in place and returned,
    // hence the rawequal. The offset 2 ^ 31 - 1 plus one byte of input would exceed a 32-bit
    // length.
    EXPECT_TRUE(Testing::TestScripts().Passes(R"(
        local E, key = Game.Logic.EncryptUtil, "0123456789abcdef"
        equal(E.GetCrc32(E.GenerateCRC32Table(), 1, 2, "abc"), 0xF7F3E7D5)
        equal(E.AESDecrypt(key, key, E.AESEncrypt(key, key, "x", "f"), "f"):ToString(), "x" .. ("\0"):rep(15))
        local data = E.DoBxor("AB", " ", 0)
        equal(data:ToString(), "ab")
        assert(rawequal(E.DoBxor(data, " ", 0), data))
        equal(data:ToString(), "AB")

        fails("not 256", E.GetCrc32, {1, 2}, 0, 0, "abc")
        fails("AES加密失败, 加密的文件为: f", E.AESEncrypt, "short", key, "x", "f")
        fails("the IV has 5 bytes", E.AESDecrypt, key, "short", key, "f")
        fails("no character", E.DoBxor, data, "", 0)
        fails("no character", E.DoBxor, data, "k", -20)
        fails("Failed to OffsetEncrypt, name: f, oldLength: 0, offset: 4", E.OffsetEncrypt, "", 4, "f")
        fails("Failed to OffsetEncrypt", E.OffsetEncrypt, "x", 2 ^ 31 - 1, "f")
        fails("no Modulus", E.RSAEncrypt, "x", "")
        fails("too short", E.RSAEncrypt, "x", "<Modulus>AQAB</Modulus><Exponent>AQAB</Exponent>")
        equal(E.RSAXmlPublicKey("no key"), "")
    )"));
    EXPECT_EQ(log.Count("解析RSA公钥失败:"), 1);
}

}  // namespace
