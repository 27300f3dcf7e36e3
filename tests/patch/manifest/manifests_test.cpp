/*
 * Pins down how the version manifest, the sub-package manifest and the patch journal are read, and
 * what makes a reader refuse them. Manifests enter as compressed JSON; VersionReader fills a list,
 * an index by path or both, and a failure leaves both empty and one error in the log. The
 * sub-package manifest is first parsed into a collection of groups, and each group then gets its
 * own reader. EntryDict and EntryStore, the index and the storage for entries, are tested alone
 * with a small entry type. The journal tests pair the writer, which appends records, with the
 * reader, which goes through them from the newest back.
 */
#include <unordered_map>

#include "core/base/utils_compression.h"
#include "patch/manifest/patch_log.h"
#include "patch/manifest/version_reader.h"
#include "patch/manifest/version_sort_reader.h"
#include "support/error.h"
#include "tests/support/archive_settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

using namespace Game;
using namespace Support;
using namespace std::string_literals;
using testing::ElementsAre;
using enum VersionReader::ReaderEnum;

class Manifests : public testing::Test {
protected:
    // Makes a manifest in the form the readers expect. Plain JSON text is not accepted by
    // VersionReader, as the first of the garbage cases shows.
    static Bytes File(std::string_view json) { return Utils::Compress(AsBytes(json)); }

    Testing::TestContext mContext;
    Testing::ArchiveSettings mSettings;
};

// Works for lists and indexes alike, since both iterate over pointers to entries. The unary star
// binds before `.*`, so the member is taken from the entry, not from the pointer.
template <class Entries, class Member>
std::vector<std::string> Each(const Entries& entries, Member member) {
    std::vector<std::string> texts;
    for (const auto& entry : entries)
        texts.push_back(*entry.*member);
    return texts;
}

TEST_F(Manifests, RepeatsAndOddMembersAreReadByMode) {
    // The null is skipped, and the entry with only an MD5 stays in the list but not in the index.
    // Path a comes twice: the later entry replaces the earlier one in the index yet keeps its
    // place, which gives M2, M1.
    const Bytes file = File(R"([
        {"md5": "M1", "path": "a", "size": "10", "patchVersion": "0", "extra": {"path": "no"}}, null,
        {"path": "b", "size": 5, "md5": "M1", "Md5": "no", "patchVersion": ["no"]}, {"md5": "M3"},
        {"path": "a", "md5": "M2", "patchVersion": "v2"}])");
    const VersionReader both(file, Both);
    EXPECT_THAT(Each(both.list, &VersionAsset::md5), ElementsAre("M1", "M1", "M3", "M2"));
    EXPECT_THAT(Each(both.dict, &VersionAsset::md5), ElementsAre("M2", "M1"));
    // M1 belongs to the first a and to b; the later of the two answers.
    EXPECT_EQ(both.GetAssetByMd5("M1")->path, "b");
    // Only strings are taken as values, so the number 5 and the array both leave their fields
    // empty. Member names are matched with their case, so Md5 does not overwrite md5.
    EXPECT_EQ(both.GetAsset("b")->size + both.GetAsset("b")->patchVersion, "");
    EXPECT_FALSE(both.GetAsset("") || both.GetAssetByMd5("M3") || both.Failed());

    // In List mode the lookup gives the first a, with size 10, where the index gives the last one,
    // with version v2. A copied reader keeps a working index.
    const VersionReader copy = VersionReader(file, Dict);
    EXPECT_TRUE(copy.list.empty());
    EXPECT_EQ(VersionReader(copy).GetAsset("a")->patchVersion, "v2");
    EXPECT_EQ(VersionReader(file, List).GetAsset("a")->size, "10");
    EXPECT_FALSE(VersionReader(File("[]"), Both).Failed());
    EXPECT_EQ(mContext.Log.Count("[Error]"), 0);
}

TEST_F(Manifests, LanguagesAreThoseOfTheScriptDataArchives) {
    // A language counts when the path starts with data, then an underscore or a dash, then a code
    // of more than one character and an extension. So data_e.x and data_de give nothing, nor does
    // lua_es.x, and en is listed once although data_en.y follows.
    std::vector<VersionAssetPtr> entries;
    for (const char* path :
         {"data_en.x", "data_cn2.x", "data.x", "data_e.x", "data-fr.x", "data_en.y", "data_de", "lua_es.x"})
        entries.push_back(std::make_shared<VersionAsset>(path, "0", "1", ""));
    EXPECT_THAT(VersionReader(VersionReader::WriteEntries(entries), Dict).langList,
                ElementsAre("en", "cn2", "fr"));
}

