// The stored names and root folders of AssetBundleParser.

#include "asset/naming/asset_bundle_parser.h"
#include "core/base/encrypt_util.h"
#include "core/base/log.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {
namespace {

using Parser = AssetBundleParser;
using enum AssetBundleNameMode;

// The bound in Rename's length check, first as bytes and then as characters.
constexpr std::size_t kLongestUsualName = 64;

// Whether the mode scrambles the file's MD5 rather than its path.
bool StartsFromMd5(AssetBundleNameMode mode) {
    return mode == Md5 || mode == AES || mode == XOR || mode == Confuse;
}

// `undo` matters only for AES. The swap table exchanges characters in pairs and XOR with the same
// stream cancels itself, so for those modes one call serves both directions. Md5 falls to the
// default branch: the MD5 is itself the stored name.
std::string Scramble(std::string_view text, AssetBundleNameMode mode, const EncryptKeys& keys, bool undo) {
    switch (mode) {
    case AES:
    case AESSimple:
        return undo ? Parser::DecryptNameByAes(text, keys) : Parser::EncryptNameByAes(text, keys);
    case XOR:
    case XORSimple:
        return Parser::EncryptNameByXor(text, keys);
    case Confuse:
    case ConfuseSimple:
        return Parser::EncryptNameByConfuse(text, keys);
    default:
        return std::string(text);
    }
}

// Logs a std::exception from `convert` and returns a copy of `input`, so callers see a failure
// only as an unchanged name. RenameOrThrow is the way round this.
template <class F>
std::string OrUnchanged(std::string_view input, F convert) {
    try {
        return convert();
    } catch (const std::exception& error) {
        Log::Exception(error);
        return std::string(input);
    }
}

// The whole text must be hexadecimal digits: "0A" gives 10, while "1G", "0x1" and the empty text
// give nullopt.
std::optional<unsigned> ParseHex(std::string_view digits) {
    unsigned value = 0;
    const auto [stop, error] = std::from_chars(digits.begin(), digits.end(), value, 16);
    return error == std::errc() && stop == digits.end() ? std::optional(value) : std::nullopt;
}

std::string AsValidUtf8(Support::ByteView bytes) {
    std::string text;
    for (const char32_t character : Support::DecodeUtf8(Support::AsText(bytes)))
        Support::AppendCharacter(text, character);
    return text;
}

}  // namespace

std::string Parser::RenameOrThrow(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                                  const EncryptKeys& keys) {
    // Without an MD5, or with an empty one, the MD5 modes work on the path instead.
    return Scramble(StartsFromMd5(nameMode) && md5 && !md5->empty() ? *md5 : path, nameMode, keys, false);
}

std::string Parser::Rename(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                           const EncryptKeys& keys) {
    return OrUnchanged(path, [&] {
        std::string name = RenameOrThrow(path, md5, nameMode, keys);
        // A name never has more characters than bytes, so the cheap size test spares most names
        // the counting. A longer path raises the bound: for a path of 70 characters, a name is
        // reported from 71 on. The name is returned either way.
        if (name.size() > kLongestUsualName &&
            Support::CountCharacters(name) > std::max(kLongestUsualName, Support::CountCharacters(path)))
            Log::Info("The new name maybe invalid, path: {}, md5: {}, newName: {}", path,
                      md5.value_or("<null>"), name);
        return name;
    });
}

std::string Parser::DecryptFileName(std::string_view path, AssetBundleNameMode nameMode,
                                    const EncryptKeys& keys) {
    if (nameMode == Md5)
        throw Support::StateError("not supported: a file name cannot be recovered from the MD5 {}", path);
    return nameMode == AES ? DecryptNameByAes(path, keys) : std::string(path);
}

std::string Parser::RevertName(std::string_view path, const NameOfMd5& nameFunc, AssetBundleNameMode nameMode,
                               const EncryptKeys& keys) {
    return OrUnchanged(path, [&] {
        const std::string plain = Scramble(path, nameMode, keys, true);
        // In the MD5 modes, undoing the scramble yields only the MD5, which `nameFunc` must turn
        // into a name. A path that Rename used for want of an MD5 comes back as it is if
        // `nameFunc` does not know it.
        return StartsFromMd5(nameMode) ? GetNameByMd5(plain, nameFunc) : plain;
    });
}

