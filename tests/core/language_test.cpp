#include <gmock/gmock.h>

#include "engine/runtime/preferences.h"
#include "patch/manifest/version_reader.h"
#include "tests/support/archive_settings.h"
#include "tests/support/test_context.h"

namespace Game {
namespace {

std::shared_ptr<VersionReader> Listing(std::initializer_list<const char*> paths) {
    std::vector<VersionAssetPtr> entries;
    for (const char* path : paths)
        entries.push_back(std::make_shared<VersionAsset>(path, "0", "1", std::string(32, 'A')));
    return std::make_shared<VersionReader>(VersionReader::WriteEntries(entries),
                                           VersionReader::ReaderEnum::Dict);
}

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
    for (const auto& [sdk, prefs, system, byDefault, chosen] : cases) {
        Testing::TestContext ctx({.SystemLanguage = system});
        const Testing::ArchiveSettings settings;
        ctx->UpdateSupportLanguage("en|fr|de");
        ctx->PackageAssetVersionReader = Listing({"data.single", "data_en.single", "data_fr.single"});
        EXPECT_EQ(ctx->LoadLanguageByLang(sdk, prefs, byDefault), chosen)
            << sdk << "," << prefs << "," << system;
        EXPECT_EQ(ctx->LastLanguage, chosen);
        EXPECT_FALSE(ctx->HasChangeLang());
    }
}

TEST(Language, ASwitchIsStoredAndCountsAsAChangeAtTheNextLaunch) {
    Testing::TestContext ctx;
    const Testing::ArchiveSettings settings;
    ctx->AssignCurLanguage("fr");
    ctx->SetCurLanguage("en");
    EXPECT_EQ(Engine::Preferences(ctx.Folder / "data/preferences.json").GetString("CurLanguage"), "en");

    ctx.Restart();
    ctx->PackageAssetVersionReader = Listing({});
    ctx->LocalAssetVersionReader = Listing({"data_en.single"});
    EXPECT_EQ(ctx->LoadLanguage(), "en");
    EXPECT_EQ(ctx->LastLanguage, "fr");
    EXPECT_TRUE(ctx->HasChangeLang());
    ctx->SetCurLanguage("cn");
    EXPECT_FALSE(ctx->HasChangeLang());
}

TEST(Language, TheTableKeepsTheFirstPlaceAndTheLastPrefix) {
    Testing::TestContext ctx;
    ctx->UpdateSupportLanguage("en|fr,fra_,x||de|en,eng_");
    EXPECT_EQ(*ctx->GetSupportLanguageDict(), (LanguageTable{{"en", "eng_"}, {"fr", "fra_"}, {"de", "de_"}}));
    EXPECT_EQ(ctx->CheckDefaultLang("it", true), "cn");
    EXPECT_EQ(ctx->CheckDefaultLang("de", true), "de");
}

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
    ctx->DownloadAllLang = true;
    EXPECT_TRUE(ctx->CheckMultiLangDownload("data_fr.single"));

    for (auto [name, isRoot] : {std::pair{"49", true}, {"2C", true}, {"50", false}, {"", false}})
        EXPECT_EQ(GameContext::CheckIsResDirectory(name), isRoot) << name;
}

}  // namespace
}  // namespace Game
