/*
 * Turns added files into stored forms and manifest entries, then writes the documents that
 * complete a version. For a patch, the constructor first loads the last manifest, and a file whose
 * MD5 is unchanged keeps its old entry, so only changed files are stored again. AddFile may run on
 * many threads and guards the shared maps with mFilesLock. Publish reads those maps without the
 * lock, so it must wait until all files are added. It commits the output as its last step.
 */
#include "tools/pack/release.h"

#include <algorithm>

#include "core/base/utils_compression.h"
#include "engine/assets/archive.h"
#include "engine/assets/resources.h"
#include "patch/manifest/manifest_json.h"
#include "patch/manifest/version_sort_reader.h"
#include "support/digest.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "tools/pack/documents.h"

namespace Pack {
namespace {

using Game::VersionAsset;
using Game::VersionAssetPtr;
using Game::VersionReader;
using Settings = Game::RuntimeAssetBundleSettings;
using Support::AsBytes;
using Support::Bytes;
using Support::ByteView;

// PatchPath("1.2", "abc") gives cdn/android_patch/1.2/abc.
std::string PatchPath(std::string_view version, std::string_view name) {
    return fmt::format("{}{}/{}", OutputTree::kPatchRoot, version, name);
}

std::string StreamingPath(std::string_view name) {
    return fmt::format("{}{}", OutputTree::kStreaming, name);
}

std::string ArchiveSettingsPath() {
    return OutputTree::kPackage + Engine::Resources::FileOf(Support::StemOf(Settings::FILE_PATH));
}

}  // namespace

// The game version from the build settings stands only for a first run. ReadPrevious replaces it
// with the one already published.
Release::Release(std::string version, const GameSettings& settings, OutputTree& output)
    : mVersion(std::move(version)),
      mSettings(settings),
      mOutput(output),
      mForms(settings.archives),
      mArchiveSettings(ArchiveSettings(settings, mForms.NameMap())),
      mGameVersion(Support::MemberOr(settings.build, "version", "")) {
    if (!IsFirst())
        ReadPrevious();
}

void Release::ReadPrevious() {
    const std::string& last = mOutput.Versions().back();
    // Text order is not number order: after 1.9 the version 1.10 is refused, because '1' sorts
    // before '9' in the third place. After 1.09 it would pass.
    if (mVersion <= last) {
        throw Support::ArgumentError(
            "the version {} does not compare greater than the published {}; the client compares versions as "
            "text",
            mVersion, last);
    }
    // WritePackageDocuments stored the settings as the only object of this archive, hence object
    // 0.
    const Engine::ArchiveReader packaged(mOutput.PublishedPath(ArchiveSettingsPath()), 0);
    if (Settings::RegionData::Parse(Support::AsText(packaged.Read(0))).PlatformMap !=
        mArchiveSettings.PlatformMap) {
        throw Support::FormatError(
            "{}: the modes or keys under \"archives\" are not those of the package, and no patch can change "
            "them",
            GameSettings::kFileName);
    }

    // `file` is changed before the second read, so that the handler below names the document that
    // failed.
    std::string file = mOutput.PublishedPath(PatchPath(last, VersionReader::FILE_VERSION));
    try {
        for (VersionAssetPtr& entry : VersionReader::ReadEntries(Support::ReadFile(file)))
            mPrevious.Set(std::move(entry));
        // A client whose stored game version is not its package's wipes its resources at every start.
        file = mOutput.PublishedPath(PatchPath(last, kBaseSettingFile));
        Bytes baseSetting =
            mForms.Decode(Location::Remote, AssetType::Config, kBaseSettingFile, Support::ReadFile(file));
        // Zero bytes left over from decoding would keep the text from parsing as JSON.
        std::erase(baseSetting, 0);
        mGameVersion =
            Support::MemberOr(Support::ParseJson(Support::AsText(baseSetting)), "game_version", "");
    } catch (const Support::FormatError& error) {
        throw Support::FormatError("{}: {}", file, error.what());
    }
}

VersionAssetPtr Release::Describe(const std::string& path, ByteView bytes) const {
    Game::ManifestJson::CheckSafe("path", path);
    const std::string md5 = Support::Md5Hex(bytes);
    // Returns the very pointer held in mPrevious, which Publish relies on to tell unchanged files.
    // A file last changed in 1.1 therefore keeps 1.1 in the manifest of 1.2. The MD5 is that of
    // the bytes passed in, so callers give the form the client will hold.
    if (VersionAssetPtr known = mPrevious.Find(path); known && known->md5 == md5)
        return known;
    return std::make_shared<VersionAsset>(path, IsFirst() ? VersionAsset::kBaseVersion : mVersion,
                                          std::to_string(bytes.size()), md5);
}

// Works out the stored name for one location and records which content owns it. Two files may
// share a name if their MD5s are equal, since either copy will do. It takes mFilesLock itself, so
// the caller must not hold it.
std::string Release::Claim(Location location, AssetType type, const VersionAsset& entry) {
    std::string path = mForms.PathAt(location, type, entry.path, entry.md5);
    const std::lock_guard lock(mFilesLock);
    // Only XOR loses anything, and only with a key or a name outside ASCII.
    if (mMd5OfRealPath.at(static_cast<std::size_t>(location)).emplace(path, entry.md5).first->second !=
        entry.md5)
        throw Support::FormatError("the keys give {} the stored name of another file; choose other keys",
                                   entry.path);
    return path;
}

void Release::AddFile(const std::string& path, AssetType type, ByteView content, Delivery delivery) {
    // The client makes its copy of a map from the packaged one, AES padding and all. The manifest has to
    // describe that copy.
    const Bytes packaged = IsFirst() || type == AssetType::Map
                               ? mForms.Encode(Location::Streaming, type, path, content)
                               : Bytes();
    Bytes local = type == AssetType::Map
                      ? mForms.Encode(Location::Local, type, path,
                                      mForms.Decode(Location::Streaming, type, path, packaged))
                      : mForms.Encode(Location::Local, type, path, content);

    StoredFile file{Describe(path, local), delivery};
    const VersionAsset& entry = *file.entry;
    file.localPath = Claim(Location::Local, type, entry);
    // Files of a first run go into folder "0" and changed files into the new version's folder. An
    // unchanged file is already in the folder its entry names, so nothing is written for it.
    if (IsFirst() || entry.patchVersion == mVersion)
        mOutput.Write(PatchPath(entry.patchVersion, entry.md5), local);
    if (IsFirst()) {
        mOutput.Write(OutputTree::kBaseRoot + Claim(Location::Remote, type, entry), local);
        // Sub-package files are left out of the package but were still written to the remote tree
        // above, from which they can be fetched.
        if (delivery == Delivery::Package)
            mOutput.Write(StreamingPath(Claim(Location::Streaming, type, entry)), packaged);
        // The bytes are kept in memory only if WriteDataZips will need them. The move has to
        // follow the last write of `local`.
        if (delivery == Delivery::Package && type != AssetType::Map && mSettings.dataZips > 0)
            file.localBytes = std::move(local);
    }
    const std::lock_guard lock(mFilesLock);
    mFiles.emplace(path, std::move(file));
}

// A module gets a manifest entry but no stored file, and the summary does not count it.
void Release::AddModule(const std::string& path, ByteView text) {
    mModules.push_back(Describe(path, text));
}

// The first run of the client keeps the package's manifest once for each language, so that a language
// chosen later is patched from the state in which the package has it. The copies are entries themselves,
// and stay so in every version, or a patch would delete them.
void Release::AddLanguageCopies(std::vector<VersionAssetPtr>& entries) const {
    if (!IsFirst()) {
        std::ranges::copy_if(mPrevious, std::back_inserter(entries), [](const VersionAssetPtr& entry) {
            return entry->path.ends_with(VersionReader::FILE_VERSION);
        });
        return;
    }
    // A copy cannot hold its own MD5; the equal patch version marks it as up to date.
    const std::size_t first = entries.size();
    // Placeholders go in first so that the copy lists itself and its siblings. With 10 entries and
    // two languages, `first` is 10 and the copy lists 12. The loop below then replaces entries 10
    // and 11 with the real size and MD5.
    for (const std::string& language : mSettings.languages)
        entries.push_back(std::make_shared<VersionAsset>(language + VersionReader::FILE_VERSION,
                                                         VersionAsset::kBaseVersion, "0", ""));
    const Bytes copy = VersionReader::WriteEntries(entries);
    for (VersionAssetPtr& entry : std::span(entries).subspan(first)) {
        entry = Describe(entry->path, copy);
        mOutput.Write(
            StreamingPath(mForms.PathAt(Location::Streaming, AssetType::Config, entry->path, entry->md5)),
            copy);
        mOutput.Write(PatchPath(entry->patchVersion, entry->md5), copy);
    }
}

void Release::WritePackageDocuments(const std::string& baseSetting) const {
    const auto write = [&](const char* name, const std::string& text) {
        mOutput.Write(StreamingPath(mForms.PathAt(Location::Streaming, AssetType::Config, name, {})),
                      mForms.Encode(Location::Streaming, AssetType::Config, name, AsBytes(text)));
    };
    write(kBuildSettingsFile, XmlDocument(mSettings.build));
    write(kConfigFile, XmlDocument(mSettings.config));
    write(kBaseSettingFile, baseSetting);

    // The archive settings are wrapped as a text object in an archive, the form in which
    // ReadPrevious reads them back for a patch.
    const Engine::ArchiveObject document = Engine::TextObject(
        std::string(Support::StemOf(Settings::FILE_PATH)), Support::ToBytes(mArchiveSettings.ToDocument()));
    mOutput.Write(ArchiveSettingsPath(), Engine::WriteArchive({&document, 1}));
}

void Release::WriteSubpackageManifest() const {
    std::vector<Game::VersionSortAssetPtr> list;
    std::vector<Game::VersionSortAssetPtr> extend;
    std::vector<Game::VersionSortAssetPtr> stream;
    for (const auto& [path, file] : mFiles) {
        const auto entry = std::make_shared<Game::VersionSortAsset>(path, file.entry->size, file.entry->md5,
                                                                    "0", file.entry->patchVersion);
        (file.delivery == Delivery::Package ? stream : list).push_back(entry);
        if (file.delivery == Delivery::ExtendedSubpackage)
            extend.push_back(entry);
    }
    const Game::VersionSortAssetCollection collection{mVersion, list, extend, stream};
    mOutput.Write(StreamingPath(Game::VersionSortAssetCollection::kFileName), collection.Write());
}

// Must be called with at least one zip, since min_element has nothing to return for an empty list.
void Release::WriteDataZips() const {
    std::vector<Bytes> zips(mSettings.dataZips);
    for (const auto& [path, file] : mFiles) {
        // Each file goes to the zip that is smallest so far, which keeps the sizes close. Leaving
        // headers aside, files of 5, 3 and 4 bytes in two zips go to the first, the second and the
        // second. Files without kept bytes, such as maps, are skipped.
        if (!file.localBytes.empty())
            Game::Utils::AppendPackedFile(*std::ranges::min_element(zips, {}, &Bytes::size), file.localPath,
                                          file.localBytes);
    }
    // Numbering starts at 1: two zips become data1.zip and data2.zip, and files.text holds "2".
    for (std::size_t index = 0; index < zips.size(); ++index)
        mOutput.Write(StreamingPath(fmt::format("data{}.zip", index + 1)), zips[index]);
    mOutput.Write(StreamingPath("files.text"), AsBytes(std::to_string(zips.size())));
}

Summary Release::Publish(ByteView hotswap) {
    Summary summary{.wrotePackage = IsFirst(), .files = mFiles.size()};
    std::vector<VersionAssetPtr> entries;
    for (const auto& [path, file] : mFiles) {
        entries.push_back(file.entry);
        // Compares pointers, not contents, because Describe reuses the earlier entry for an
        // unchanged file. On a first run nothing is found, so every file counts as changed.
        if (file.entry != mPrevious.Find(path)) {
            ++summary.changedFiles;
            summary.changedBytes += std::stoull(file.entry->size);
        }
    }
    entries.insert(entries.end(), mModules.begin(), mModules.end());
    // Has to come after the files and modules are in the list, because on a first run each
    // language copy is a manifest of all of them.
    AddLanguageCopies(entries);

    const Bytes manifest = VersionReader::WriteEntries(entries);
    const std::string baseSetting = BaseSettingDocument(mSettings, mVersion, mGameVersion);
    // The documents go into the folder of the version itself, even on a first run, when the files
    // are in folder "0".
    mOutput.Write(PatchPath(mVersion, VersionReader::FILE_VERSION), manifest);
    mOutput.Write(PatchPath(mVersion, kBaseSettingFile),
                  mForms.Encode(Location::Remote, AssetType::Config, kBaseSettingFile, AsBytes(baseSetting)));
    mOutput.Write(PatchPath(mVersion, "_hotswap.lua"), hotswap);
    if (IsFirst()) {
        mOutput.Write(StreamingPath(VersionReader::FILE_VERSION), manifest);
        WritePackageDocuments(baseSetting);
        WriteSubpackageManifest();
        if (mSettings.dataZips > 0)
            WriteDataZips();
    }
    // Everything above went to staging, so an exception before this point leaves the published
    // tree as it was.
    mOutput.Commit(mVersion, RemoteSettingsDocument(mSettings, mVersion));
    return summary;
}

}  // namespace Pack
