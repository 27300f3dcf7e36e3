/*
 * Binds EncryptProto and its key entries for scripts. Encrypt and Decrypt are raw Lua functions,
 * as they take bytes as strings and give two results each; WithSuccessFlag wraps them so that an
 * error comes back as false and a text. The other members are bound directly or through small
 * wrappers. They all work on shared state: ParseKey brings the keys in, Encrypt and Decrypt use
 * them, and ResetEncrypt drops them, after which bodies pass through unchanged until new keys
 * arrive.
 */
#include "binding/registry.h"
#include "net/protocol/encrypt_proto.h"

namespace Game {
namespace {

// The two operations that take and give their bytes as Lua strings. Each returns true and its results, or
// false and the error's text.
namespace Lua_EncryptProto_Overload {

// The exact type is tested, so a number is refused and not turned into its text. The result is a
// view and no copy: it holds only as long as the Lua string lives, which the argument's place on
// the stack ensures during the call.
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
    // Starts as the body's length and goes into Encrypt, which can replace it with the length of
    // the frame.
    int total = static_cast<int>(payload.size());
    const Support::Bytes frame = proto.Encrypt(cmd, payload, Binding::Read<int>(lua, 4), total);
    Binding::Push(lua, Support::AsText(frame));
    Binding::Push(lua, total);
    // Counts the two values pushed above. With the flag in front, the script receives true, frame,
    // total.
    return 2;
}

// proto:Decrypt(encryptionId, cipher) -> body, cmd
int Decrypt(lua_State* lua) {
    auto& proto = Binding::Read<EncryptProto>(lua, 1);
    // One variable serves both directions: the encryption id goes in, and after a successful
    // Decrypt it holds the command.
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
    // ByteArray shows its bytes as const, but ParseKey writes the unmasked key over them, so the
    // script's own array is different after the call. Passing the same array a second time would
    // start from bytes that are already unmasked.
    proto.ParseKey(id, idx, {const_cast<std::uint8_t*>(data.bytes.data()), data.bytes.size()}, first, offset);
}

// A copy of the entry, which later keys may replace.
std::shared_ptr<const EncryptProto::EncryptVO> KeyEntry(const EncryptProto& proto, int val) {
    // The pointer leads to the entry itself, so it is copied at once and not kept. Null, for a key
    // that has not come, is passed on as an empty pointer, which the script sees as nil.
    const EncryptProto::EncryptVO* entry = proto.GetRandomEncryVo(val);
    return entry ? std::make_shared<const EncryptProto::EncryptVO>(*entry) : nullptr;
}

}  // namespace

void BindEncryptProto(Binding::Registry& registry) {
    namespace Overload = Lua_EncryptProto_Overload;
    // ParseKey is registered twice under one name: a byte array picks ParseKeyInPlace, a string
    // the lambda, whose Bytes parameter is its own copy. The thresholds of SetEncryptRate add up:
    // with 200 and 500, RSA gets 200 frames in 1000, XOR the next 300 and AES the remaining 500.
    // The two index resets must stay bound as they are, since exchanging them would change which
    // counter existing scripts clear.
    registry.Class<EncryptProto>("Game.Logic.EncryptProto")
        .Doc(
            "Wraps outgoing message bodies in encrypted frames and opens the server's, with keys that the "
            "server delivers at run time. One for the process, on the main thread. It hides traffic from a "
            "casual look and no more.")
        .StaticReadOnly("Instance", &EncryptProto::Instance)
        .Doc("The one instance of the process.")
        .Method("ParseKey", &ParseKeyInPlace)
        .Doc(
            "Takes one key delivery: scheme id, index, key bytes, whether it is the first, and the offset "
            "at which the XOR with the index's decimal text starts. The first is the RSA public key; those "
            "after it are opened with it. A byte array is unmasked where it lies, a string as a copy. "
            "Sending goes on from the index. Raises an error for a key before the first, one that cannot be "
            "recovered, and AES material over 32 bytes.")
        .Method("ParseKey", [](EncryptProto& proto, std::uint16_t id, int idx, Support::Bytes data,
                               bool first, int offset) { proto.ParseKey(id, idx, data, first, offset); })
        .RawMethod("Encrypt", [](lua_State* lua) { return Binding::WithSuccessFlag(lua, Overload::Encrypt); })
        .Doc(
            "proto:Encrypt(cmd, body, time), with the body as a string: gives true, the frame as a string "
            "and its length in bytes. Before the keys arrive, or after a logged failure, the frame is the "
            "body unchanged. A body that is not a string gives false and the error's text.")
        .RawMethod("Decrypt", [](lua_State* lua) { return Binding::WithSuccessFlag(lua, Overload::Decrypt); })
        .Doc(
            "proto:Decrypt(encryptionId, cipher), with the cipher as a string: gives true, the body as a "
            "string and its command. After a logged failure the id stays, and the body is the cipher "
            "unchanged, or the opened block when that is too short. Any error gives false and its text.")
        .Method("ResetRecIdx", &EncryptProto::ResetRecIdx)
        .Doc("Resets the send index to 0, whatever its name says; scripts rely on the crossed names.")
        .Method("ResetSendIdx", &EncryptProto::ResetSendIdx)
        .Doc("Resets the receive index to 0, whatever its name says.")
        .Method("SetEncryptRate", &EncryptProto::SetEncryptRate)
        .Doc(
            "Takes the RSA, XOR and AES shares of the sent frames as cumulative thresholds out of 1000; AES "
            "takes what the other two leave, whatever its own figure.")
        .Method("ResetEncrypt", &EncryptProto::ResetEncrypt)
        .Doc("Forgets the delivered keys, so that Encrypt passes bodies through again until new ones arrive.")
        .Method("GetRandomEncryVo", &KeyEntry)
        .Doc("A copy of the key entry of a scheme id, or nil before that key came.")
        .Method("ToRandomEncryptId", &EncryptProto::ToRandomEncryptId)
        .Doc("Draws a scheme by the rates: its id, then an encryption id that names it.")
        .StaticField("encryptNum", &EncryptProto::encryptNum)
        .Doc(
            "The modulus that maps an incoming encryption id to its scheme; 3 by default. With 0, Decrypt "
            "logs a failure and gives the cipher back.")
        .StaticField("success", &EncryptProto::success)
        .Doc("True once a key has been taken, false after ResetEncrypt.")
        .Field("isRandom", &EncryptProto::isRandom)
        .Doc("True draws each frame's scheme by the rates; false always uses AES, with the id 0.")
        .Field("rsaOn", &EncryptProto::rsaOn)
        .Doc("False leaves RSA out of the draw.")
        .Constant("ENCRYPT_RSA", EncryptProto::ENCRYPT_RSA)
        .Constant("ENCRYPT_BXOR", EncryptProto::ENCRYPT_BXOR)
        .Constant("ENCRYPT_AESCBC", EncryptProto::ENCRYPT_AESCBC);
    // Registered without a constructor or a member, so an entry reaches scripts only as a result;
    // binding a field here would hand them key material.
    registry.Class<EncryptProto::EncryptVO>("Game.Logic.EncryptProto.EncryptVO")
        .Doc(
            "A copy of one delivered key entry, from GetRandomEncryVo. Scripts only hold it and test it for "
            "nil, which tells whether that scheme's key has come; the key itself stays native.");
}

}  // namespace Game
