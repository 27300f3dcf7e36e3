/*
 * Works out the path and the bytes under which a file is stored at each location, from the build's
 * name, root and encryption modes. CheckLoadable tests settings without an object and throws at
 * the first combination that cannot work; the constructor does not call it. PathAt, Encode and
 * Decode then look up the modes by type and location, the keys by location, and leave the work to
 * the client's parser. NameMap uses PathAt for the well-known files. The parser's swap table is
 * state of the whole process, so the constructor and the destructor both drop it.
 */
#include "tools/pack/storage_forms.h"

#include "asset/naming/asset_bundle_name.h"
#include "asset/naming/asset_paths.h"
#include "asset/settings/language_code.h"
#include "support/error.h"

namespace Pack {
namespace {

using Helper = Game::AssetBundleEnumHelper;
using NameMode = Game::AssetBundleNameMode;
using Parser = Game::AssetBundleParser;
using PlatformData = StorageForms::PlatformData;
using Support::FormatError;

// Counts the bytes of one path component, for which 255 is a common file-system limit. The local
// limit below keeps 40 of them free, which leaves 215.
constexpr std::size_t kLongestName = 255;
// A download in progress adds the file's MD5 and a little more to its name.
constexpr std::size_t kLongestLocalName = kLongestName - 40;

// Gives the key of a setting for error messages; `mode` is "name" or "encrypt".
std::string KeyOf(Location location, AssetType type, std::string_view mode) {
    return fmt::format("archives.{}.{}.{}", Helper::GetText(location), Helper::GetText(type), mode);
}

// A patch keeps the bytes it had at Remote when it is stored at Local, so one set of keys and one
// encryption mode per type must fit both. The name modes are not compared, since they do not
// change the content.
void CheckPatchesFitLocally(const PlatformData& archives) {
    constexpr const char* kReason = "patch files are stored as they are received";
    if (archives.GetKeys(Location::Remote) != archives.GetKeys(Location::Local))
        throw FormatError("the keys of archives.Remote and archives.Local differ, but {}", kReason);
    for (const auto& [type, local] : *archives.GetAssetDataMap(Location::Local)) {
        if (archives.GetAssetData(type, Location::Remote)->EncryptMode != local.EncryptMode) {
            throw FormatError("{} and {} differ, but {}", KeyOf(Location::Remote, type, "encrypt"),
                              KeyOf(Location::Local, type, "encrypt"), kReason);
        }
    }
}

// Compares Map and Record with Asset at each location separately, so the name mode may still
// differ from one location to another.
void CheckNamesCanBeFound(const PlatformData& archives) {
    const auto modeOf = [&](Location location, AssetType type) {
        return archives.GetAssetData(type, location)->NameMode;
    };
    for (const Location location : kLocations) {
        for (const AssetType type : {AssetType::Map, AssetType::Record}) {
            if (modeOf(location, type) != modeOf(location, AssetType::Asset)) {
                throw FormatError("{} and {} differ, but the client looks for such a file under both",
                                  KeyOf(location, type, "name"), KeyOf(location, AssetType::Asset, "name"));
            }
        }
    }
    // The loop above has tied Map and Record to Asset, so this rules out Md5 at Streaming for them
    // as well.
    if (modeOf(Location::Streaming, AssetType::Asset) == NameMode::Md5) {
        throw FormatError("{} cannot be Md5: the client could not tell the script archives' names from it",
                          KeyOf(Location::Streaming, AssetType::Asset, "name"));
    }
    if (const NameMode mode = modeOf(Location::Streaming, AssetType::Config);
        mode != NameMode::None && mode != NameMode::AES) {
        throw FormatError("{} must be None or AES: the client can undo no other",
                          KeyOf(Location::Streaming, AssetType::Config, "name"));
    }
}

// Compares the keys of each location that uses a Confuse mode with those of the one before it.
// Equality carries over, so this covers every pair: if Streaming and Remote use such a mode and
// Local does not, Remote is held against Streaming. Locations without such a mode may have other
// keys.
void CheckOneSwapTable(const PlatformData& archives) {
    std::optional<Location> first;
    for (const Location location : kLocations) {
        for (const auto& [type, data] : *archives.GetAssetDataMap(location)) {
            if (data.NameMode != NameMode::Confuse && data.NameMode != NameMode::ConfuseSimple)
                continue;
            if (first && archives.GetKeys(*first) != archives.GetKeys(location)) {
                throw FormatError(
                    "archives.{} and archives.{} use a Confuse mode with different keys, but the client has "
                    "one swap table",
                    Helper::GetText(*first), Helper::GetText(location));
            }
            first = location;
        }
    }
}

}  // namespace

void StorageForms::CheckLoadable(const PlatformData& archives) {
    CheckPatchesFitLocally(archives);
    CheckNamesCanBeFound(archives);
    CheckOneSwapTable(archives);
}

// A swap table left by earlier keys would give wrong names here, so it is dropped before the first
// name is made. The destructor does the same for whatever uses the parser next.
StorageForms::StorageForms(PlatformData archives) : mArchives(std::move(archives)) {
    Parser::ForgetConfuseCharDict();
}

StorageForms::~StorageForms() {
    Parser::ForgetConfuseCharDict();
}

std::string StorageForms::PathAt(Location location, AssetType type, std::string_view path,
                                 Game::Md5Text md5) const {
    const auto& modes = *mArchives.GetAssetData(type, location);
    const Game::EncryptKeys keys = mArchives.GetKeys(location);
    const std::string name = Parser::RenameOrThrow(path, md5, modes.NameMode, keys);
    // The length of 2 is spelled out because the view would otherwise end at the NUL and search
    // for the slash alone. The name has to stay one path component: a slash would split it, and a
    // NUL would cut it short in system calls.
    if (name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        throw FormatError("with {} the keys put \"/\" or NUL into the name of {}; choose other keys",
                          KeyOf(location, type, "name"), path);
    }
    // The host's downloader stores a file under its physical path first.
    const std::size_t length = location == Location::Local ? std::max(name.size(), path.size()) : name.size();
    // A path of 230 bytes whose name has 32 fails at Local, where 230 is more than 215, but passes
    // at Remote, where only the 32 count. The root folder put in front later is not part of this
    // length.
    const std::size_t longest = location == Location::Local ? kLongestLocalName : kLongestName;
    if (length > longest) {
        throw FormatError("its name at {} is too long for the file system: {} bytes, at most {}",
                          Helper::GetText(location), length, longest);
    }
    const std::string root = Game::AssetPaths::GetAssetRealPathRoot(path, modes.RootMode, keys);
    return root.empty() ? name : root + "/" + name;
}

// The location and type choose the mode and the keys here just as in Decode, so bytes made for one
// location must be decoded with that same location and type.
Support::Bytes StorageForms::Encode(Location location, AssetType type, std::string_view path,
                                    Support::ByteView content) const {
    return Parser::EncodeOrThrow(path, content, mArchives.GetAssetData(type, location)->EncryptMode,
                                 mArchives.GetKeys(location));
}

Support::Bytes StorageForms::Decode(Location location, AssetType type, std::string_view path,
                                    Support::ByteView stored) const {
    return Parser::DecodeOrThrow(path, stored, mArchives.GetAssetData(type, location)->EncryptMode,
                                 mArchives.GetKeys(location));
}

Game::BaseAssetBundleSettings::AssetNameMap StorageForms::NameMap() const {
    using Name = Game::AssetBundleName;
    Game::BaseAssetBundleSettings::AssetNameMap names;
    // The client takes the origin name from the streaming name, and can undo only the mode AES. It finds an
    // archive by the origin name and its MD5, so only a document's entry has to name a real file.
    const auto add = [&](const std::string& key, const std::string& origin, AssetType type) {
        // Any streaming mode other than AES leaves the plain origin name in the entry, because the
        // client could not get back from the changed one.
        const bool isAes = mArchives.GetAssetData(type, Location::Streaming)->NameMode == NameMode::AES;
        names[key] = {origin, isAes ? PathAt(Location::Streaming, type, origin, {}) : origin,
                      type == AssetType::Config ? PathAt(Location::Local, type, origin, {}) : origin, origin};
    };
    add(Name::KeyCsVersion, kBuildSettingsFile, AssetType::Config);
    add(Name::KeyConfigXml, kConfigFile, AssetType::Config);
    add(Name::KeyBaseSetting, kBaseSettingFile, AssetType::Config);
    add(Name::KeyLua, kScriptArchive, AssetType::Asset);
    add(Name::KeyLuaData, kDataArchive, AssetType::Asset);
    // Each language other than cn gets an entry under its own code, whether or not the source
    // folder has data for it.
    for (const std::string& language : Game::LanguageCode::GetAllLanguageWithoutCn())
        add(language, Name::WithLanguage(kDataArchive, language), AssetType::Asset);
    return names;
}

}  // namespace Pack
