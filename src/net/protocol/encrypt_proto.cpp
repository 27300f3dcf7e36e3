#include "net/protocol/encrypt_proto.h"

#include "core/base/log.h"
#include "net/socket/frame.h"
#include "support/text.h"

namespace Game {
namespace {

using Support::Bytes;
using Support::ByteView;

constexpr int kSchemeBase = 50000;
constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kSkippedHeader = 16;  // of an incoming block; its meaning is the server's
constexpr int kIncomingXorStart = 1;
constexpr std::string_view kName = "EncryptProto";

std::string DecodeText(ByteView bytes) {
    std::string storage;
    return std::string(Support::RepairUtf8(Support::AsText(bytes), storage));
}

}  // namespace

const std::shared_ptr<EncryptProto>& EncryptProto::Instance() {
    static const auto sInstance = std::make_shared<EncryptProto>();
    return sInstance;
}

void EncryptProto::ParseKey(std::uint16_t id, int idx, std::span<std::uint8_t> data, bool first, int offset) {
    EncryptVO& entry = mEncryptDict[id] = {id, idx};
    EncryptUtil::DoBxor(data, std::to_string(idx), offset);
    if (first) {
        entry.key = EncryptUtil::RSAXmlPublicKey(Support::AsText(data));
        mEncryptData = entry;
    } else {
        if (!mEncryptData)
            throw Support::NullError("The key {} came before the RSA public key", id);
        if (mEncryptData->key.empty())
            return Log::Error("起始RSA秘公钥解析失败");
        entry.key = DecodeText(EncryptUtil::RSADecrypt(data, mEncryptData->key));
        if (id == ENCRYPT_AESCBC && entry.key.size() >= kAesBlock)
            TakeAesMaterial(entry.key);
    }
    success = true;
    mSendIdx = idx;
}

void EncryptProto::TakeAesMaterial(const std::string& material) {
    mAesKey = Support::ToBytes(material.substr(0, kAesBlock));
    mAesIv = Support::ToBytes(material.substr(kAesBlock));
    mAesIv.resize(kAesBlock);
    if (material.size() > 2 * kAesBlock)
        throw Support::RangeError("The AES key material has {} bytes, and 32 is the most", material.size());
}

int EncryptProto::ToRandomEncryptId(int& cmd) {
    if (!isRandom)
        return ENCRYPT_AESCBC;
    const auto draw = std::uniform_int_distribution<std::uint32_t>(1, 1000)(mRan);
    const int unlessRsa = draw <= mXorRate ? ENCRYPT_BXOR : ENCRYPT_AESCBC;
    const int scheme = rsaOn && draw <= mRsaRate ? ENCRYPT_RSA : unlessRsa;
    cmd = std::uniform_int_distribution(50003, 59999)(mRan) / 3 * 3 + (scheme - kSchemeBase);
    if (cmd % 3 == 0)
        cmd += 3;
    return scheme;
}

Bytes EncryptProto::Encrypt(int cmd, ByteView data, int time, int& total) {
    int encryptId = 0;
    const EncryptVO* entry = mEncryptData ? GetRandomEncryVo(ToRandomEncryptId(encryptId)) : nullptr;
    try {
        if (entry) {
            Bytes block;
            Support::AppendInteger(block, EncryptUtil::GetCrc32(mCrc32Table, time, mSendIdx, data));
            Support::AppendInteger(block, mSendIdx);
            Support::AppendInteger(block, time);
            Support::Append(block, data);

            Bytes frame(kFrameHeaderSize);
            Support::Append(frame, Seal(*entry, std::move(block)));
            SealFrame(frame, static_cast<std::uint16_t>(encryptId));
            total = static_cast<int>(frame.size());
            mSendIdx = static_cast<int>(static_cast<std::uint32_t>(mSendIdx) + 1);
            return frame;
        }
    } catch (const std::exception& e) {
        Log::Error("Error:Encrypt加密失败,cmd：{} time：{} err：{}", cmd, time, e.what());
    }
    return {data.begin(), data.end()};
}

Bytes EncryptProto::Decrypt(int& cmd, ByteView data) {
    const auto failed = [&](int scheme, std::string_view why) {
        Log::Error("Error:Decrypt解密失败,cmd：{} id：{} err：{}", cmd, scheme, why);
        return Bytes(data.begin(), data.end());
    };
    // A script may set the modulus to anything; 0 names no scheme, and the frame comes back as it came.
    if (encryptNum == 0)
        return failed(0, "encryptNum is 0: no encryption id can be divided by it");
    const std::int64_t residue = std::int64_t{cmd} % encryptNum;
    const auto scheme = static_cast<int>(residue == 0 ? ENCRYPT_AESCBC : kSchemeBase + residue);
    const EncryptVO* entry = mEncryptData ? GetRandomEncryVo(scheme) : nullptr;
    if (!entry) {
        Log::Error("Error:Decrypt找不到加密ID{}", scheme);
        return {data.begin(), data.end()};
    }
    try {
        Bytes block = Open(*entry, data);
        constexpr std::size_t kBodyStart = kSkippedHeader + sizeof(std::uint16_t);
        if (block.size() < kBodyStart) {
            Log::Error("Error:Decrypt包长不对,id：{} 包长：{}", entry->id, block.size());
            return block;
        }
        cmd = Support::LoadInteger<std::uint16_t>(block.data() + kSkippedHeader);
        block.erase(block.begin(), block.begin() + kBodyStart);
        return block;
    } catch (const std::exception& e) {
        return failed(scheme, e.what());
    }
}

Bytes EncryptProto::Seal(const EncryptVO& entry, Bytes block) const {
    if (entry.id == ENCRYPT_RSA)
        return EncryptUtil::RSAEncrypt(block, mEncryptData->key);
    if (entry.id == ENCRYPT_AESCBC)
        return EncryptUtil::AESEncrypt(mAesKey, mAesIv, block, kName);
    EncryptUtil::DoBxor(block, entry.key, mSendIdx);
    return block;
}

Bytes EncryptProto::Open(const EncryptVO& entry, ByteView cipher) const {
    if (entry.id == ENCRYPT_RSA)
        return EncryptUtil::RSADecrypt(cipher, mEncryptData->key);
    if (entry.id == ENCRYPT_AESCBC)
        return EncryptUtil::AESDecrypt(mAesKey, mAesIv, cipher, kName);
    if (entry.id != ENCRYPT_BXOR)
        throw Support::FormatError("{} names no scheme", entry.id);
    Bytes block(cipher.begin(), cipher.end());
    EncryptUtil::DoBxor(block, entry.key, kIncomingXorStart);
    return block;
}

void EncryptProto::SetEncryptRate(std::uint32_t rsa, std::uint32_t bxor, std::uint32_t /*aes*/) {
    mRsaRate = rsa;
    mXorRate = bxor;
}

void EncryptProto::ResetEncrypt() {
    success = false;
    mEncryptData.reset();
    mEncryptDict.clear();
}

const EncryptProto::EncryptVO* EncryptProto::GetRandomEncryVo(int val) const {
    const auto found = mEncryptDict.find(val);
    return found == mEncryptDict.end() ? nullptr : &found->second;
}

}  // namespace Game
