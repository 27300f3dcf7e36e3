#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "asset/settings/base_asset_bundle_settings.h"
#include "support/bytes.h"

namespace Game {

// A file's MD5 as the manifest gives it. None and the empty text name a file alike.
using Md5Text = std::optional<std::string_view>;

// Turns a physical path into the name, the root folder and the bytes under which the file is stored, and
// back (docs/formats.md). Installed clients and published content depend on every detail of it. Any thread.
class AssetBundleParser {
public:
    using AesBlock = std::array<std::uint8_t, 16>;
    using ConfuseCharDict = std::array<char, 256>;  // each byte's partner; itself outside the alphabet
    using NameOfMd5 = std::function<std::optional<std::string>(std::string_view md5)>;

    // ---- Stored names

    // Logs a suspiciously long result. Logs a failure and then answers the path.
    static std::string Rename(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                              const EncryptKeys& keys);
    // The same name with nothing logged; throws when the mode needs a key that is missing.
    static std::string RenameOrThrow(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                                     const EncryptKeys& keys);
    static std::string EncryptFileName(std::string_view path, Md5Text md5, AssetBundleNameMode nameMode,
                                       const EncryptKeys& keys) {
        return Rename(path, md5, nameMode, keys);
    }
    // Undoes only the mode AES. Throws for Md5; every other mode answers the name as it is.
    static std::string DecryptFileName(std::string_view path, AssetBundleNameMode nameMode,
                                       const EncryptKeys& keys);
    // Undoes any mode, asking `nameFunc` for the path behind an MD5. Logs a failure and answers the name.
    static std::string RevertName(std::string_view path, const NameOfMd5& nameFunc,
                                  AssetBundleNameMode nameMode, const EncryptKeys& keys);
    static std::string GetNameByMd5(std::string_view md5, const NameOfMd5& nameFunc);

    static std::string EncryptNameByAes(std::string_view path, const EncryptKeys& keys);
    static std::string DecryptNameByAes(std::string_view fileName, const EncryptKeys& keys);
    // These two undo themselves; XOR only where its result is UTF-8, as it is for ASCII paths and keys.
    static std::string EncryptNameByXor(std::string_view path, const EncryptKeys& keys);
    static std::string EncryptNameByConfuse(std::string_view path, const EncryptKeys& keys);

    // Made from the keys of the first call, and the same for the rest of the process whatever the keys.
    static ConfuseCharDict GetConfuseCharDict(const EncryptKeys& keys);
    // For tools and tests, which meet more than one build's keys.
    static void ForgetConfuseCharDict();

    // ---- Root folders

    static constexpr int GetResRootChildCount() { return 50; }
    // The folder for the character sum `num`. Throws for the mode AES when a key is missing.
    static std::string RenameRoot(int num, AssetBundleRootMode rootMode, const EncryptKeys& keys);
    // The folder's number in decimal. Logs a failure and answers the root.
    static std::string ReverNameRoot(std::string_view root, AssetBundleRootMode rootMode,
                                     const EncryptKeys& keys);

    // ---- Keys

    // The AES key or IV. Throws NullError when a key text is missing.
    static AesBlock GetAESKey(const EncryptKeys& keys, bool isIv);
    static AesBlock GetBytes(std::string_view encryptKey, int num);
    // The settings' key texts, empty where they are missing.
    static std::string GetEncryptKey1(std::optional<AssetBundleLocationType> locationType = {});
    static std::string GetEncryptKey2(std::optional<AssetBundleLocationType> locationType = {});

    // ---- Content. AES leaves its zero padding in place, and without both key texts it changes nothing.

    // The length of the prefix that the mode Offset puts before this file's content.
    static int GetOffset(std::string_view path);

    // These two log a failure and answer their input.
    static Support::Bytes Decode(std::string_view path, Support::ByteView cipherDatas,
                                 AssetBundleEncryptMode encryptMode, const EncryptKeys& keys);
    static Support::Bytes Encode(std::string_view path, Support::ByteView plainDatas,
                                 AssetBundleEncryptMode encryptMode, const EncryptKeys& keys);
    // These two throw instead. Bytes that end within the Offset prefix are a failure here.
    static Support::Bytes DecodeOrThrow(std::string_view path, Support::ByteView cipherDatas,
                                        AssetBundleEncryptMode encryptMode, const EncryptKeys& keys);
    static Support::Bytes EncodeOrThrow(std::string_view path, Support::ByteView plainDatas,
                                        AssetBundleEncryptMode encryptMode, const EncryptKeys& keys);

    // The package's or the server's form of a file in the form of the local folder. Whoever stores the
    // result uses the Try forms, which log a failed decode and give none; the others carry on with the
    // undecoded bytes.
    static std::optional<Support::Bytes> TryParseStreaming2Local(std::string_view path,
                                                                 AssetBundleAssetType assetType,
                                                                 Support::ByteView fileDatas);
    static std::optional<Support::Bytes> TryParseRemote2Local(std::string_view path,
                                                              AssetBundleAssetType assetType,
                                                              Support::ByteView fileDatas);
    static Support::Bytes ParseStreaming2Local(std::string_view path, AssetBundleAssetType assetType,
                                               Support::ByteView fileDatas);
    static Support::Bytes ParseRemote2Local(std::string_view path, AssetBundleAssetType assetType,
                                            Support::ByteView fileDatas);
};

}  // namespace Game
