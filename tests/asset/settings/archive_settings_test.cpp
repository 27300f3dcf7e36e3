/*
 * Checks how the archive settings are read from a JSON document, how scripts classify names and
 * locations, and which language code goes with the device. Package writes the document into the
 * test's package folder as a text resource and drops the model in memory; the next question to the
 * settings loads it. The model is shared and outlives a single question, so a test has to package
 * its document before it asks.
 */
#include "tests/support/archive_settings.h"

#include "asset/settings/language_code.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "engine/assets/archive.h"
#include "engine/assets/resources.h"
#include "tests/support/matchers.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

using namespace Game;
using Settings = RuntimeAssetBundleSettings;
using Helper = AssetBundleEnumHelper;
using enum AssetBundleAssetType;
using enum AssetBundleLocationType;

// The lookups depend on its gaps: remote is not in the case of Remote, half has no LocalName, and
// iOS has one key and no locations.
constexpr const char* kDocument = R"({"RegionType": 100, "DefaultLanguage": "en", "PlatformMap": {
    "Android": {"Platform": 3, "EncryptKey1": "p1", "EncryptKey2": "p2",
        "LocationMap": {
            "Local": {"EncryptKey1": "l1", "AssetMap": {"Map": {"AssetType": 0, "NameMode": 7, "EncryptMode": 3}}},
            "remote": {"AssetMap": {"Map": {"NameMode": 2}}}},
        "NameMap": {"lua": {"StreamingName": "s", "LocalName": "l"}, "half": {"StreamingName": "s"}}},
    "iOS": {"EncryptKey1": "ios"}}})";

// The document becomes the one text object of an archive, stored at the file Resources names for
// it. Forget comes last, so that the next question reads the new file and is not answered from the
// model of an earlier document.
void Package(const Testing::TestContext& context, std::string_view document) {
    const Engine::ArchiveObject text =
        Engine::TextObject("RuntimeAssetBundleSettings", Support::ToBytes(document));
    context.Folder.Write("package/" + Engine::Resources::FileOf(text.name),
                         Support::AsText(Engine::WriteArchive({&text, 1})));
    Testing::ArchiveSettings::Forget();
}

TEST(ArchiveSettings, LookupsGoByExactKeysAndFallBack) {
    const Testing::TestContext context;
    Package(context, kDocument);
    EXPECT_EQ(Settings::GetRegionType(), SdkRegionType::Sea);
    EXPECT_EQ(Settings::GetSupportLanguage(), std::nullopt);
    // The entry is given as written: type 0 prints as Asset though Map was asked for, and the root
    // mode it lacks is Undefine.
    EXPECT_EQ(Settings::GetAssetData(Map, Local)->ToString(),
              "AssetType:Asset/EncryptMode:AES/NameMode:Confuse/RootMode:Undefine");
    // The key remote does not match Remote, so its NameMode 2 is passed over and the default for
    // Map is given.
    EXPECT_EQ(Settings::GetAssetData(Map, Remote)->ToString(),
              "AssetType:Map/EncryptMode:None/NameMode:None/RootMode:None");
    // Undefine asks for the mode in the settings; a definite mode, like XOR below, is kept.
    EXPECT_EQ(Helper::GetAssetNameModeReal(Map, Local, AssetBundleNameMode::Undefine),
              AssetBundleNameMode::Confuse);
    EXPECT_EQ(Helper::GetAssetNameModeReal(Map, Local, AssetBundleNameMode::XOR), AssetBundleNameMode::XOR);

    // Each key falls back on its own from the location to the platform: Local has l1 but no second
    // key, so p2 comes from Android. A platform that is not in the document gives neither key.
    EXPECT_EQ(Settings::GetEncryptKey(Local), (EncryptKeys{"l1", "p2"}));
    EXPECT_EQ(Settings::GetEncryptKey(Streaming), (EncryptKeys{"p1", "p2"}));
    EXPECT_EQ(Settings::GetEncryptKey(Local, AssetBundleBuildPlatform::iOS),
              (EncryptKeys{"ios", std::nullopt}));
    EXPECT_EQ(Settings::GetEncryptKey(Local, AssetBundleBuildPlatform::Mac), EncryptKeys());

    EXPECT_EQ(Settings::TryGetAllAssetName("lua"), (std::pair<std::string, std::string>("s", "l")));
    // Both names are needed: without a LocalName the whole answer is empty and one error is
    // logged.
    EXPECT_EQ(Settings::TryGetAllAssetName("half"), std::nullopt);
    EXPECT_EQ(context.Log.Count("[Error]"), 1);
    EXPECT_TRUE(context.Log.Has("The assetName is null, assetKey: half, locationType: Local"));

    const auto noType = static_cast<AssetBundleAssetType>(7);
    // None returns null in silence and Throw raises instead of logging, so the error count below
    // stays at 1.
    EXPECT_EQ(Settings::TryGetAssetData(noType, Local, AssetErrorShowMode::None), nullptr);
    EXPECT_THAT([&] { Settings::TryGetAssetData(noType, Local, AssetErrorShowMode::Throw); },
                Testing::FailsWith("The assetData is null, assetType: 7, locationType: Local"));
    EXPECT_EQ(context.Log.Count("[Error]"), 1);
    Testing::ArchiveSettings::Forget();
}

