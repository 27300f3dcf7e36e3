#pragma once

// The one way by which a downloaded file enters the resource folder: it takes its final name only when its
// MD5 is the manifest's, and in one step, so a reader finds the old file or the new one. Files of type
// Config are encoded for each location and have no MD5 to go by; they only must not be empty.
//
// Any thread, and several may store the same file at once. Failures are exceptions: FormatError for wrong
// content or a path that would leave the folder, FileError for the disk. A stored file survives a kill;
// whoever records it as installed calls Support::SyncFileSystem first.

#include <stop_token>
#include <string>

#include "asset/settings/asset_bundle_enums.h"
#include "support/bytes.h"

namespace Game {

struct VersionAsset;

namespace AssetStore {

bool CheckIsMapFile(std::string_view physicalPath);
// A package may list a copy of its manifest for each language. These keep their names in every name mode.
bool CheckIsManifest(std::string_view physicalPath);
// The type by which a file is named in the resource folder. A grid map is named as its reader looks for it.
AssetBundleAssetType TypeOf(std::string_view physicalPath);
// The entry's size in bytes; 0 when its text is no size.
int64_t SizeOf(const VersionAsset& asset);

// The entry's place below `resRoot`, named as the archive settings say for the Local location.
std::string LocalPath(const std::string& resRoot, const VersionAsset& asset);
// The name, without its folder, of the file at LocalPath: what a scan of the resource folder finds for it.
// Unlike LocalPath it does not check the path.
std::string StoredName(std::string_view physicalPath, std::string_view md5);
// Where the host's downloader leaves the file, relative to the resource folder: it knows no name modes.
std::string HostRelativePath(const std::string& physicalPath);
// Where a resumable download of `targetFile` keeps what has arrived so far.
std::string PartialPath(const std::string& targetFile, const VersionAsset& asset);

// Throws FormatError unless `content` is the entry's.
void Verify(const VersionAsset& asset, Support::ByteView content);

void StoreBytes(const VersionAsset& asset, Support::ByteView content, const std::string& targetFile);
// Moves `sourceFile`, which may be `targetFile` itself. A source with wrong content is deleted. A stop
// request makes it throw with nothing changed.
void StoreFile(const VersionAsset& asset, const std::string& sourceFile, const std::string& targetFile,
               const std::stop_token& stop = {});
// StoreFile from the host's place for the entry to its LocalPath.
void StoreHostFile(const std::string& resRoot, const VersionAsset& asset, const std::stop_token& stop = {});
// Deletes what the host left in its place for the entry, unless that place is the entry's LocalPath. Tells
// whether there was a file.
bool RemoveHostFile(const std::string& resRoot, const VersionAsset& asset);

}  // namespace AssetStore

}  // namespace Game
