/*
 * Checks the client's message encryption against the sample server's: keys made by mServer are
 * delivered to mProto, then each side opens what the other sealed. RSA has to be delivered first,
 * as the XOR and AES keys come protected by it. An encryption ID tells the schemes apart by its
 * remainder modulo 3: 1 for RSA, 2 for XOR and 0 for AES. When a message cannot be encrypted or
 * decrypted, its bytes come back unchanged, usually with a log line, so the tests compare both
 * results and logs.
 */
#include "net/protocol/encrypt_proto.h"

#include "tests/support/log_capture.h"
#include "tests/support/test_connection.h"
#include "tools/serve/session_keys.h"

namespace Game {
namespace {

using Scheme = Serve::SessionKeys::Scheme;
using Support::AsBytes;
using Support::ToText;

// The other side is the sample server's own code, which calls OpenSSL directly.
class EncryptProtoTest : public testing::Test {
protected:
    // The 3 given to Delivery has to match the default offset of Parse, which tells ParseKey where
    // the key data starts.
    void Deliver(Scheme scheme, int idx) { Parse(scheme, idx, mServer.Delivery(scheme, idx, 3)); }
    void Parse(Scheme scheme, int idx, const std::string& bytes, int offset = 3) {
        Support::Bytes data = Support::ToBytes(bytes);
        mProto.ParseKey(static_cast<std::uint16_t>(scheme), idx, data, scheme == Scheme::Rsa, offset);
    }
    // A later delivery replaces the send index of the earlier ones, so after this the first frame
    // carries lastIdx.
    void DeliverAll(int lastIdx) {
        Deliver(Scheme::Rsa, 123456);
        Deliver(Scheme::Xor, 77);
        Deliver(Scheme::Aes, lastIdx);
    }
    // `total` must be untouched exactly when the payload comes back.
    std::string Encrypt(const std::string& payload) {
        int total = -1;
        // Command 5 and this time appear again in the log text that
        // BadKeysGiveErrorsAndLeaveTheIndexAlone counts.
        const std::string frame = ToText(mProto.Encrypt(5, AsBytes(payload), 1700000000, total));
        EXPECT_EQ(total, frame == payload ? -1 : static_cast<int>(frame.size()));
        return frame;
    }
    std::string Decrypt(int cmd, const std::string& cipher) {
        // Decrypt has to finish before the text is built, because it replaces cmd: an encryption
        // ID goes in and the real command comes out. On failure cmd keeps its value.
        const std::string body = ToText(mProto.Decrypt(cmd, AsBytes(cipher)));
        return fmt::format("{}:{}", cmd, body);
    }

