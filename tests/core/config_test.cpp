/*
 * Tests how settings are read from XML and JSON and how the context turns them into paths and
 * addresses. CSVersion and InfoConfig fill values from XML, BaseSetting parses a JSON document,
 * and the context merges the local and the remote one before it derives its paths. The tests
 * concentrate on what happens to missing, mistyped and repeated values, and check log lines where
 * a problem is reported without an exception. Some of this state is static and outlives a test.
 */
#include <gmock/gmock.h>

#include "core/config/base_setting.h"
#include "core/config/cs_version.h"
#include "core/config/info_config.h"
#include "support/error.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using testing::ElementsAre;

std::string Config(const std::string& children) {
    return "<?xml version=\"1.0\"?><config>" + children + "</config>";
}

BaseSetting Setting(const std::string& content) {
    return {content, AssetBundleLocationType::Local};
}

TEST(CSVersion, TakesWhatItCanReadAndKeepsTheRest) {
    Testing::TestContext ctx;
    // Both spellings of the path set the same field and the later one wins, its text joined across
    // the nested tag and the CDATA section. An empty gameName is taken as it is, while an empty
    // defaultLanguage ends up as "cn".
    CSVersion::InitCSVersionImpl(Config(R"(
        <cdn_path>first</cdn_path><cdnPath>sec<b>on</b><![CDATA[d]]></cdnPath><!-- note --><other>1</other>
        <gameName/><defaultLanguage/><loadAllRes> TRUE </loadAllRes><noSdk>0</noSdk>
        <loadingIndex>2147483648</loadingIndex><loadingModelCount> +3 </loadingModelCount>)"));
    EXPECT_EQ(CSVersion::cdnPath, "second");
    EXPECT_EQ(CSVersion::gameName, "");
    EXPECT_EQ(CSVersion::defaultLanguage, "cn");
    EXPECT_TRUE(CSVersion::loadAllRes);
    EXPECT_TRUE(CSVersion::noSdk);
    EXPECT_EQ(CSVersion::loadingIndex, 1001);
    EXPECT_EQ(CSVersion::loadingModelCount, 3);
    // One entry for "0", which is no boolean, and one for 2147483648, one more than an int holds.
    // Both fields keep their values.
    EXPECT_EQ(ctx.Log.Count("[Exception]"), 2);

    // A different root element is passed over without an error; the unclosed document below
    // throws. Neither changes the path.
    CSVersion::InitCSVersionImpl("<other><cdnPath>no</cdnPath></other>");
    EXPECT_THROW(CSVersion::InitCSVersionImpl("<config><cdnPath>no</cdnPath>"), Support::FormatError);
    EXPECT_EQ(CSVersion::cdnPath, "second");

    // Names match by exact case, so "sea" and the empty text fall back to the given default, 0
    // here. Digits are taken as the value itself.
    for (auto [text, region] : {std::pair{"Sea", 100}, {"100", 100}, {"sea", 0}, {"", 0}, {"7", 7}})
        EXPECT_EQ(static_cast<int>(CSVersion::ToEnum(text, SdkRegionType::China)), region) << text;
}

TEST(InfoConfig, ReplacesOnlyPlaceholderChannelIds) {
    Testing::TestContext ctx;
    InfoConfig::InitConfigImpl(Config("<gameid/><partner>22</partner>"));
    ctx->InitChannleInfo();
    EXPECT_EQ(ctx->PlatformChannleId + "/" + ctx->ChannelGroupId, "888/22");

    InfoConfig::InitConfigImpl(Config("<gameid>11</gameid><partner>33</partner>"));
    ctx->InitChannleInfo();
    // The group id is 22 since the first pass and no longer a placeholder, so 33 does not replace
    // it. The platform id stays 888 even with a gameid present.
    EXPECT_EQ(ctx->PlatformChannleId + "/" + ctx->ChannelGroupId, "888/22");
}

TEST(BaseSetting, TakesOnlyJsonStrings) {
    Testing::TestContext ctx;
    // The boolean true and the number 12 are no strings, so IsDebug stays False and ResVersion
    // empty, while the string "true" counts. The 1 inside the list is left out.
    const BaseSetting setting = Setting(R"({"debug": true, "check_game": "true", "res_version": 12,
        "download_game_path": "d", "check_game_path": "c", "check_game_path_list": ["a", 1, "b"]})");
    EXPECT_EQ(setting.GetJsonText(),
              "{\r\n    IsDebug: False,\r\n    ResVersion: ,\r\n    CdnPath: ,\r\n    DevIruCdnPath: ,\r\n"
              "    ServerListPath: ,\r\n    CheckGame: True,\r\n    GameVersion: ,\r\n"
              "    DownloadGamePath: d,\r\n    CheckGamePath: c,\r\n    CheckGamePathList: [a,b]\r\n}");

    // Empty content is no error but a setting without data, unlike the broken documents below.
    EXPECT_FALSE(Setting("").HasData());
    for (const char* broken : {"[]", "3", "{", R"({"check_game_path_list": null})"})
        EXPECT_THROW(Setting(broken), Support::FormatError) << broken;
    EXPECT_EQ(BaseSetting::GetResVersion(R"({"res_version": "v1"})"), "v1");
    EXPECT_EQ(BaseSetting::GetGameVersion(R"({"res_version": "v1"})"), std::nullopt);
}

