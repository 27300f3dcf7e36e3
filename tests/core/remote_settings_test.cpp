/*
 * Feeds JSON documents to the context and checks which settings come out. The first test walks a
 * table that pairs each document with a Lua check, and restarts the context for each row so that
 * no value carries over. InitLuactx has to follow every restart, because the checks read the new
 * context through the script global ctx. The second test looks at effects outside the context.
 */
#include <gmock/gmock.h>

#include "engine/runtime/preferences.h"
#include "net/http/request_tools.h"
#include "support/json.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

// Each document on a fresh context, checked as a script would see the result.
TEST(RemoteSettings, EachKindOfKeyIsReadByItsText) {
    // Values are compared as text. A switch is on only for exactly "true", so a JSON true and the
    // text "True" both leave it off, and a JSON false stored as text becomes 'False'. For counts,
    // " +4 " gives 4, while "abc" and 1.5 give 0. A thread count of 0 also keeps its download
    // switch off, even when ios_thread_count comes with "download_var_ios": "true".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"no_sdk": true, "check_asset_md5": "true", "use_range_request": "True", "download_all_lang": "true"})",
         "equal({ctx.NoSdk, ctx.CheckAssetMd5, ctx.UseRangeRequest, ctx.DownloadAllLang}, {false, true, "
         "false, true})"},
        {R"({"javaCount": "abc", "subJavaCount": " +4 ", "check_asset_md5_num": 1.5, "scan_dir_speed": 7})",
         "equal({ctx.JavaThreadCount, ctx.DownloadVarJava, ctx.SubJavaThreadCount, ctx.SubDownloadVarJava,"
         " ctx.CheckAssetMd5Num, ctx.ScanDirSpeed, ctx.IosThreadCount}, {0, false, 4, true, 0, 7, 5})"},
        {R"({"ios_thread_count": 0, "download_var_ios": "true", "use_range_request_size": -1})",
         "equal({ctx.DownloadVarIos, ctx.SubDownloadVarIos, ctx.UseRangeRequest}, {false, true, false})"},
        {R"({"res_version": 20, "platform": false, "hw_name": null})",
         "equal({ctx.RemoteResVersion, ctx.PlatformName, ctx.HotswapName}, {'20', 'False', ''})"},
        {R"({"spec_args": "msg_0_1"})",
         "equal({ctx.VerifyMsg, ctx.VerifyShowMsg, ctx.VerifyShowTips}, {'', false, true})"},
        {R"({"spec_args": "_abc"})", "equal({ctx.VerifyMsg, ctx.VerifyShowMsg}, {'abc', true})"},
        {R"({"download_game_path": "verify", "download_apk_path": "x"})", "assert(ctx:CheckIsReview())"},
        {R"({"review_param": "1"})", "assert(ctx:CheckIsReview())"},
        {R"({"cdn_path": "C", "cdn_bak_path": "B"})",
         "equal({ctx.PatchPath, ctx.PatchBakPath, ctx.IsGotPhpData, ctx.LoadFromPhp, ctx:CheckIsReview(),"
         " ctx.PhpJsonData.cdn_path}, {'C/android_patch', 'B/android_patch', true, true, false, 'C'})"},
        {R"({"ab_version_enabled": "true", "ab_version": "2"})",
         "equal({ctx.ABVersionEnabled, ctx.ABVersionValue, ctx.ABVersionSuffix}, {true, 2, '2'})"},
    };
    Testing::TestContext ctx;
    const Testing::TestScripts lua;
    for (const auto& [document, check] : cases) {
        ctx.Restart();
        ctx->InitLuactx();
        ctx->UpdatePhpJson(document);
        EXPECT_TRUE(lua.Passes(check)) << document;
    }
}

TEST(RemoteSettings, SomeKeysReachBeyondTheContext) {
    Testing::TestContext ctx;
    ctx->UpdatePhpJson(R"({"loading_name": "winter", "use_web_callback_event": "false"})");
    EXPECT_FALSE(RequestTools::UseEventMode);
    // A second Preferences object reads the file itself, which proves that the value was written
    // to disk. The document's loading_name is stored under the key loging_bg_name.
    const Engine::Preferences saved(ctx.Folder / "data/preferences.json");
    EXPECT_EQ(saved.GetString("loging_bg_name"), "winter");
}

}  // namespace
}  // namespace Game
