#include "binding/registry.h"
#include "net/protocol/encrypt_proto.h"

namespace Game {
namespace {

// The two operations that take and give their bytes as Lua strings. Each returns true and its results, or
// false and the error's text.
namespace Lua_EncryptProto_Overload {

Support::ByteView ReadByteString(lua_State* lua, int index) {
    if (lua_type(lua, index) != LUA_TSTRING)
        Binding::ThrowExpected(lua, index, "string");
    return Support::AsBytes(Binding::Read<std::string_view>(lua, index));
}

// proto:Encrypt(cmd, payload, time) -> frame, total
int Encrypt(lua_State* lua) {
    auto& proto = Binding::Read<EncryptProto>(lua, 1);
    const int cmd = Binding::Read<int>(lua, 2);
    const Support::ByteView payload = ReadByteString(lua, 3);
    int total = static_cast<int>(payload.size());
    const Support::Bytes frame = proto.Encrypt(cmd, payload, Binding::Read<int>(lua, 4), total);
    Binding::Push(lua, Support::AsText(frame));
    Binding::Push(lua, total);
    return 2;
}

// proto:Decrypt(encryptionId, cipher) -> body, cmd
int Decrypt(lua_State* lua) {
    auto& proto = Binding::Read<EncryptProto>(lua, 1);
    int cmd = Binding::Read<int>(lua, 2);
    const Support::Bytes body = proto.Decrypt(cmd, ReadByteString(lua, 3));
    Binding::Push(lua, Support::AsText(body));
    Binding::Push(lua, cmd);
    return 2;
}

}  // namespace Lua_EncryptProto_Overload

// A script's byte array is unmasked where it lies; a string goes to the other overload, as a copy.
void ParseKeyInPlace(EncryptProto& proto, std::uint16_t id, int idx, Binding::ByteArray data, bool first,
                     int offset) {
    proto.ParseKey(id, idx, {const_cast<std::uint8_t*>(data.bytes.data()), data.bytes.size()}, first, offset);
}

// A copy of the entry, which later keys may replace.
std::shared_ptr<const EncryptProto::EncryptVO> KeyEntry(const EncryptProto& proto, int val) {
    const EncryptProto::EncryptVO* entry = proto.GetRandomEncryVo(val);
    return entry ? std::make_shared<const EncryptProto::EncryptVO>(*entry) : nullptr;
}

}  // namespace

void BindEncryptProto(Binding::Registry& registry) {
    namespace Overload = Lua_EncryptProto_Overload;
    registry.Class<EncryptProto>("Game.Logic.EncryptProto")
        .StaticReadOnly("Instance", &EncryptProto::Instance)
        .Method("ParseKey", &ParseKeyInPlace)
        .Method("ParseKey", [](EncryptProto& proto, std::uint16_t id, int idx, Support::Bytes data,
                               bool first, int offset) { proto.ParseKey(id, idx, data, first, offset); })
        .RawMethod("Encrypt", [](lua_State* lua) { return Binding::WithSuccessFlag(lua, Overload::Encrypt); })
        .RawMethod("Decrypt", [](lua_State* lua) { return Binding::WithSuccessFlag(lua, Overload::Decrypt); })
        .Method("ResetRecIdx", &EncryptProto::ResetRecIdx)
        .Method("ResetSendIdx", &EncryptProto::ResetSendIdx)
        .Method("SetEncryptRate", &EncryptProto::SetEncryptRate)
        .Method("ResetEncrypt", &EncryptProto::ResetEncrypt)
        .Method("GetRandomEncryVo", &KeyEntry)
        .Doc("The key entry of a scheme id, or nil before that key came.")
        .Method("ToRandomEncryptId", &EncryptProto::ToRandomEncryptId)
        .Doc("Draws a scheme by the rates: its id, then an encryption id that names it.")
        .StaticField("encryptNum", &EncryptProto::encryptNum)
        .StaticField("success", &EncryptProto::success)
        .Field("isRandom", &EncryptProto::isRandom)
        .Field("rsaOn", &EncryptProto::rsaOn)
        .Constant("ENCRYPT_RSA", EncryptProto::ENCRYPT_RSA)
        .Constant("ENCRYPT_BXOR", EncryptProto::ENCRYPT_BXOR)
        .Constant("ENCRYPT_AESCBC", EncryptProto::ENCRYPT_AESCBC);
}

}  // namespace Game
