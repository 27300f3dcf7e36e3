// The content encodings of AssetBundleParser.

#include "asset/naming/asset_bundle_parser.h"
#include "asset/naming/asset_paths.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/encrypt_util.h"
#include "core/base/log.h"
#include "support/error.h"

namespace Game {
namespace {

using Parser = AssetBundleParser;
using Support::Bytes;
using Support::ByteView;
using Codec = Bytes (*)(std::string_view, ByteView, AssetBundleEncryptMode, const EncryptKeys&);

Bytes Copy(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

Bytes Convert(std::string_view path, ByteView data, AssetBundleEncryptMode mode, const EncryptKeys& keys,
              decltype(EncryptUtil::AESEncrypt) aes, decltype(EncryptUtil::OffsetEncrypt) offset) {
    if (!data.empty() && mode == AssetBundleEncryptMode::AES && keys.HasBoth())
        return aes(Parser::GetAESKey(keys, false), Parser::GetAESKey(keys, true), data, path);
    if (!data.empty() && mode == AssetBundleEncryptMode::Offset)
        return offset(data, Parser::GetOffset(path), path);
    return Copy(data);
}

template <class F>
std::optional<Bytes> LoggingFailure(F convert) {
    try {
        return convert();
    } catch (const std::exception& error) {
        Log::Exception(error);
        return std::nullopt;
    }
}

Bytes OrCopy(std::optional<Bytes> result, ByteView input) {
    return result ? std::move(*result) : Copy(input);
}

std::optional<Bytes> ToLocalForm(std::string_view path, AssetBundleAssetType assetType, ByteView data,
                                 AssetBundleLocationType source, Codec decode, Codec encode) {
    using Settings = RuntimeAssetBundleSettings;
    const auto forms =
        Settings::TryGetAllAssetDataByLocation(assetType, source, AssetBundleLocationType::Local);
    if (!forms)
        return std::nullopt;
    const AssetBundleEncryptMode from = forms->first.EncryptMode;
    const AssetBundleEncryptMode to = forms->second.EncryptMode;
    const EncryptKeys sourceKeys = Settings::GetEncryptKey(source);
    const EncryptKeys localKeys = Settings::GetEncryptKey(AssetBundleLocationType::Local);
    if (from == to && (from != AssetBundleEncryptMode::AES || sourceKeys == localKeys))
        return Copy(data);
    return LoggingFailure([&] { return encode(path, decode(path, data, from, sourceKeys), to, localKeys); });
}

}  // namespace

int Parser::GetOffset(std::string_view path) {
    return AssetPaths::GetPathAsciiCount(
        AssetPaths::GetAssetRealPath(path, {}, AssetBundleNameMode::None, AssetBundleRootMode::None));
}

Bytes Parser::DecodeOrThrow(std::string_view path, ByteView cipherDatas, AssetBundleEncryptMode encryptMode,
                            const EncryptKeys& keys) {
    Bytes plain =
        Convert(path, cipherDatas, encryptMode, keys, EncryptUtil::AESDecrypt, EncryptUtil::OffsetDecrypt);
    if (encryptMode == AssetBundleEncryptMode::Offset && !plain.empty() && plain.size() == cipherDatas.size())
        throw Support::FormatError("{} ends within its prefix, after {} bytes", path, cipherDatas.size());
    return plain;
}

Bytes Parser::EncodeOrThrow(std::string_view path, ByteView plainDatas, AssetBundleEncryptMode encryptMode,
                            const EncryptKeys& keys) {
    return Convert(path, plainDatas, encryptMode, keys, EncryptUtil::AESEncrypt, EncryptUtil::OffsetEncrypt);
}

Bytes Parser::Decode(std::string_view path, ByteView cipherDatas, AssetBundleEncryptMode encryptMode,
                     const EncryptKeys& keys) {
    const auto decode = [&] {
        return Convert(path, cipherDatas, encryptMode, keys, EncryptUtil::AESDecrypt,
                       EncryptUtil::OffsetDecrypt);
    };
    return OrCopy(LoggingFailure(decode), cipherDatas);
}

Bytes Parser::Encode(std::string_view path, ByteView plainDatas, AssetBundleEncryptMode encryptMode,
                     const EncryptKeys& keys) {
    return OrCopy(LoggingFailure([&] { return EncodeOrThrow(path, plainDatas, encryptMode, keys); }),
                  plainDatas);
}

std::optional<Bytes> Parser::TryParseStreaming2Local(std::string_view path, AssetBundleAssetType assetType,
                                                     ByteView fileDatas) {
    return ToLocalForm(path, assetType, fileDatas, AssetBundleLocationType::Streaming, DecodeOrThrow,
                       EncodeOrThrow);
}

std::optional<Bytes> Parser::TryParseRemote2Local(std::string_view path, AssetBundleAssetType assetType,
                                                  ByteView fileDatas) {
    return ToLocalForm(path, assetType, fileDatas, AssetBundleLocationType::Remote, DecodeOrThrow,
                       EncodeOrThrow);
}

Bytes Parser::ParseStreaming2Local(std::string_view path, AssetBundleAssetType assetType,
                                   ByteView fileDatas) {
    return OrCopy(ToLocalForm(path, assetType, fileDatas, AssetBundleLocationType::Streaming, Decode, Encode),
                  fileDatas);
}

Bytes Parser::ParseRemote2Local(std::string_view path, AssetBundleAssetType assetType, ByteView fileDatas) {
    return OrCopy(ToLocalForm(path, assetType, fileDatas, AssetBundleLocationType::Remote, Decode, Encode),
                  fileDatas);
}

}  // namespace Game
