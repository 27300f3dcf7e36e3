#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "patch/manifest/entry_dict.h"
#include "patch/manifest/version_asset.h"
#include "support/bytes.h"
#include "support/text.h"

namespace Game {

using VersionAssetDict = EntryDict<VersionAsset, &VersionAsset::path>;
using VersionAssetMd5Dict = EntryDict<VersionAsset, &VersionAsset::md5>;

// A version manifest: every resource file of one resource version (docs/formats.md). It is filled by its
// constructor and only read afterwards, by any number of threads.
class VersionReader {
public:
    // Which of `list` and `dict` are filled.
    enum class ReaderEnum { List = 1, Dict = 2, Both = 3 };

    static constexpr const char* FILE_VERSION = "_version.json";
    static constexpr const char* FILE_VERSION_NEW = "last_version.json";

    // Neither throws: a failure is logged, leaves the reader empty and shows in Failed().
    VersionReader(const std::string& filePath, ReaderEnum readerEnum);
    VersionReader(Support::ByteView datas, ReaderEnum readerEnum);

    // Tells a manifest that is missing, damaged or unsafe from one that lists nothing. Ask before taking
    // the absence of an entry as a reason to delete or keep anything.
    bool Failed() const { return mFailed; }

    // Null when there is none.
    VersionAssetPtr GetAsset(std::string_view physicalPath) const;
    VersionAssetPtr GetAssetByMd5(std::string_view md5) const;

    // The entries of a manifest file, in order. Throws where the constructors log.
    static std::vector<VersionAssetPtr> ReadEntries(Support::ByteView datas);
    // The manifest file of these entries.
    static Support::Bytes WriteEntries(const std::vector<VersionAssetPtr>& entries);

    std::vector<VersionAssetPtr> list;  // in file order, repeated and empty paths included
    VersionAssetDict dict;              // of a repeated path, the last
    VersionAssetMd5Dict md5Dict;        // of a repeated MD5, the last entry; filled in every mode
    std::vector<std::string> langList;  // the languages that have a script data archive

private:
    template <class Source>
    void Parse(Source source);
    void Index(std::vector<VersionAssetPtr> entries);

    ReaderEnum mReaderEnum;
    bool mFailed = false;
};

}  // namespace Game