TEST_F(Manifests, GarbageIsAFailureNotAnEmptyManifest) {
    // Each row pairs an input with a text that the log must hold. The rows go from data that is
    // not compressed, over a wrong or broken structure, to values that could lead out of the
    // resource folder or break the line format of the host's list. One bad entry fails the whole
    // manifest: the good entry named ok is not kept either.
    const std::pair<Bytes, const char*> cases[] = {
        {ToBytes("[]"), ""},
        {ToBytes("<html>Sign in to this network</html>"), "LZMA"},
        {Bytes(), ""},
        {File(""), "converting Object: StartObject"},
        {File("null"), "converting Object: Null"},
        {File(R"([{"path": "a"}, 1])"), "Unexpected token when converting Object: Integer"},
        {File("[[]]"), "converting Object: StartArray"},
        {File(R"([{"path": "a")"), "Unexpected end when reading Object."},
        {File("[] []"), "syntax error"},
        {File(R"([{"x": [[[[[]]]]]}])"), "deeper than 6"},
        {File(R"([{"path": "ok"}, {"path": "/etc/passwd"}])"), "not safe"},
        {File(R"([{"path": "a/../../b"}])"), "not safe"},
        {File(R"([{"path": "a", "md5": ".."}])"), "not safe"},
        {File(R"([{"path": "a", "patchVersion": "1\n2"}])"), "not safe"},
        {File(R"([{"path": "a\u0000b"}])"), "not safe"},
        {File(R"([{"path": "a", "size": "1<#>2"}])"), "not safe"},
        // Faults in values that no field takes count all the same.
        {File(R"([{"path": "a", "x": tru}])"), "syntax error"},
        {File(R"([{"path": "a", "x": [nul]}])"), "syntax error"},
        {File(R"([{"path": "a", "x": 01}])"), "syntax error"},
        {File(R"([{"path": "a", "x": 1e400}])"), "syntax error"},
        {File(R"([{"path": "a", "x": {"y": "\q"}}])"), "syntax error"},
        {File(R"([{"path": "a", "x": "\udc00"}])"), "syntax error"},
        {File("[{\"path\": \"a\", \"x\": \"\x01\"}]"), "syntax error"},
        {File("[{\"path\": \"a\", \"x\": \"\xFF\"}]"), "syntax error"},
        {File(R"([{"path": "a"}]])"), "syntax error"},
    };
    // The log is cleared for each row, so the count of one proves that this very input was
    // reported, and only once.
    for (const auto& [file, reason] : cases) {
        mContext.Log.Clear();
        const VersionReader reader(file, Both);
        EXPECT_TRUE(reader.Failed() && reader.list.empty() && reader.dict.empty()) << reason;
        EXPECT_EQ(mContext.Log.Count("[Error] VersionReader"), 1) << reason;
        EXPECT_THAT(mContext.Log.Text(), testing::HasSubstr(reason));
    }
    // A missing file is a failure like any other. The path a..b$c passes, because two dots inside
    // a name are not a step to the parent folder.
    EXPECT_TRUE(VersionReader(mContext.Folder / "missing", Dict).Failed());
    EXPECT_FALSE(
        VersionReader(mContext.Folder.Write("good", AsText(File(R"([{"path": "a..b$c"}])"))), Dict).Failed());
}

TEST_F(Manifests, WhatTheJsonAllowsIsRead) {
    // The second text is given its length of 17, 15 characters of JSON, the zero byte and a
    // bracket, because a plain literal would end at the zero. In the third, a size above the
    // 64-bit range is valid JSON but no string, so it reads as empty, and -1e-400 is accepted
    // although 1e400 is refused. In the fourth, the escaped member name decodes to path.
    const std::pair<std::string, const char*> cases[] = {
        {"\xEF\xBB\xBF[{\"path\": \"a\"}]", "a"},          // a byte order mark
        {std::string("[{\"path\": \"a\"}]\0[", 17), "a"},  // a zero byte ends the text
        {R"([{"path": "a", "size": 18446744073709551616, "x": -1e-400}])", "a"},
        {R"([{"pa\u0074h": "\u00e9\/\ud83d\ude00"}])", "\xC3\xA9/\xF0\x9F\x98\x80"},
    };
    for (const auto& [json, path] : cases) {
        const VersionReader reader(File(json), List);
        ASSERT_EQ(reader.list.size(), 1) << json;
        EXPECT_EQ(reader.list[0]->path, path);
        EXPECT_EQ(reader.list[0]->size, "");
    }
    EXPECT_EQ(mContext.Log.Count("[Error]"), 0);
}

// Six containers may be open around a value, the outermost included, in either manifest and wherever the
// value stands.
TEST_F(Manifests, NestingAsDeepAsTheLimitIsReadAndOneMoreIsRefused) {
    const auto nested = [](int containers) {
        return std::string(containers, '[') + std::string(containers, ']');
    };
    for (const int depth : {6, 7}) {
        mContext.Log.Clear();
        // The array and the entry object already hold two levels open, so x gets depth - 2 more:
        // at 6 that is `[[[[]]]]`. In the sub-package manifest three containers surround x, and
        // only one surrounds other. At 7 the three texts are each refused, which makes three log
        // lines.
        const VersionReader reader(File(fmt::format(R"([{{"path": "a", "x": {}}}])", nested(depth - 2))),
                                   Both);
        EXPECT_EQ(reader.Failed(), depth > 6) << depth;
        EXPECT_EQ(reader.list.size(), depth > 6 ? 0 : 1) << depth;
        for (const std::string& json :
             {fmt::format(R"({{"list": [{{"target": "a", "x": {}}}]}})", nested(depth - 3)),
              fmt::format(R"({{"version": "v", "other": {}}})", nested(depth - 1))}) {
            const auto collection = VersionSortAssetCollection::Parse(File(json));
            EXPECT_EQ(collection.has_value(), depth <= 6) << json;
        }
        EXPECT_EQ(mContext.Log.Count("deeper than 6"), depth > 6 ? 3 : 0) << depth;
    }
}

TEST_F(Manifests, SubpackageGroupsAreIndexed) {
    // Members that are no known group are skipped with their content, so the number 1 inside other
    // does no harm, though a value of the wrong type inside a group fails the parse. The entry
    // without a target stays in the list but not in the index.
    const auto collection = VersionSortAssetCollection::Parse(
        File(R"({"other": [{"target": "no"}, 1], "version": "v1", "stream": null,
        "list": [{"target": "a", "size": 1, "sort": "7"}, null, {"size": "2"}, {"target": "a", "md5": "M", "version": "v2"}]})"));
    ASSERT_TRUE(collection);
    const VersionSortReader reader(collection->GetAssetArr("list"), Both, collection->version);
    EXPECT_EQ(reader.subVersion, "v1");
    // An entry that has a target but no sort gets 0; the one without a target keeps it empty. As
    // in the version manifest, a size given as a number is not taken.
    EXPECT_THAT(Each(reader.list, &VersionSortAsset::sort), ElementsAre("7", "", "0"));
    EXPECT_THAT(Each(reader.list, &VersionSortAsset::size), ElementsAre("", "2", ""));
    EXPECT_THAT(Each(reader.dict, &VersionSortAsset::version), ElementsAre("v2"));
    EXPECT_EQ(reader.dict.Find("a")->status, 1);
    // A group that is absent, one that is null and a name that is no group all give null, and a
    // reader accepts that as an empty group.
    EXPECT_FALSE(collection->extend || collection->stream || collection->GetAssetArr("other"));
    EXPECT_TRUE(VersionSortReader(collection->extend, Both, "").list.empty());
    // Input without bytes gives a collection here, whereas VersionReader treats it as a failure.
    EXPECT_TRUE(VersionSortAssetCollection::Parse(File("")) && VersionSortAssetCollection::Parse({}));
    EXPECT_EQ(mContext.Log.Count("[Exception]"), 0);
}

TEST_F(Manifests, ABadSubpackageManifestIsNone) {
    // The rows have a wrong root, a group that is no array, an element that is no object, or a
    // refused target or version. None yields a partial collection, and each leaves a single
    // exception in the log.
    for (const char* json : {"[]", "7", R"({"list": {}})", R"({"list": "a"})", R"({"extend": [true]})",
                             R"({"list": [{"target": "../a"}]})", R"({"stream": [{"version": "<#>"}]})"}) {
        mContext.Log.Clear();
        EXPECT_FALSE(VersionSortAssetCollection::Parse(AsBytes(json), true)) << json;
        EXPECT_EQ(mContext.Log.Count("[Exception]"), 1) << json;
    }
}

// The smallest entry an EntryDict can index. The round tells which of several entries with the
// same key was found.
struct Keyed {
    std::string key;
    int round = 0;
};
using KeyedDict = EntryDict<Keyed, &Keyed::key>;

TEST(EntryDict, FindsEveryKeyAndKeepsWhereARepeatedOneFirstCame) {
    EntryStore<Keyed> store;
    KeyedDict dict;
    // Enough keys for the index to grow many times; every third comes again in the second round.
    for (int round = 0; round < 2; ++round) {
        // Round 0 adds 5000 keys and round 1 adds 0, 3, 6 up to 4998 again, so 6667 entries are
        // set but 5000 remain.
        for (int index = 0; index < 5000; index += round == 0 ? 1 : 3) {
            const std::shared_ptr<Keyed> entry = store.Add();
            *entry = {fmt::format("unit${}.prefab", index), round};
            dict.Set(entry);
        }
    }
    ASSERT_EQ(dict.size(), 5000);
    int index = 0;
    // The order is that of the first arrival, even for keys set again: key 3 still comes fourth
    // but now carries round 1, while key 4 keeps round 0.
    for (const std::shared_ptr<Keyed>& entry : dict) {
        EXPECT_EQ(entry->key, fmt::format("unit${}.prefab", index));
        EXPECT_EQ(entry->round, index % 3 == 0 ? 1 : 0) << index;
        EXPECT_EQ(dict.Find(entry->key), entry);
        ++index;
    }
    EXPECT_FALSE(dict.Find("unit$5000.prefab") || dict.Find("") || KeyedDict().Find("unit$0.prefab"));

    // A copy has an index of its own, so replacing an entry in it leaves the original with round
    // 1.
    KeyedDict copy = dict;
    copy.Set(std::make_shared<Keyed>(Keyed{"unit$0.prefab", 2}));
    EXPECT_EQ(copy.Find("unit$0.prefab")->round, 2);
    EXPECT_EQ(dict.Find("unit$0.prefab")->round, 1);
}

// Keys that share a tag share where their search starts, and their texts tell them apart. Such a pair turns
// up among some 80,000 keys, so the test looks for one.
TEST(EntryDict, KeysThatShareATagKeepEntriesOfTheirOwn) {
    std::unordered_map<std::uint32_t, std::string> keyOfTag;
    std::pair<std::string, std::string> pair;
    for (int index = 0; pair.first.empty(); ++index) {
        ASSERT_LT(index, 2000000);
        std::string key = fmt::format("unit${}.prefab", index);
        // When the tag is taken, try_emplace leaves the earlier key in place, so found holds the
        // first key of the pair and key is the second.
        const auto [found, isNew] = keyOfTag.try_emplace(KeyedDict::Tag(key), key);
        if (!isNew)
            pair = {found->second, std::move(key)};
    }
    EntryStore<Keyed> store;
    KeyedDict dict;
    // The round is the size of the dict before the insertion: 0 for other, then 1 and 2 for the
    // pair. Were the two keys taken for one, the size would stay at 2.
    for (const std::string& key : {"other"s, pair.first, pair.second}) {
        const std::shared_ptr<Keyed> entry = store.Add();
        *entry = {key, static_cast<int>(dict.size())};
        dict.Set(entry);
    }
    ASSERT_EQ(dict.size(), 3) << pair.first << " " << pair.second;
    EXPECT_EQ(dict.Find(pair.first)->round, 1) << pair.first;
    EXPECT_EQ(dict.Find(pair.second)->round, 2) << pair.second;
}

TEST(EntryStore, MakesAFewBlocksThatAnyOfItsEntriesKeeps) {
    std::shared_ptr<Keyed> kept;
    std::vector<const Keyed*> places;
    {
        // The store ends with this scope, and the one entry still held must keep its memory alive.
        // Its text is 40 times the letter w, since 30000 % 26 is 22.
        EntryStore<Keyed> store;
        for (int index = 0; index < 50000; ++index) {
            const std::shared_ptr<Keyed> entry = store.Add();
            entry->key = std::string(40, static_cast<char>('a' + index % 26));
            places.push_back(entry.get());
            if (index == 30000)
                kept = entry;
        }
    }
    EXPECT_EQ(kept->key, std::string(40, 'a' + 30000 % 26));
    // An entry that does not lie directly behind the one before it starts a new block. The
    // addresses are compared only, as the store is gone by now.
    int blocks = 1;
    for (std::size_t at = 1; at < places.size(); ++at)
        blocks += places[at] != places[at - 1] + 1;
    EXPECT_LE(blocks, 20);
}

TEST_F(Manifests, TheJournalKeepsTheNewestWholeRecordOfEachPath) {
    const std::string a1 = R"({"path":"a$1","md5":"1"})"
                           "\n";
    const std::string b2 = R"({"path":"b","md5":"2"})"
                           "\n";
    const std::string a3 = R"({"path":"a$1","md5":"3"})"
                           "\n";
    // Each row has a journal, the MD5s expected from the newest back, and the number of logged
    // faults. A last record that is cut short, or whole but without its line break, is dropped
    // silently. A bad line further up is logged and ends the reading, so in the fourth row b2 is
    // kept and a1 before it is lost.
    const std::tuple<std::string, std::string, int> cases[] = {
        {a1 + b2 + "\n" + a3, "3,2", 0},
        {a1 + b2 + a3.substr(0, 12), "2,1", 0},
        {a1 + a3.substr(0, a3.size() - 1), "1", 0},
        {a1 + "===\n" + b2, "2", 1},
        {a1 +
             R"({"md5":"9"})"
             "\n" +
             b2,
         "2", 1},
        {"", "", 0},
    };
    for (const auto& [journal, md5s, logged] : cases) {
        mContext.Log.Clear();
        const PatchLogReader reader(mContext.Folder.Write("journal", journal));
        EXPECT_EQ(Join(Each(reader.list, &PatchLogAsset::md5), ","), md5s) << journal;
        EXPECT_EQ(mContext.Log.Count("PatchLogReader.Parse, "), logged) << journal;
    }
    // When the very first line is no record, nothing is taken, not even the valid line after it,
    // and the file is deleted. A journal that does not exist then reads as empty without an
    // exception.
    EXPECT_TRUE(PatchLogReader(mContext.Folder.Write("journal", "=== old\n" + a1)).list.empty());
    EXPECT_FALSE(FileExists(mContext.Folder / "journal"));
    EXPECT_TRUE(PatchLogReader(mContext.Folder / "journal").list.empty());
    EXPECT_FALSE(mContext.Log.Has("[Exception]"));
}

TEST_F(Manifests, AnAppendCutsOffWhatACrashOrAFailedWriteLeft) {
    const std::string path = PatchLogReader::GetPatchLogPath();
    EXPECT_EQ(path, mContext->TmpPath + "/update_patch/patchlog");
    PatchLogWriter(path).Append({"a$1", "1"});
    // Stands for a process killed in the middle of a record. The next writer has to remove this
    // piece, or b would be glued to it and both would be lost.
    Testing::AppendToFile(path, R"({"path":"cra)");

    PatchLogWriter writer(path);
    writer.Append({"b", "2"});
    // The hook writes part of a record by other means than the hooked functions and then throws,
    // as a disk that fills up would do. It must be removed before the next Append, which uses the
    // same writer and has to put c directly behind b.
    SetFileHook([&](FileOperation, const std::string&) {
        std::ofstream(path, std::ios::app) << R"({"pa)";
        throw FileError("disk full");
    });
    EXPECT_THROW(writer.Append({"lost", "0"}), FileError);
    SetFileHook({});
    writer.Append({"c", "3"});

    EXPECT_EQ(
        ReadTextFile(path),
        "{\"path\":\"a$1\",\"md5\":\"1\"}\n{\"path\":\"b\",\"md5\":\"2\"}\n{\"path\":\"c\",\"md5\":\"3\"}\n");
    EXPECT_EQ(PatchLogReader().GetAsset("a$1")->md5, "1");
}

TEST_F(Manifests, ScriptsMakeAndReadEntries) {
    // The arguments come in the order path, version, size, MD5. Scripts can read the fields, but
    // an assignment to Path must raise an error.
    EXPECT_TRUE(Testing::TestScripts().Passes(R"(
        local entry = Game.Logic.VersionAsset("path", "v2", "10", "MD5")
        equal({entry.Path, entry.PatchVersion, entry.Size, entry.Md5}, {"path", "v2", "10", "MD5"})
        equal(Game.Logic.VersionAsset().Path, "")
        fails("Path", function() entry.Path = "other" end)
    )"));
}

}  // namespace
