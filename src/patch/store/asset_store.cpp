/*
 * Checks downloaded content against its manifest entry and puts it under its final name in the
 * resource folder. Bytes in memory and files on disk pass the same test before anything is
 * replaced or moved, and a mismatch throws. The path functions derive the local name, the host's
 * name and the name of a partial download from the entry, so that storing, scanning and cleaning
 * up agree on them.
 */
#include "patch/store/asset_store.h"

#include "asset/naming/asset_paths.h"
#include "patch/manifest/version_reader.h"
#include "support/digest.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"

namespace Game::AssetStore {
namespace {

// Emptiness matters only for a Config file whose MD5 differs; with a matching MD5 even an empty
// file passes.
bool Accepts(const VersionAsset& asset, const std::string& md5, bool isEmpty) {
    const bool isConfig = TypeOf(asset.path) == AssetBundleAssetType::Config;
    return Support::EqualsIgnoreCase(md5, asset.md5) || (isConfig && !isEmpty);
}

[[noreturn]] void Refuse(const VersionAsset& asset, const std::string& md5) {
    throw Support::FormatError("the MD5 of {} is {}, not {}", asset.path, md5, asset.md5);
}

}  // namespace

bool CheckIsMapFile(std::string_view physicalPath) {
    return physicalPath.ends_with(".map");
}

bool CheckIsManifest(std::string_view physicalPath) {
    return physicalPath.ends_with(VersionReader::FILE_VERSION);
}

AssetBundleAssetType TypeOf(std::string_view physicalPath) {
    return CheckIsMapFile(physicalPath) ? AssetBundleAssetType::Map
                                        : AssetBundleEnumHelper::GetAbAssetType(physicalPath);
}

int64_t SizeOf(const VersionAsset& asset) {
    constexpr int64_t kLargest = int64_t{1} << 40;  // keeps the sum over any manifest in range
    const int64_t size = Support::ParseNumber<int64_t>(asset.size).value_or(0);
    // Text that is no number, "-5" and anything above 1099511627776 all give 0, so such an entry
    // adds nothing to a sum and counts as a small file.
    return size >= 0 && size <= kLargest ? size : 0;
}

std::string LocalPath(const std::string& resRoot, const VersionAsset& asset) {
    if (CheckIsManifest(asset.path))
        return Support::JoinChecked(resRoot, asset.path);
    return Support::JoinChecked(resRoot,
                                AssetPaths::GetAssetRealPath(asset.path, asset.md5, TypeOf(asset.path),
                                                             AssetBundleLocationType::Local));
}

std::string StoredName(std::string_view physicalPath, std::string_view md5) {
    if (CheckIsManifest(physicalPath))
        return std::string(Support::FileNameOf(physicalPath));
    const std::string name =
        AssetPaths::GetAssetRealName(physicalPath, md5, TypeOf(physicalPath), AssetBundleLocationType::Local);
    return std::string(Support::FileNameOf(name));
}

std::string HostRelativePath(const std::string& physicalPath) {
    return AssetPaths::GetAssetRealPath(physicalPath, {}, AssetBundleNameMode::None,
                                        AssetBundleRootMode::None);
}

std::string PartialPath(const std::string& targetFile, const VersionAsset& asset) {
    // The suffix is tested as it will be appended, because a separator in the MD5 text would put
    // the partial file into another folder. Target "a/b.ab" with MD5 "12ef" gives "a/b.ab_12ef".
    if (!Support::IsPlainName("_" + asset.md5))
        throw Support::FormatError("the MD5 {:?} is no part of a file name", asset.md5);
    return targetFile + "_" + asset.md5;
}

void Verify(const VersionAsset& asset, Support::ByteView content) {
    if (const std::string md5 = Support::Md5Hex(content); !Accepts(asset, md5, content.empty()))
        Refuse(asset, md5);
}

void StoreBytes(const VersionAsset& asset, Support::ByteView content, const std::string& targetFile) {
    // Comes first, so that wrong content throws while the old file is still in place.
    Verify(asset, content);
    Support::ReplaceFile(targetFile, content, Support::Durability::Deferred);
}

void StoreFile(const VersionAsset& asset, const std::string& sourceFile, const std::string& targetFile,
               const std::stop_token& stop) {
    // The one step that is given the stop token: once the hash is known, the file is moved or
    // deleted regardless.
    const std::string md5 = Support::Md5HexOfFile(sourceFile, stop);
    if (!Accepts(asset, md5, Support::FileSize(sourceFile) == 0)) {
        Support::RemoveFile(sourceFile);
        Refuse(asset, md5);
    }
    // A download written straight to its final place needs no move.
    if (sourceFile != targetFile)
        Support::MoveFile(sourceFile, targetFile, Support::Durability::Deferred);
}

void StoreHostFile(const std::string& resRoot, const VersionAsset& asset, const std::stop_token& stop) {
    StoreFile(asset, Support::JoinChecked(resRoot, HostRelativePath(asset.path)), LocalPath(resRoot, asset),
              stop);
}

bool RemoveHostFile(const std::string& resRoot, const VersionAsset& asset) {
    const std::string hostFile = Support::JoinChecked(resRoot, HostRelativePath(asset.path));
    // Where both names are equal, the host's file is the installed one, and deleting it would lose
    // it.
    return hostFile != LocalPath(resRoot, asset) && Support::RemoveFile(hostFile);
}

}  // namespace Game::AssetStore