TEST(BaseSetting, AVersionComesFromARecordAsFromItsDocumentAndNoneIsAnErrorLine) {
    Testing::TestContext ctx;
    const BaseSetting::Data record{.res_version = "v1", .game_version = "1.0"};
    EXPECT_EQ(BaseSetting::GetResVersion(record), "v1");
    EXPECT_EQ(BaseSetting::GetGameVersion(record), "1.0");
    // Has to come before the failing lookups, which log this text themselves.
    EXPECT_FALSE(ctx.Log.Has("信息出错"));
    EXPECT_EQ(BaseSetting::GetResVersion(BaseSetting::Data{.game_version = "1.0"}), std::nullopt);
    EXPECT_EQ(BaseSetting::GetGameVersion(std::nullopt), std::nullopt);
    EXPECT_TRUE(ctx.Log.Has("[Error] CheckLocalGameVersionProcessor 读取 ResVersion 信息出错"));
    EXPECT_TRUE(ctx.Log.Has("[Error] CheckLocalGameVersionProcessor 读取 gameVersion 信息出错"));
}

TEST(BaseSetting, ReadsTheDocumentAsWrittenSkippingCommentsAndTakingALaterTextOfAKeyNamedTwice) {
    Testing::TestContext ctx;
    // A repeated key takes its last string, so the number 2 does not displace "1.0". A repeated
    // list replaces the earlier one instead of adding to it, and entries that are no strings are
    // skipped, nested ones included.
    const BaseSetting setting = Setting(R"(// published with v3
        {
            "res_version": "v3", /* the resources */
            "cdn_path": "first",
            "cdn_path": "second",
            "game_version": "1.0",
            "game_version": 2,
            "check_game_path_list": ["old"],
            "check_game_path_list": [/* mirrors */ "a", ["nested"], {"b": "c"}, "b"],
            "extra": {"nested": [1, {"deep": "x"}]}
        })");
    ASSERT_TRUE(setting.HasData());
    EXPECT_EQ(setting.ResVersion(), "v3");
    EXPECT_EQ(setting.CdnPath(), "second");
    EXPECT_EQ(setting.GameVersion(), "1.0");
    EXPECT_THAT(setting.CheckGamePathList(), ElementsAre("a", "b"));

    // An empty message marks a document that must be accepted, here one with a comment after its
    // end. In the unquoted case byte 17, counted from one, is the v.
    const std::pair<const char*, const char*> refused[] = {
        {R"({"res_version": "v1")", "Unexpected end when reading Object."},
        {R"({"res_version": "v)", "Unexpected end when reading Object."},
        {R"({"res_version": )", "Unexpected end when reading Object."},
        {R"({"res_version": "v1"} // done)", ""},
        {R"({"res_version": v1})", "invalid JSON at byte 17"},
        {R"([{"res_version": "v1"}])", "Unexpected token when converting Object: array"},
        {R"({"check_game_path_list": {"a": "b"}})", "\"check_game_path_list\" has a value of the wrong kind"},
    };
    for (const auto& [document, message] : refused) {
        try {
            Setting(document);
            // Reached when the document was accepted, so it fails for those that should have been
            // refused.
            EXPECT_STREQ(message, "") << document;
        } catch (const Support::FormatError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(message)) << document;
            // Any text starts with the empty one, so the check above would let through an error
            // for the document that must be accepted.
            EXPECT_STRNE(message, "") << document;
        }
    }
}

