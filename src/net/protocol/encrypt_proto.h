#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "core/base/encrypt_util.h"
#include "support/bytes.h"

namespace Game {

// Wraps outgoing payloads in encrypted frames and unwraps the server's, with keys that the server delivers
// at run time (docs/formats.md). There is one for the process, used by the scripts on the main thread.
class EncryptProto {
public:
    static constexpr int ENCRYPT_RSA = 50001;
    static constexpr int ENCRYPT_BXOR = 50002;
    static constexpr int ENCRYPT_AESCBC = 50003;

    struct EncryptVO {
        int id = 0;       // the scheme
        int idx = 0;      // delivered with the key
        std::string key;  // the RSA public key in its XML form, or the recovered text
    };

    static const std::shared_ptr<EncryptProto>& Instance();

    // Takes one delivered key: first the RSA public key, then those that it protects. `data` is unmasked in
    // place, and sending goes on from `idx`. Throws for a negative offset, a later key before the first,
    // one that cannot be recovered, and AES material over 32 bytes.
    void ParseKey(std::uint16_t id, int idx, std::span<std::uint8_t> data, bool first, int offset);

    // The encrypted frame, with its length in `total`. Without keys, and after a logged failure, the result
    // is `data` and `total` is untouched. `cmd` only serves in that log line.
    Support::Bytes Encrypt(int cmd, Support::ByteView data, int time, int& total);
    // Takes the encryption id in `cmd` and gives the command there, and the body with any AES padding. After
    // a logged failure `cmd` is unchanged and the result is `data`, or the block if that was too short.
    // Never throws, also when a script has set `encryptNum` to 0.
    Support::Bytes Decrypt(int& cmd, Support::ByteView data);

    // The two names are crossed, and scripts rely on it.
    void ResetRecIdx() { mSendIdx = 0; }
    void ResetSendIdx() { mRecvIdx = 0; }
    int SendIdx() const { return mSendIdx; }
    int RecvIdx() const { return mRecvIdx; }

    // Cumulative thresholds out of 1000. AES takes the rest, whatever its own rate.
    void SetEncryptRate(std::uint32_t rsa, std::uint32_t bxor, std::uint32_t aes);
    // Forgets the key entries. The AES key and the send index stay until new ones arrive.
    void ResetEncrypt();

    // Null when that key was not delivered.
    const EncryptVO* GetRandomEncryVo(int val) const;
    // Draws a scheme, and writes an encryption id that names it to `cmd`.
    int ToRandomEncryptId(int& cmd);

    static inline int encryptNum = 3;    // the modulus that maps an incoming id to its scheme
    static inline bool success = false;  // a key has been taken
    bool isRandom = true;                // false: always AES, with the id 0
    bool rsaOn = true;

private:
    void TakeAesMaterial(const std::string& material);
    Support::Bytes Seal(const EncryptVO& entry, Support::Bytes block) const;
    Support::Bytes Open(const EncryptVO& entry, Support::ByteView cipher) const;

    int mSendIdx = 0;
    int mRecvIdx = 0;
    std::optional<EncryptVO> mEncryptData;  // the first key
    std::map<int, EncryptVO> mEncryptDict;
    Support::Bytes mAesKey;  // both empty until delivered
    Support::Bytes mAesIv;
    std::uint32_t mRsaRate = 0;
    std::uint32_t mXorRate = 0;
    EncryptUtil::Crc32Table mCrc32Table = EncryptUtil::GenerateCRC32Table();
    std::mt19937 mRan{std::random_device()()};
};

}  // namespace Game
