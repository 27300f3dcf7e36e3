#include "binding/registry.h"
#include "core/base/encrypt_util.h"

namespace Game {

void BindEncryptUtil(Binding::Registry& registry) {
    registry.Static("Game.Logic.EncryptUtil")
        .StaticMethod("GenerateCRC32Table",
                      [] {
                          const EncryptUtil::Crc32Table table = EncryptUtil::GenerateCRC32Table();
                          return std::vector(table.begin(), table.end());
                      })
        .StaticMethod("GetCrc32",
                      [](const std::vector<std::uint32_t>& table, std::int32_t time, std::int32_t idx,
                         Support::ByteView data) { return EncryptUtil::GetCrc32(table, time, idx, data); })
        // A byte array changes in place and comes back; a string cannot, and gives a new array.
        .StaticMethod("DoBxor",
                      [](std::shared_ptr<Support::Bytes> data, std::string_view secretKey, int idx) {
                          EncryptUtil::DoBxor(*data, secretKey, idx);
                          return data;
                      })
        .StaticMethod("DoBxor",
                      [](std::string_view text, std::string_view secretKey, int idx) {
                          Support::Bytes data = Support::ToBytes(text);
                          EncryptUtil::DoBxor(data, secretKey, idx);
                          return data;
                      })
        .StaticMethod("RSAXmlPublicKey", &EncryptUtil::RSAXmlPublicKey)
        .StaticMethod("RSAEncrypt", &EncryptUtil::RSAEncrypt)
        .StaticMethod("RSADecrypt", &EncryptUtil::RSADecrypt)
        .StaticMethod("AESEncrypt", &EncryptUtil::AESEncrypt)
        .Defaults("")
        .StaticMethod("AESDecrypt", &EncryptUtil::AESDecrypt)
        .Defaults("")
        .StaticMethod("OffsetEncrypt", &EncryptUtil::OffsetEncrypt)
        .Defaults("")
        .StaticMethod("OffsetDecrypt", &EncryptUtil::OffsetDecrypt)
        .Defaults("");
}

}  // namespace Game