TEST(BaseSetting, DoesNotOverrideTheRootsOfTheRemoteDocument) {
    Testing::TestContext ctx;
    ctx->UpdatePhpJson(R"({"cdn_path": "remote"})");
    // The local setting comes second: it fills in the version, which the remote document lacks,
    // but leaves the remote path alone.
    ctx->ConvertLocalBaseSetting(Setting(R"({"cdn_path": "local", "res_version": "v2"})"));
    EXPECT_EQ(ctx->CdnPath, "remote");
    EXPECT_EQ(ctx->ResVersion, "v2");
}

TEST(BaseSetting, TheRegistryLogsOnlyAReplacement) {
    Testing::TestContext ctx;
    const auto copy = [](const std::string& content) {
        return std::make_shared<const BaseSetting>(Setting(content));
    };
    // The registry lives as long as the process, so each run takes a key that no run before it has used.
    static int sRuns = 0;
    const std::string key = "replaced " + std::to_string(++sRuns);
    // An empty key and a null setting are both ignored, as the lookups below show.
    BaseSetting::SetSettingByVersion("", copy("{}"));
    BaseSetting::SetSettingByVersion(key, nullptr);
    EXPECT_FALSE(BaseSetting::GetSettingByVersion(key));
    EXPECT_FALSE(BaseSetting::GetSettingByVersion(""));

    BaseSetting::SetSettingByVersion(key, copy("{}"));
    EXPECT_FALSE(ctx.Log.Has("update basesetting"));
    BaseSetting::SetSettingByVersion(key, copy(R"({"res_version": "v2"})"));
    BaseSetting::SetSettingByVersion(key, copy(R"({"res_version": "v3"})"));
    EXPECT_EQ(ctx.Log.Count("update basesetting"), 2);
    EXPECT_TRUE(ctx.Log.Has("[Info] update basesetting, key: " + key + ", lastResVer: , newResVer: v2"));
    EXPECT_TRUE(ctx.Log.Has("[Info] update basesetting, key: " + key + ", lastResVer: v2, newResVer: v3"));
    EXPECT_EQ(BaseSetting::GetSettingByVersion(key)->ResVersion(), "v3");
}

TEST(ContentPaths, FollowThePlatformAndTheZone) {
    using enum Engine::Platform;
    // R is the normal root and B its backup, T the zone's root and Z its backup. With the flag
    // set, Android and iOS take their main and patch paths from T, and an empty zone backup falls
    // back to B. The subpackage path stays under R, and Pc ignores the flag and has no backup.
    const struct {
        Engine::Platform platform;
        const char *flag, *zoneBackup;
        std::vector<std::string> expected;
    } cases[] = {
        {Android, "", "Z", {"R/android", "R/android_patch", "B/android_patch", "R/android_subpatch"}},
        {Android, "1", "", {"T/android", "T/android_patch", "B/android_patch", "R/android_subpatch"}},
        {Ios, "1", "Z", {"T/ios", "T/ios_patch", "Z/ios_patch", "R/ios_subpatch"}},
        {Pc, "1", "Z", {"R/pc", "R/pc_patch", "", "R/pc_subpatch"}},
    };
    for (const auto& [platform, flag, zoneBackup, expected] : cases) {
        Testing::TestContext ctx({.TargetPlatform = platform});
        // The cast assigns just the base part, so the rest of the context keeps its state. The
        // paths and the flag must be set before SetMixPaths, which computes its results from them.
        static_cast<RemotePaths&>(*ctx) = {
            .CdnPath = "R", .CdnBakPath = "B", .DevIruCdnPath = "T", .DevIruCdnBakPath = zoneBackup};
        ctx->DevIruFlag = flag;
        ctx->SetMixPaths();
        EXPECT_EQ((std::vector{ctx->RemotePath, ctx->PatchPath, ctx->PatchBakPath, ctx->SubpackPath}),
                  expected);
    }
}