std::string Parser::GetNameByMd5(std::string_view md5, const NameOfMd5& nameFunc) {
    // `nameFunc` is not asked about an empty MD5, and an unknown MD5 is returned itself.
    return (md5.empty() || !nameFunc ? std::nullopt : nameFunc(md5)).value_or(std::string(md5));
}

std::string Parser::EncryptNameByAes(std::string_view path, const EncryptKeys& keys) {
    if (path.empty())
        return {};
    return Support::ToHex(
        EncryptUtil::AESEncrypt(GetAESKey(keys, false), GetAESKey(keys, true), Support::AsBytes(path), path));
}

std::string Parser::DecryptNameByAes(std::string_view fileName, const EncryptKeys& keys) {
    Support::Bytes cipher;
    // Two digits make one byte, so "0A1F" becomes the bytes 10 and 31.
    for (std::size_t at = 0; at + 1 < fileName.size(); at += 2) {
        const auto byte = ParseHex(fileName.substr(at, 2));
        if (!byte)
            throw Support::FormatError("the file name {} is not hexadecimal", fileName);
        cipher.push_back(*byte);
    }
    std::string name =
        AsValidUtf8(EncryptUtil::AESDecrypt(GetAESKey(keys, false), GetAESKey(keys, true), cipher, fileName));
    // Removes NUL characters wherever they stand, not only at the end.
    std::erase(name, '\0');
    return name;
}

std::string Parser::EncryptNameByXor(std::string_view path, const EncryptKeys& keys) {
    if (path.empty())
        return {};
    // The stream is 32 bytes long, the key followed by the IV, and then repeats. Byte 20 takes IV
    // byte 4, and byte 32 takes key byte 0 again.
    const AesBlock stream[] = {GetAESKey(keys, false), GetAESKey(keys, true)};
    Support::Bytes bytes = Support::ToBytes(path);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= stream[i / 16 % 2][i % 16];
    return AsValidUtf8(bytes);
}

std::string Parser::EncryptNameByConfuse(std::string_view path, const EncryptKeys& keys) {
    std::string name(path);
    // A missing key text leaves the name unchanged here, whereas the AES and XOR modes throw from
    // GetAESKey.
    if (name.empty() || !keys.HasBoth())
        return name;
    // Once a table exists it is returned whatever `keys` holds, so ForgetConfuseCharDict must run
    // before other keys can take effect.
    const ConfuseCharDict table = GetConfuseCharDict(keys);
    for (char& character : name)
        character = table[static_cast<std::uint8_t>(character)];
    return name;
}

std::string Parser::RenameRoot(int num, AssetBundleRootMode rootMode, const EncryptKeys& keys) {
    // The child count must not be zero. Folder 10 is "0A" in HEX mode and "10" in the default
    // mode.
    const int folder = num % GetResRootChildCount();
    switch (rootMode) {
    case AssetBundleRootMode::HEX:
        return fmt::format("{:02X}", folder);
    case AssetBundleRootMode::AES:
        return EncryptNameByAes(fmt::format("{:02X}", folder), keys);
    case AssetBundleRootMode::Empty:
        return {};
    default:
        return std::to_string(folder);
    }
}

std::string Parser::ReverNameRoot(std::string_view root, AssetBundleRootMode rootMode,
                                  const EncryptKeys& keys) {
    if (rootMode != AssetBundleRootMode::HEX && rootMode != AssetBundleRootMode::AES)
        return std::string(root);
    return OrUnchanged(root, [&] {
        const std::string digits =
            rootMode == AssetBundleRootMode::AES ? DecryptNameByAes(root, keys) : std::string(root);
        const auto folder = ParseHex(digits);
        // Gives the folder in decimal, so "0A" becomes "10". This is the remainder RenameRoot
        // computed, not the number it was given. Text that is not hexadecimal is returned as it
        // came.
        return folder ? std::to_string(*folder) : std::string(root);
    });
}

}  // namespace Game