TEST(ArchiveSettings, AnUnusableDocumentGivesTheDefaults) {
    // Each pair is a document and the number of exceptions logged. The last one is at fault in a
    // single platform field, 300, yet its valid region is dropped as well: a document is taken
    // whole or not at all.
    for (const auto& [document, logged] :
         {std::pair{"", 0},
          {"null", 0},
          {"{", 1},
          {"[]", 1},
          {R"({"RegionType": "Sea"})", 1},
          {R"({"RegionType": 100, "PlatformMap": {"Android": {"Platform": 300}}})", 1}}) {
        const Testing::TestContext context;
        Package(context, document);
        EXPECT_EQ(Settings::GetAssetData(Asset, Local)->EncryptMode, AssetBundleEncryptMode::Offset)
            << document;
        EXPECT_EQ(Settings::GetRegionType(), SdkRegionType::China) << document;
        EXPECT_EQ(Settings::GetAssetName("lua", Streaming), "");
        EXPECT_EQ(Settings::GetEncryptKey(Local), EncryptKeys());
        EXPECT_EQ(context.Log.Count("[Exception]"), logged) << document;
    }
}

TEST(ArchiveSettings, ThreadsThatAskAtOnceAllSeeTheOneFinishedModel) {
    const Testing::TestContext context;
    Package(context, kDocument);
    {
        // The threads join when the block ends, so all have had their answer before the log is
        // read. One GetInstance line then means one load for the eight of them.
        std::vector<std::jthread> threads;
        for (int count = 0; count < 8; ++count)
            threads.emplace_back([] { EXPECT_EQ(Settings::GetEncryptKey(Local).key1, "l1"); });
    }
    EXPECT_EQ(context.Log.Count("RuntimeAssetBundleSettings.GetInstance"), 1);
    Testing::ArchiveSettings::Forget();
}

TEST(ArchiveSettings, ScriptsClassifyNamesRootsAndThePlatform) {
    const Testing::TestContext context({.TargetPlatform = Engine::Platform::Ios});
    const Testing::TestScripts lua;
    lua.State->SetGlobal("data", context.Runtime.Options.DataFolder);
    // Version names are matched whole: _version.json is a Version, last_version.json a Config. The
    // scheme goes before the folder, so an https address with the data folder's path inside is
    // still remote. Enums reach scripts as numbers.
    EXPECT_TRUE(lua.Passes(R"(
        local A, H = Game.Asset, Game.Asset.AssetBundleEnumHelper
        for name, kind in pairs{
            ["_resources_act.asset"] = "Record", ["map_data_1001.json"] = "Map", ["_version.json"] = "Version",
            ["subpackage.json"] = "Version", ["last_version.json"] = "Config", ["a.xml"] = "Config",
            ["ui$a.json.single"] = "Asset", ["1001.map"] = "Asset", [""] = "Asset",
        } do
            equal(H.GetAbAssetType(name), A.AssetBundleAssetType[kind])
        end
        assert(H.IsRemote(H.GetAbLocationType("https://cdn" .. data)))
        assert(H.IsLocal(H.GetAbLocationType("file://" .. data .. "/res")))
        assert(H.IsStreaming(H.GetAbLocationType("/package/streaming")))
        equal({H.GetActivePlatform(), A.AssetBundleBuildPlatform.iOS}, {2, 2})
        equal({A.AssetBundleNameMode.ConfuseSimple, A.AssetBundleEncryptMode.AES, A.AssetBundleRootMode.Empty,
               A.AssetBundleLocationType.Remote, A.AssetErrorShowMode.Throw}, {8, 3, 4, 2, 2})
    )"));
}

TEST(LanguageCode, KnowsItsCodesAndTheDevicesLanguage) {
    EXPECT_EQ(Support::Join(LanguageCode::GetAllLanguageWithoutCn(), " "),
              "en fr de es pt tr ru ar id it th pl ko cs vn ja ph zh cn2 ko2");
    EXPECT_TRUE(LanguageCode::CheckValid("cn"));
    EXPECT_FALSE(LanguageCode::CheckValid("EN") || LanguageCode::CheckValid(""));
    // Danish has no code here. Asked with false, the function gives the code passed through
    // GetRealLanguage.
    for (const auto& [language, code] : {std::pair{"ChineseSimplified", "cn"},
                                         {"ChineseTraditional", "zh"},
                                         {"Vietnamese", "vn"},
                                         {"Danish", ""}}) {
        const Testing::TestContext context({.SystemLanguage = language});
        EXPECT_EQ(LanguageCode::GetSystemLanguage(true).value_or(""), code);
        EXPECT_EQ(LanguageCode::GetSystemLanguage(false), LanguageCode::GetRealLanguage(code));
    }
}

}  // namespace
