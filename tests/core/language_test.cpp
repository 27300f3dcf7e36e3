/*
 * Checks how the context settles on a language and what follows from that choice: the files it
 * needs and the asset paths it translates. The manifests are readers built in memory by Listing,
 * and the tests assign them to the context before the call they examine, because the answers
 * depend on what is listed there. Switches are followed across a restart through the stored
 * preferences. Translation also depends on state of the whole process, so one part of its test
 * runs in a child process.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "asset/asset_manager.h"
#include "asset/pool/asset_record.h"
#include "engine/runtime/preferences.h"
#include "patch/manifest/version_reader.h"
#include "tests/support/archive_settings.h"
#include "tests/support/test_context.h"

namespace Game {
namespace {

// Writes the entries and reads the result back, so the tests use a reader made in the same way as
// one for real manifest bytes. The fields other than the path are equal in all entries, so only
// the paths can make a difference. An empty list gives a reader that knows no file.
std::shared_ptr<VersionReader> Listing(std::initializer_list<const char*> paths) {
    std::vector<VersionAssetPtr> entries;
    for (const char* path : paths)
        entries.push_back(std::make_shared<VersionAsset>(path, "0", "1", std::string(32, 'A')));
    return std::make_shared<VersionReader>(VersionReader::WriteEntries(entries),
                                           VersionReader::ReaderEnum::Dict);
}

// The first source that is not empty is the only candidate, and a candidate that fails goes
// straight to the default. With "xx" from the SDK the result is "cn", although the stored "en"
// could be played. With no default either, the result is "cn".
TEST(Language, TheFirstSourceWinsAndFallsToTheDefaultWhenItCannotBePlayed) {
    const struct {
        const char *sdk, *prefs, *system, *byDefault, *chosen;
    } cases[] = {
        {"fr", "en", "English", "cn", "fr"}, {"", "en", "French", "cn", "en"},
        {"", "", "French", "en", "fr"},      {"xx", "en", "French", "cn", "cn"},  // not to the next source
        {"", "de", "French", "en", "en"},  // supported, but without script data
        {"", "", "Japanese", "it", "it"},  // the default itself is not checked
        {"", "", "Japanese", "", "cn"},
    };
    // Each row gets a context of its own, so no language recorded by the row before can influence
    // it.
    for (const auto& [sdk, prefs, system, byDefault, chosen] : cases) {
        Testing::TestContext ctx({.SystemLanguage = system});
        const Testing::ArchiveSettings settings;
        ctx->UpdateSupportLanguage("en|fr|de");
        // There is no data_de.single here, which is what makes "de" supported but not playable in
        // the fifth row.
        ctx->PackageAssetVersionReader = Listing({"data.single", "data_en.single", "data_fr.single"});
        EXPECT_EQ(ctx->LoadLanguageByLang(sdk, prefs, byDefault), chosen)
            << sdk << "," << prefs << "," << system;
        // The last language is set to the chosen one as well, so a first launch does not count as
        // a change.
        EXPECT_EQ(ctx->LastLanguage, chosen);
        EXPECT_FALSE(ctx->HasChangeLang());
    }
}

// The language before the switch has to survive the restart too: after "fr" and then "en", the
// next launch loads "en" and still knows "fr" as the last one. The difference between the two is
// the change.
TEST(Language, ASwitchIsStoredAndCountsAsAChangeAtTheNextLaunch) {
    Testing::TestContext ctx;
    const Testing::ArchiveSettings settings;
    ctx->AssignCurLanguage("fr");
    ctx->SetCurLanguage("en");
    // A second preferences object reads the file, so the value must be on disk already and not
    // just in the memory of the context.
    EXPECT_EQ(Engine::Preferences(ctx.Folder / "data/preferences.json").GetString("CurLanguage"), "en");

    ctx.Restart();
    ctx->PackageAssetVersionReader = Listing({});
    ctx->LocalAssetVersionReader = Listing({"data_en.single"});
    EXPECT_EQ(ctx->LoadLanguage(), "en");
    EXPECT_EQ(ctx->LastLanguage, "fr");
    EXPECT_TRUE(ctx->HasChangeLang());
    // A further switch in the same session ends the reported change.
    ctx->SetCurLanguage("cn");
    EXPECT_FALSE(ctx->HasChangeLang());
}

// Entries are split at "|" and their fields at ",". The second "en" replaces the prefix with
// "eng_" but leaves the entry in first place, the third field "x" is ignored, the empty entry is
// skipped, and "de" without a prefix gets "de_".
TEST(Language, TheTableKeepsTheFirstPlaceAndTheLastPrefix) {
    Testing::TestContext ctx;
    ctx->UpdateSupportLanguage("en|fr,fra_,x||de|en,eng_");
    EXPECT_EQ(*ctx->GetSupportLanguageDict(), (LanguageTable{{"en", "eng_"}, {"fr", "fra_"}, {"de", "de_"}}));
    // A language outside the table is replaced by "cn"; one inside it is returned as it is.
    EXPECT_EQ(ctx->CheckDefaultLang("it", true), "cn");
    EXPECT_EQ(ctx->CheckDefaultLang("de", true), "de");
}

// A file without a language prefix is shared and needed, with one exception in this list:
// data.single is not needed under "en", where data_en.single is.
TEST(Language, OnlyTheCurrentLanguagesFilesAndTheSharedOnesAreNeeded) {
    Testing::TestContext ctx;
    const Testing::ArchiveSettings settings;
    ctx->AssignCurLanguage("en");
    for (auto [path, isNeeded] : {std::pair{"en_ui$a", true},
                                  {"fr_ui$a", false},
                                  {"ui$a", true},
                                  {"data_en.single", true},
                                  {"data_fr.single", false},
                                  {"data.single", false}})
        EXPECT_EQ(ctx->CheckMultiLangDownload(path), isNeeded) << path;
    // This switch overrides the filter, so even the script data of another language is needed.
    ctx->DownloadAllLang = true;
    EXPECT_TRUE(ctx->CheckMultiLangDownload("data_fr.single"));

    // "2C" shows that letters may occur in a name, and "50" that two digits alone do not make a
    // resource directory.
    for (auto [name, isRoot] : {std::pair{"49", true}, {"2C", true}, {"50", false}, {"", false}})
        EXPECT_EQ(GameContext::CheckIsResDirectory(name), isRoot) << name;
}

// For "UI/a.png" under "en" the manifest is searched for "en_ui$a.png.single": prefix, lower case,
// "$" for the slash and ".single" at the end. If it is listed, the answer is "en_UI/a.png",
// otherwise the path comes back unchanged.
TEST(Language, AssetPathsTranslateOncePerLanguageToVariantsThatAreInstalled) {
    // Gives the answer for an asset that is asked for before the record file below has reported.
    const auto start = [](Testing::TestContext& ctx) {
        ctx->UpdateSupportLanguage("en|fr");
        ctx->AssignCurLanguage("en");
        ctx->LocalAssetVersionReader = Listing({"en_ui$early.png.single", "en_ui$a.png.single",
                                                "fr_ui$a.png.single", "own", "en_ui$gone.png.single"});
        return ctx->TransAssetPathByI18N("UI/early.png");
    };
    // Until a record file has reported, nothing is known of the variants. Only the first report of the
    // process counts, so a process of its own, which runs this test up to here, is asked.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child starts the test program afresh and runs only this test, so no record
    // file has been reported in it. A plain fork would inherit the state of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner scope destroys the context before the exit, and the exit code carries the answer
    // back to the parent.
    EXPECT_EXIT(
        {
            bool untranslated = false;
            {
                Testing::TestContext ctx;
                const Testing::ArchiveSettings settings;
                untranslated = start(ctx) == "UI/early.png";
            }
            std::_Exit(untranslated ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // The flag holds for the whole program, so the tests that follow need the old value.
    GTEST_FLAG_SET(death_test_style, style);

    Testing::TestContext ctx;
    const Testing::ArchiveSettings settings;
    // An earlier test of this process may already have reported a record file, so either answer is
    // possible here. It is kept to compare with later.
    const std::string early = start(ctx);

    const auto record = Engine::Create<AssetRecordScriptableObject>();
    // The last name in each list is the asset's own archive. For "listed" that is "own", which the
    // manifest has; for "elsewhere" it is "dependency", which the manifest lacks, so that path
    // stays untranslated.
    record->dependencyEntries = {{"en_UI/listed.prefab", {"dependency", "own"}},
                                 {"en_UI/elsewhere.prefab", {"own", "dependency"}}};
    AssetManager::OnAssetRecordLoaded(record.Get(), {});
    for (const auto& [path, translated] : {std::pair{"UI/a.png", "en_UI/a.png"},
                                           {"UI/missing.png", "UI/missing.png"},
                                           {"UI/gone.png", "en_UI/gone.png"},
                                           {"UI/listed.prefab", "en_UI/listed.prefab"},  // by its own archive
                                           {"UI/elsewhere.prefab", "UI/elsewhere.prefab"}})
        EXPECT_EQ(ctx->TransAssetPathByI18N(path), translated) << path;

    // Once known, an answer stays, whatever the manifest says later.
    ctx->LocalAssetVersionReader = Listing({"en_ui$early.png.single", "en_ui$missing.png.single"});
    EXPECT_EQ(ctx->TransAssetPathByI18N("UI/early.png"), early);
    // The manifest now lists the variant of "missing" and no longer that of "gone", yet both keep
    // their first answers.
    for (const auto& [path, translated] :
         {std::pair{"UI/missing.png", "UI/missing.png"}, {"UI/gone.png", "en_UI/gone.png"}})
        EXPECT_EQ(ctx->TransAssetPathByI18N(path), translated) << path;

    // Each language has answers of its own; one that is not supported has none.
    ctx->AssignCurLanguage("fr");
    // This first question under "fr" fixes the answer while no French variant is listed, so the
    // manifest assigned next cannot change it.
    EXPECT_EQ(ctx->TransAssetPathByI18N("UI/missing.png"), "UI/missing.png");
    ctx->LocalAssetVersionReader = Listing({"fr_ui$missing.png.single"});
    EXPECT_EQ(ctx->TransAssetPathByI18N("UI/missing.png"), "UI/missing.png");
    // The French variant of this file was listed at the start but is not now, when "fr" asks for
    // the first time. The answer known for "en" must not be used here.
    EXPECT_EQ(ctx->TransAssetPathByI18N("UI/a.png"), "UI/a.png");
    ctx->AssignCurLanguage("xx");
    EXPECT_EQ(ctx->TransAssetPathByI18N("UI/missing.png"), "UI/missing.png");
    // The answers for "en" outlive the switches, although the present manifest lists no English
    // file.
    ctx->AssignCurLanguage("en");
    EXPECT_EQ(ctx->TransAssetPathByI18N("UI/a.png"), "en_UI/a.png");
}

}  // namespace
}  // namespace Game
