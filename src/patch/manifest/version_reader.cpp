/*
 * Turns a compressed JSON manifest into shared entries and indexes them by path and by MD5, noting
 * the languages on the way. Both constructors give Parse a source to call, so that a failure to
 * read the file is caught in the same place as a failure to decompress or parse it. Index runs
 * only after the whole text has been read, so a manifest damaged halfway leaves none of its
 * entries behind.
 */
#include "patch/manifest/version_reader.h"

#include <algorithm>

#include "asset/naming/asset_bundle_name.h"
#include "core/base/log.h"
#include "core/base/utils_compression.h"
#include "patch/manifest/manifest_json.h"
#include "support/error.h"
#include "support/files.h"
#include "support/json.h"
#include "support/paths.h"

namespace Game {
namespace {

// Reading, checking and writing all run over this table, so a member added here takes part in all
// three.
constexpr std::pair<std::string_view, std::string VersionAsset::*> kMembers[] = {
    {"path", &VersionAsset::path},
    {"size", &VersionAsset::size},
    {"patchVersion", &VersionAsset::patchVersion},
    {"md5", &VersionAsset::md5},
};

struct EntryCollector : ManifestJson {
    void BeginEntry() override { entries.push_back(store.Add()); }

    std::string* EntryField(std::string_view name) override {
        for (const auto& [key, member] : kMembers) {
            if (name == key)
                return &(*entries.back().*member);
        }
        return nullptr;
    }

    void EndEntry() override {
        // Goes by the table and not by what the JSON held, so members that the entry left out are
        // checked too.
        for (const auto& [key, member] : kMembers)
            ManifestJson::CheckSafe(key, *entries.back().*member);
    }

    EntryStore<VersionAsset> store;
    std::vector<VersionAssetPtr> entries;
};

// "data_en.x" with the data name "data" gives "en", whatever character stands between the two.
std::string_view LanguageOf(std::string_view path, std::string_view dataName) {
    if (dataName.empty() || !path.starts_with(dataName))
        return {};
    const std::size_t dot = path.rfind('.');
    // The language needs two characters or more. In "data_en.x" the dot is at 7, which is 4 + 3,
    // and "en" starts at 5; in "data_e.x" the dot is at 6 and there is no language.
    if (dot == std::string_view::npos || dot < dataName.size() + 3)
        return {};
    return path.substr(0, dot).substr(dataName.size() + 1);
}

}  // namespace

VersionReader::VersionReader(const std::string& filePath, ReaderEnum readerEnum) : mReaderEnum(readerEnum) {
    Parse([&] { return Support::ReadFile(filePath); });
}

VersionReader::VersionReader(Support::ByteView datas, ReaderEnum readerEnum) : mReaderEnum(readerEnum) {
    Parse([&] { return datas; });
}

template <class Source>
void VersionReader::Parse(Source source) {
    try {
        Index(ReadEntries(source()));
    } catch (const std::exception& error) {
        mFailed = true;
        Log::Error("VersionReader.Parse, error: {}, stack: {}", error.what(), Support::StackTraceOf(error));
    }
}

void VersionReader::Index(std::vector<VersionAssetPtr> entries) {
    if (entries.empty())
        return;
    const std::string dataName(Support::StemOf(AssetBundleName::LuaDataName().OriginName));
    const bool withDict = mReaderEnum != ReaderEnum::List;
    if (withDict)
        dict.Reserve(entries.size());
    md5Dict.Reserve(entries.size());
    for (const VersionAssetPtr& entry : entries) {
        // Such an entry gets into neither dictionary and gives no language, but `list` still keeps
        // it.
        if (entry->path.empty())
            continue;
        if (withDict)
            dict.Set(entry);
        if (!entry->md5.empty())
            md5Dict.Set(entry);
        const std::string_view language = LanguageOf(entry->path, dataName);
        if (!language.empty() && std::ranges::find(langList, language) == langList.end())
            langList.emplace_back(language);
    }
    // Comes last because the move empties the vector that the loop walks.
    if (mReaderEnum != ReaderEnum::Dict)
        list = std::move(entries);
}

VersionAssetPtr VersionReader::GetAsset(std::string_view physicalPath) const {
    if (physicalPath.empty())
        return nullptr;
    // In List mode `dict` is empty, so the list is searched from the front. For a repeated path
    // this gives the first entry, where the dictionary gives the last.
    if (mReaderEnum != ReaderEnum::List)
        return dict.Find(physicalPath);
    const auto found = std::ranges::find(list, physicalPath, &VersionAsset::path);
    return found == list.end() ? nullptr : *found;
}

VersionAssetPtr VersionReader::GetAssetByMd5(std::string_view md5) const {
    const VersionAssetPtr found = md5Dict.Find(md5);
    // The MD5 only leads to a path; the answer is the entry that GetAsset gives for it, so both
    // lookups agree on a repeated path.
    return found ? GetAsset(found->path) : nullptr;
}

std::vector<VersionAssetPtr> VersionReader::ReadEntries(Support::ByteView datas) {
    EntryCollector collector;
    const Utils::PaddedBytes text = Utils::DecompressLeavingRoom(datas, ManifestJson::kRoomAfter);
    collector.Read(Support::AsText(text.Content()), ManifestJson::Shape::Entries, text.Room());
    // A member of a local object is not moved on return by itself; without std::move the vector
    // would be copied.
    return std::move(collector.entries);
}

Support::Bytes VersionReader::WriteEntries(const std::vector<VersionAssetPtr>& entries) {
    Support::Json array = Support::Json::array();
    for (const VersionAssetPtr& entry : entries) {
        Support::Json& object = array.emplace_back();
        // Every member is written, as text, even when it is empty.
        for (const auto& [key, member] : kMembers)
            object[std::string(key)] = *entry.*member;
    }
    return Utils::Compress(Support::AsBytes(Support::ToJsonText(array)));
}

}  // namespace Game