TEST(RemoteSettings, TheAddressNamesTheBuildAndRotates) {
    Testing::TestContext ctx;
    ctx->CheckGamePath = "P";
    EXPECT_THAT(
        ctx->GetRemotePhpUrl(""),
        testing::MatchesRegex("P\\?gameName=qelt&platformChannleId=888&channleGroupId=666&csversion=1.2.243"
                              "&bundleid=[a-z.]+&isDeviru=False&isSubpackage=False&random=[0-9]{1,3}"));
    // With no list the main address follows itself. With A and B the round is P, A, B and back to
    // P.
    EXPECT_EQ(ctx->GetNextCheckGamePath("P"), "P");
    ctx->CheckGamePathList = {"A", "B"};
    for (auto [last, next] : {std::pair{"P", "A"}, {"A", "B"}, {"B", "P"}})
        EXPECT_EQ(ctx->GetNextCheckGamePath(last), next);
}

// The list that scripts change is the one that the next address comes from.
TEST(RemoteSettings, ScriptsWriteTheAddressListThatRotates) {
    Testing::TestContext ctx;
    ctx->CheckGamePath = "P";
    ctx->CheckGamePathList = {"A", "B"};
    const Testing::TestScripts lua;
    lua.State->SetGlobal("context", ctx->shared_from_this());
    // The script works on the list itself, counting from 1. Clearing entry 2 shortens it to A;
    // writing entries 2 and 3 then appends C and D, each just past the end.
    EXPECT_TRUE(lua.Passes(R"(
        local list = context.CheckGamePathList
        equal({#list, list[1], list[3]}, {2, "A", nil})
        list[2] = nil
        list[2] = "C"
        list[3] = "D"
    )"));
    for (auto [last, next] : {std::pair{"P", "A"}, {"A", "C"}, {"C", "D"}, {"D", "P"}})
        EXPECT_EQ(ctx->GetNextCheckGamePath(last), next);
}

TEST(RemoteSettings, ADocumentThatIsNoObjectCountsAsFetchedButSetsNothing) {
    Testing::TestContext ctx;
    EXPECT_TRUE(ctx->UpdatePhpJson("[1, 2]"));
    EXPECT_TRUE(ctx.Log.Has("ConvertPhpBaseSetting出错了, error: "));
    EXPECT_FALSE(ctx->UpdatePhpJson("<html>"));
    // Text that cannot be parsed leaves the earlier data in place, whereas the valid document null
    // clears it.
    EXPECT_TRUE(ctx->PhpJsonData);
    EXPECT_FALSE(ctx->UpdatePhpJson("null"));
    EXPECT_FALSE(ctx->PhpJsonData);

    // Fields are read in the order of the code, not of the document: cdn_path is taken, the object
    // in res_version then ends the conversion, and platform is not reached although it is written
    // first.
    ctx->UpdatePhpJson(R"({"platform": "late", "res_version": {}, "cdn_path": "early"})");
    EXPECT_THAT((std::vector{ctx->CdnPath, ctx->PlatformName}), ElementsAre("early", ""));
    EXPECT_FALSE(ctx->IsGotPhpData);
}

}  // namespace
}  // namespace Game