    Testing::LogCapture mLog;
    Serve::SessionKeys mServer;
    EncryptProto mProto;
};

// In the last case the RSA rate is 1000 but rsaOn is false, so AES is used. The two zero bytes at
// the end of the payload must arrive, which a scheme that trims its padding by looking for zeros
// would lose.
TEST_F(EncryptProtoTest, TheServerOpensEverySchemeAndTheIndexCountsUp) {
    struct Case {
        std::uint32_t rsaRate, xorRate;
        bool rsaOn;
        int residue, lowest, highest;
    };
    DeliverAll(1015);
    const std::string payload = std::string(150, 'x') + std::string(2, '\0');
    int index = 1015;
    for (const Case& c : {Case{1000, 0, true, 1, 50002, 59998}, Case{0, 1000, true, 2, 50003, 59999},
                          Case{0, 0, true, 0, 50007, 60003}, Case{1000, 0, false, 0, 50007, 60003}}) {
        mProto.SetEncryptRate(c.rsaRate, c.xorRate, 0);
        mProto.rsaOn = c.rsaOn;
        // Four cases of 21 frames use the indexes 1015 to 1098, and the count runs on across
        // changes of scheme.
        for (int round = 0; round < 21; ++round) {
            const auto opened = mServer.Open(Encrypt(payload));
            EXPECT_EQ(opened.encryptionId % 3, c.residue);
            EXPECT_EQ(std::clamp<int>(opened.encryptionId, c.lowest, c.highest), opened.encryptionId);
            EXPECT_EQ(std::tie(opened.index, opened.time, opened.payload),
                      std::tuple(index++, 1700000000, payload));
        }
    }
    mProto.isRandom = false;
    // After ResetSendIdx the send index still reads 1099. The frame made after ResetRecIdx carries
    // index 0.
    mProto.ResetSendIdx();
    EXPECT_EQ(mProto.SendIdx(), index);
    mProto.ResetRecIdx();
    const std::string frame = Encrypt("four");
    EXPECT_EQ(frame.substr(0, 6), Testing::Hex("12 00 00 00 00 00"));
    EXPECT_EQ(mServer.Open(frame).index, 0);
}

// The second rate is an upper bound that includes the first, out of 1000. RSA gets 100 and XOR 500
// - 100 = 400, so 20000 draws give about 2000 and 8000. The tolerances are more than eight
// standard deviations wide, so chance does not fail the test.
TEST_F(EncryptProtoTest, TheRatesAreCumulative) {
    mProto.SetEncryptRate(100, 500, 0);
    std::map<int, int> draws;
    for (int round = 0, id = 0; round < 20000; ++round)
        ++draws[mProto.ToRandomEncryptId(id)];
    EXPECT_NEAR(draws[50001], 2000, 500);
    EXPECT_NEAR(draws[50002], 8000, 600);
}

TEST_F(EncryptProtoTest, OpensWhatTheServerSealed) {
    DeliverAll(1);
    const std::string large(200, 'y');
    EXPECT_EQ(Decrypt(50002, mServer.Seal(50002, 2001, large)), "2001:" + large);
    EXPECT_EQ(Decrypt(50003, mServer.Seal(50003, 2001, "abc")), "2001:abc");
    // AES leaves its zero padding in the body: 16 leading bytes, 2 for the command and 3 of text
    // make 21, and 11 zeros fill up to 32.
    EXPECT_EQ(Decrypt(50004, mServer.Seal(50004, 2001, "abc")), "2001:abc" + std::string(11, '\0'));

    // Cut to 17 bytes, the message ends in the middle of its two-byte command, of which 0x41, the
    // letter A, is left. The decrypted bytes come back whole and cmd stays 50003. The log names
    // 50000 plus the remainder, here 2.
    EXPECT_EQ(Decrypt(50003, mServer.Seal(50003, 0x41, "").substr(0, 17)),
              "50003:" + std::string(16, '\0') + "A");
    EXPECT_TRUE(mLog.Has("Error:Decrypt包长不对,id：50002 包长：17"));
    EXPECT_EQ(Decrypt(0, "cut"), "0:cut");
    EXPECT_EQ(Decrypt(1, "cut"), "1:cut");
    EXPECT_EQ(mLog.Count("Error:Decrypt解密失败"), 2);
    mProto.ResetEncrypt();
    EXPECT_EQ(Decrypt(2, "as is"), "2:as is");
    EXPECT_TRUE(mLog.Has("Error:Decrypt找不到加密ID50002"));
    EXPECT_EQ(Encrypt("as is"), "as is");
}

TEST_F(EncryptProtoTest, BadKeysGiveErrorsAndLeaveTheIndexAlone) {
    EXPECT_THROW(Deliver(Scheme::Xor, 1), Support::Error);
    EXPECT_THROW(Parse(Scheme::Rsa, 1, "text", -1), Support::RangeError);
    // Text that is no key is logged rather than thrown, and the index becomes 4. The AES delivery
    // after it does not throw either, and its 9 is not taken over.
    Parse(Scheme::Rsa, 4, "no PEM text");
    Deliver(Scheme::Aes, 9);
    EXPECT_TRUE(mLog.Has("起始RSA秘公钥解析失败"));
    EXPECT_EQ(mProto.SendIdx(), 4);

    // Two ways to fail with working RSA: first the chosen scheme has no key, then the index is
    // negative. Both return the payload and write one log line.
    Deliver(Scheme::Rsa, 5);
    mProto.SetEncryptRate(0, 1000, 0);
    EXPECT_EQ(Encrypt("no XOR key"), "no XOR key");
    Deliver(Scheme::Xor, -3);
    EXPECT_EQ(Encrypt("negative index"), "negative index");
    EXPECT_EQ(mLog.Count("Error:Encrypt加密失败,cmd：5 time：1700000000 err："), 2);

    std::string tooLong = mServer.Seal(1, 0, std::string(15, 'k'));  // 33 bytes under the private key
    std::ranges::for_each(tooLong, [](char& c) { c ^= '7'; });
    EXPECT_THROW(Parse(Scheme::Aes, 7, tooLong), Support::RangeError);
    // The index of a refused key is not taken over, so -3 stays and not 7.
    EXPECT_EQ(mProto.SendIdx(), -3);
}

// Proto.Instance is shared by the whole process, so the chunk starts with ResetEncrypt. Without
// keys Encrypt still reports true and returns the text with its length 3, counted past the zero
// byte. For the same reason encryptNum is set back to 3 before the chunk ends.
TEST_F(EncryptProtoTest, ScriptsPassCountedByteStrings) {
    Testing::TestScripts lua;
    // Handed over as a byte buffer and not as a string, because ParseKey decodes it in place: the
    // chunk finds the PEM text in rsaKey afterwards.
    lua.State->SetGlobal("rsaKey", Support::ToBytes(mServer.Delivery(Scheme::Rsa, 8, 0)));
    lua.State->SetGlobal("xorKey", mServer.Delivery(Scheme::Xor, 9, 0));
    lua.State->SetGlobal("sealed", mServer.Seal(2, 7, std::string("a\0b", 3)));
    ASSERT_TRUE(lua.Passes(R"(
        local Proto = Game.Logic.EncryptProto
        local proto = Proto.Instance
        proto:ResetEncrypt()
        equal({Proto.success, proto:Encrypt(1, "a\0b", 5)}, {false, true, "a\0b", 3})
        equal((proto:Encrypt(1, 42, 5)), false)

        proto:ParseKey(Proto.ENCRYPT_RSA, 8, rsaKey, true, 0)
        assert(Proto.success and rsaKey:ToString():find("BEGIN PUBLIC KEY"))
        proto:ParseKey(Proto.ENCRYPT_BXOR, 9, xorKey, false, 0)
        proto:SetEncryptRate(0, 1000, 0)
        _, frame, total = proto:Encrypt(1, "a\0b", 5)
        equal({#frame, total}, {21, 21})
        equal({proto:Decrypt(2, sealed)}, {true, "a\0b", 7})
        Proto.encryptNum = 0
        local ok, body, cmd = proto:Decrypt(2, sealed)
        Proto.encryptNum = 3
        equal({ok, body == sealed, cmd}, {true, true, 2})
    )"));
    EXPECT_EQ(mLog.Count("Error:Decrypt解密失败,cmd：2 id：0 err：encryptNum is 0"), 1);
    EXPECT_EQ(mServer.Open(lua.Eval<std::string>("frame")).payload, std::string("a\0b", 3));
}

// Both were missing from what scripts can call.
TEST_F(EncryptProtoTest, ScriptsDrawASchemeAndAskWhetherItsKeyCame) {
    Testing::TestScripts lua;
    Deliver(Scheme::Rsa, 8);
    Deliver(Scheme::Xor, 9);
    mProto.SetEncryptRate(0, 1000, 0);
    // The empty deleter keeps Lua from destroying a member of the fixture. The scripts are a local
    // variable, so they are gone before mProto is.
    lua.State->SetGlobal("proto", std::shared_ptr<EncryptProto>(&mProto, [](EncryptProto*) {}));
    // With an XOR rate of 1000 the draw is certain, while the AES key was not delivered and reads
    // as nil. With isRandom off, the given ID 7 comes back unchanged together with the AES scheme,
    // whatever its remainder.
    ASSERT_TRUE(lua.Passes(R"(
        local Proto = Game.Logic.EncryptProto
        assert(proto:GetRandomEncryVo(Proto.ENCRYPT_BXOR) ~= nil)
        equal(proto:GetRandomEncryVo(Proto.ENCRYPT_AESCBC), nil)
        local scheme, id = proto:ToRandomEncryptId(0)
        equal({scheme, id % 3}, {Proto.ENCRYPT_BXOR, 2})
        assert(id >= 50003 and id <= 59999, id)
        proto.isRandom = false
        equal({proto:ToRandomEncryptId(7)}, {Proto.ENCRYPT_AESCBC, 7})
    )"));
}

}  // namespace
}  // namespace Game
