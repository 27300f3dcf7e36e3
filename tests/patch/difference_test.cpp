/*
 * Compares a local resource folder with a remote list of entries and checks which paths get queued
 * for download. A test writes manifests and files, sets the language and hashing limits on the
 * context, and calls Compare or Start, which build a fresh handler, load it and ask for the
 * difference. The answer comes through a callback while the context ticks. Language manifests and
 * the logging of long results are covered too.
 */
#include "core/config/cs_version.h"
#include "patch/diff/local_version_handler.h"
#include "patch/store/asset_store.h"
#include "patch/update/resource_folder.h"
#include "support/digest.h"
#include "support/files.h"
#include "tests/support/test_context.h"

namespace Game {
namespace {

using Entries = std::vector<VersionAsset>;
using Paths = std::vector<std::string>;
using testing::ElementsAre;

std::string Md5(std::string_view content) {
    return Support::Md5Hex(Support::AsBytes(content));
}

// The MD5 is computed from the given content, so entries with equal content count as the same
// bytes. The size is free text and need not fit the content.
VersionAsset Entry(std::string path, std::string version, std::string_view content, std::string size = "1") {
    return {std::move(path), std::move(version), std::move(size), Md5(content)};
}

Paths PathsOf(const AssetQueue& queue) {
    Paths paths;
    for (const auto& entry : queue)
        paths.push_back(entry->path);
    return paths;
}

class Difference : public testing::Test {
protected:
    static AssetQueue Share(const Entries& entries) {
        AssetQueue shared;
        for (const VersionAsset& entry : entries)
            shared.push_back(std::make_shared<VersionAsset>(entry));
        return shared;
    }

    void WriteManifest(const std::string& name, const Entries& entries) const {
        res.Write(name, Support::AsText(VersionReader::WriteEntries(Share(entries))));
    }

    // The handler takes the language and folder contents as they are now, so manifests and context
    // settings must be in place before this call.
    void Start(const Entries& remote) {
        VersionAssetDict dict;
        for (auto& entry : Share(remote))
            dict.Set(entry);
        handler = std::make_shared<LocalVersionHandler>(*context, res.Path(), context->CurLanguage(), dict);
        handler->Load();
        results.clear();
        handler->Difference(history, [this](const AssetQueue& queue) { results.push_back(PathsOf(queue)); });
    }

    Paths Compare(const Entries& remote) {
        Start(remote);
        EXPECT_TRUE(context.StepUntil([&] { return !results.empty(); }));
        // Two more ticks would bring out a second callback, which the count below rules out.
        context.Tick(2);
        EXPECT_EQ(results.size(), 1u);
        return results.at(0);
    }

    // LastLanguage differs from the new language, which is what makes the next comparison a change
    // of language.
    void SwitchToEnglish() {
        context->UpdateSupportLanguage("cn|en|fr");
        context->LastLanguage = "cn";
        context->AssignCurLanguage("en");
    }

    Testing::TempFolder res{Testing::TempFolder::Medium::Memory};
    Testing::TestContext context;
    LocalVersionHandler::History history;
    std::shared_ptr<LocalVersionHandler> handler;
    std::vector<Paths> results;
};

// An entry is queued when both its version and its MD5 differ from the local ones, or when it is
// new. "same version" and "same bytes" each differ in one only and stay out. "new.lua" and
// "new_temp.asset" are left out by name, and "en_voice" belongs to a language not in use, yet
// "en_textures$loading_1" is queued all the same.
TEST_F(Difference, EveryModeJudgesEveryEntryAlike) {
    context->UpdateSupportLanguage("cn|en");
    WriteManifest("_version.json", {Entry("same", "1", "a"), Entry("changed", "1", "a"),
                                    Entry("same version", "2", "a"), Entry("same bytes", "1", "a"),
                                    Entry("dropped", "1", "a"), Entry("dropped.lua", "1", "a")});
    const Entries remote = {
        Entry("bad size", "2", "b", "many"),
        Entry("same", "1", "a"),
        Entry("changed", "2", "b", "3000000000"),
        Entry("same version", "2", "b"),
        Entry("same bytes", "2", "a"),
        Entry("new.lua", "2", "b"),
        Entry("new_temp.asset", "2", "b"),
        Entry("en_voice", "2", "b"),
        Entry("en_textures$loading_1", "2", "b", "2000000000"),
    };
    for (const auto& [budget, threads] : {std::pair(0, 0), {50, 0}, {50, 1}, {50, 25}}) {
        SCOPED_TRACE(testing::Message() << budget << " a slice, threads: " << threads);
        context->PatchDiffAssetMd5Num = budget;
        context->PatchDiffAssetMd5ThreadCount = threads;
        EXPECT_THAT(Compare({}), testing::IsEmpty());
        EXPECT_THAT(Compare(remote), ElementsAre("bad size", "changed", "en_textures$loading_1"));
        // 3000000000 + 2000000000 does not fit 32 bits, and the unreadable size "many" adds
        // nothing.
        EXPECT_EQ(handler->GetDiffTotalSize(), 5000000000);
        EXPECT_THAT(PathsOf(handler->Redundant()), ElementsAre("dropped"));
    }
    // Four modes with two comparisons each give 8 messages, each reporting 0 MD5 computations:
    // without a language change the manifests alone decide.
    EXPECT_EQ(context.Log.Count("md5计算次数: 0"), 8);
}

// Version "0" marks files that ship in the package. They are normally not fetched, but with
// loadAllRes set "base" is queued although both manifests agree on it.
TEST_F(Difference, ABuildThatLoadsAllResourcesFetchesTheBaseFilesToo) {
    const Entries entries = {Entry("base", "0", "a"), Entry("patched", "1", "a")};
    WriteManifest("cn_version.json", entries);
    CSVersion::loadAllRes = true;
    const Support::ScopeExit restore([] { CSVersion::loadAllRes = false; });
    EXPECT_THAT(Compare(entries), ElementsAre("base"));
}

// The manifest is back at "old" while the journal and ledger name files the patch had replaced.
// "journaled" is queued from the patch log, "stored" because it holds "new", and "lost" because it
// is gone. "untouched" still holds "old", and "packaged" has version 0, so neither is queued.
TEST_F(Difference, AfterARollbackWhatAnUnfinishedPatchReplacedIsQueued) {
    const Entries entries = {Entry("journaled", "1", "old"), Entry("stored", "1", "old"),
                             Entry("untouched", "1", "old"), Entry("lost", "1", "old"),
                             Entry("packaged", "0", "old")};
    WriteManifest("cn_version.json", entries);
    res.Write("stored", "new");
    res.Write("untouched", "old");
    PatchLedger saved(res.Path());
    for (const char* path : {"stored", "untouched", "lost", "packaged"})
        saved.Add(path, Md5("new"));
    saved.Save();
    PatchLogWriter(res / "patchlog").Append({"journaled", Md5("new")});

    history = {std::make_shared<PatchLogReader>(res / "patchlog"), std::make_shared<PatchLedger>(res.Path())};
    EXPECT_THAT(Compare(entries), ElementsAre("journaled", "stored", "lost"));
}

// Twelve files at 5 a slice make slices of 5, 5 and 2: ten are hashed by the end of the first
// tick, and the result comes with the second. The en manifest says "old" for all, but the files on
// disk decide, so only 7 is queued. "fr_voice" is another language's file and is skipped.
TEST_F(Difference, AfterAChangeOfLanguageFilesAreHashedInSlices) {
    SwitchToEnglish();
    Entries local, remote;
    for (int i = 0; i < 12; ++i) {
        const std::string path = std::to_string(i);
        local.push_back(Entry(path, "1", "old"));
        remote.push_back(Entry(path, "2", "new"));
        res.Write(path, i == 7 ? "old" : "new");
    }
    remote.push_back(Entry("fr_voice", "2", "new"));
    WriteManifest("en_version.json", local);
    context->PatchDiffAssetMd5Num = 5;
    Start(remote);
    context.Tick();
    EXPECT_EQ(context.Log.Count("计算资源文件的MD5"), 10);
    EXPECT_THAT(results, testing::IsEmpty());
    context.Tick();
    EXPECT_THAT(results, ElementsAre(ElementsAre("7")));
}

// With no en manifest, the package's version 0 of "en_voice" is what counts, so the remote version
// 2 is queued. "shared" is not tied to a language and counts as already patched.
TEST_F(Difference, ALanguageWithoutAManifestStillHasThePackagesFiles) {
    SwitchToEnglish();
    context->PackageAssetVersionReader = std::make_shared<VersionReader>(
        VersionReader::WriteEntries(Share({Entry("shared", "0", "old"), Entry("en_voice", "0", "old")})),
        VersionReader::ReaderEnum::Dict);
    const Entries patched = {Entry("shared", "2", "new"), Entry("en_voice", "2", "new")};
    WriteManifest("_version.json", patched);
    EXPECT_THAT(Compare(patched), ElementsAre("en_voice"));
}

// Entries for the manifests themselves are ignored in the comparison. A newer "b" makes the
// language behind, and aligning then leaves its manifest alone; when only the manifest entry
// differs, aligning makes the two files equal.
TEST_F(Difference, ALanguageIsBehindOnlyWhenItsManifestListsOtherResources) {
    const Entries resources = {Entry("a", "1", "a"), Entry("b", "1", "b")};
    const auto with = [&](Entries entries, const VersionAsset& extra) {
        entries.push_back(extra);
        return entries;
    };
    WriteManifest("_version.json", with(resources, Entry("cn_version.json", "1", "itself")));
    const ResourceFolder folder(res.Path(), "cn");
    const std::string manifest = Support::ReadTextFile(res / "_version.json");

    WriteManifest("cn_version.json", with(resources, Entry("b", "2", "newer")));
    EXPECT_TRUE(folder.IsLanguageBehind());
    folder.AlignLanguageManifest();
    EXPECT_NE(Support::ReadTextFile(res / "cn_version.json"), manifest);
    // As the package has them: the same resources, but another word on the manifests.
    WriteManifest("cn_version.json", with(resources, Entry("cn_version.json", "1", "other")));
    EXPECT_FALSE(folder.IsLanguageBehind());
    folder.AlignLanguageManifest();
    EXPECT_EQ(Support::ReadTextFile(res / "cn_version.json"), manifest);
    EXPECT_FALSE(folder.IsLanguageBehind());
}

// "../outside" has no valid local path. The failure must neither end the comparison nor drop the
// entry, whether hashing runs inline or on a thread.
TEST_F(Difference, AnEntryThatCannotBeExaminedIsQueuedAndTheRestGoesOn) {
    SwitchToEnglish();
    for (const int threads : {0, 1}) {
        context->PatchDiffAssetMd5ThreadCount = threads;
        EXPECT_THAT(Compare({Entry("../outside", "1", "a"), Entry("after", "1", "a")}),
                    ElementsAre("../outside", "after"));
    }
}

// Twenty paths of about 1000 characters are split into 13 and 7 entries, and the numbering runs on
// across the parts.
TEST_F(Difference, ALongResultIsLoggedInParts) {
    Entries remote;
    for (int i = 0; i < 20; ++i)
        remote.push_back(Entry(std::string(1000, 'x') + std::to_string(i), "1", "a"));
    Compare(remote);
    EXPECT_TRUE(context.Log.Has("part: 1/2, [0 ~ 12]\n0, path: x"));
    EXPECT_TRUE(context.Log.Has("part: 2/2, [13 ~ 19]\n13, path: x"));
}

}  // namespace
}  // namespace Game
