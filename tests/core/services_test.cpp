// The context's services and Utils, called as scripts call them.

#include <gmock/gmock.h>

#include "asset/naming/asset_paths.h"
#include "core/utils/utils_loading.h"
#include "core/utils/utils_scene.h"
#include "engine/assets/picture.h"
#include "engine/render/camera.h"
#include "host/stand_in_host.h"
#include "patch/manifest/version_reader.h"
#include "patch/store/asset_store.h"
#include "support/digest.h"
#include "support/files.h"
#include "tests/support/archive_settings.h"
#include "tests/support/http_server.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using testing::ElementsAre;

class Services : public testing::Test {
protected:
    // The local-file set outlives a context, and a download's test waits for it to fill.
    Services() {
        AssetPaths::LocalAssetDict.Clear();
        ctx->InitLuactx();
    }

    Testing::TestContext ctx;
    Host::StandInHost standIn{{.settings = {{"keyboardHeight", 300}, {"namedCalls", {{"ask", "answer"}}}}}};
    Testing::RecordingHost host{&standIn};
    Testing::TestScripts lua;
};

TEST(PatchSteps, ReachTheLaunchManagerOnceTheVmIsKnownAndNeverRaise) {
    Testing::TestContext ctx;
    const Testing::TestScripts lua;
    // The hook raises for step 11 and notes every other step, so one failing call can be told from
    // its neighbours.
    ASSERT_TRUE(lua.Passes(R"(
        steps = {}
        LuaLaunchManager = {Instance = {}}
        function LuaLaunchManager.Instance:SetPatchStep(step)
            assert(self == LuaLaunchManager.Instance)
            if step == 11 then error("broken") end
            steps[#steps + 1] = step
        end
    )"));
    // Has no effect on the scripts: the list checked below holds nothing for it.
    ctx->SetPatchStep(PatchStepType::VersionCheck);  // before the VM is known
    ctx->InitLuactx();
    for (const auto step :
         {PatchStepType::DownloadBegin, PatchStepType::Downloading, PatchStepType::DownloadEnd})
        ctx->SetPatchStep(step);
    // Three steps were sent after InitLuactx. The one with the value 11 raised an error that was
    // logged once, and the step after it still arrived.
    EXPECT_TRUE(lua.Passes("equal(steps, {10, 20})"));
    EXPECT_EQ(ctx.Log.Count("[Exception] Message: "), 1);
    EXPECT_EQ(ctx.Log.Count("broken"), 1);

    // Without the method or the instance, nothing is called and nothing fails.
    for (const char* missing : {"LuaLaunchManager.Instance.SetPatchStep = nil",
                                "LuaLaunchManager.Instance = nil", "LuaLaunchManager = nil"}) {
        // The hook is taken apart from the inside out. With the manager removed first, the other
        // two assignments would themselves fail on a nil value.
        ASSERT_TRUE(lua.Passes(missing));
        ctx->SetPatchStep(PatchStepType::DiffAsset);
    }
    EXPECT_TRUE(lua.Passes("equal(steps, {10, 20})"));
    // Still the one from step 11; a missing hook is not an exception.
    EXPECT_EQ(ctx.Log.Count("[Exception]"), 1);
    // But the log says which hook the scripts lack.
    EXPECT_EQ(ctx.Log.Count("[Debug] The scripts have no LuaLaunchManager.Instance:SetPatchStep"), 3);
}

TEST_F(Services, HashesAndJson) {
    // Digests are upper-case hex. NormalJson gives a table for an object, with arrays as Lua
    // lists, and nil for a bare number, blank text or a cut-off object.
    EXPECT_TRUE(lua.Passes(R"(
        equal(ClientVersion, 30)
        equal(ctx:GetMd5String(""), "D41D8CD98F00B204E9800998ECF8427E")
        equal(ctx:GetSHA1String("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D")
        equal(Game.Logic.NormalJson('{"a": [1, "b"]}').table, {a = {1, "b"}})
        for _, text in ipairs{"42", "   ", "{"} do equal(Game.Logic.NormalJson(text).table, nil) end
        equal(Game.Logic.Utils.GetNotchJson(), '{"isNotch":false,"notchHeight":0,"homebarHeight":0,"safeArea":""}')
        equal(Game.Logic.Utils.GetIPByHost("127.0.0.1"), "127.0.0.1")
        fails("cannot hold", GameUtility.AllocMemoryFromHeap, -1)
    )"));
    // Of the three texts that give no table, just one is logged as an error.
    EXPECT_EQ(ctx.Log.Count("NormalJson error"), 1);
}

TEST_F(Services, SharedHashersAndBuilderAreSharedUntilANewOneIsAskedFor) {
    const auto md5 = ctx->GetShareMd5(false);
    const auto sha1 = ctx->GetShareSHA1(false);
    EXPECT_EQ(ctx->GetShareMd5(false), md5);
    EXPECT_EQ(ctx->GetShareSHA1(false), sha1);
    // Passing true returns a separate hasher and does not touch the shared one. The builder
    // further down differs: there, true also renews the shared instance.
    EXPECT_NE(ctx->GetShareMd5(true), md5);
    EXPECT_EQ(ctx->GetShareMd5(false), md5) << "a separate hasher leaves the shared one";
    EXPECT_EQ(Support::ToHex(md5->Of(Support::AsBytes(""))), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Support::ToHex(ctx->GetShareSHA1(true)->Of(Support::AsBytes("abc"))),
              "A9993E364706816ABA3E25717850C26C9CD0D89D");

    // All three builders are kept in variables while they are compared. If one were freed, its
    // address could be reused and two different builders would look the same.
    const auto builder = ctx->GetShareStringBuilder(false);
    EXPECT_EQ(ctx->GetShareStringBuilder(false), builder);
    const auto fresh = ctx->GetShareStringBuilder(true);
    const auto renewed = ctx->GetShareStringBuilder(false);
    EXPECT_NE(renewed, builder);
    EXPECT_NE(renewed, fresh) << "the new builder is not the renewed shared one";

    // The same rules seen from Lua: the shared object must compare equal each time it is handed
    // over, and a separate one must not.
    EXPECT_TRUE(lua.Passes(R"(
        local shared = ctx:GetShareMd5(false)
        assert(shared == ctx:GetShareMd5(false) and shared ~= ctx:GetShareMd5(true))
        equal(type(ctx:GetShareSHA1(false)), "userdata")
        local builder = ctx:GetShareStringBuilder(false)
        assert(builder == ctx:GetShareStringBuilder(false) and builder ~= ctx:GetShareStringBuilder(true))
    )"));
}

// It was missing from what scripts can read.
TEST_F(Services, ScriptsReadTheirOwnVmFromTheContext) {
    EXPECT_EQ(lua.Eval<std::shared_ptr<Binding::State>>("ctx.LuaState"), lua.State);
    // The assignment must raise an error that mentions "read-only", so a script cannot detach the
    // context from its VM.
    EXPECT_TRUE(lua.Passes(R"(fails("read-only", function() ctx.LuaState = nil end))"));
}

TEST_F(Services, OlderNamesShareTheirValueAndEverySetterStores) {
    // Each old name is written with its own name as the value and read back through the new one:
    // after ctx.GID = "GID", PlatformChannleId must be "GID". Distinct values would expose two
    // names wired to the wrong field. TmpPath is paired with itself, which tests just its setter.
    // LocalResPath must refuse to be written.
    EXPECT_TRUE(lua.Passes(R"(
        for old, new in pairs{CheckApkPath = "CheckGamePath", DownloadApkPath = "DownloadGamePath",
                              ApkTmpPath = "GameTmpPath", GID = "PlatformChannleId", PID = "ChannelGroupId",
                              hotswapLuaTxt = "HotswapLuaTxt", TmpPath = "TmpPath"} do
            ctx[old] = old
            equal(ctx[new], old)
        end
        ctx.CheckApk, ctx.ScanDirUseInfoMode = true, true
        assert(ctx.CheckGame and ctx.ScanDirUseInfoMode)
        assert(not pcall(function() ctx.LocalResPath = "/" end))
        equal({ctx:CheckSupportLanguage("en")}, {true, "en_"})
    )"));
}

TEST_F(Services, AsksTheHostOnceAndFallsBackWhenItFails) {
    host.Return("GetNetworkType", "None");
    EXPECT_TRUE(lua.Passes(R"(
        equal({ctx.NetworkType, ctx.NetworkType, ctx:CheckNetworkRechable(false)}, {"None", "None", false})
        equal(ctx:GetKeyboardHeight(), 300)
    )"));
    // The script needed the network type three times but the host was asked twice, so one answer
    // was reused.
    EXPECT_EQ(host.CallsOf("GetNetworkType").size(), 2);

    // From here the host raises errors for both calls. The script must not notice: it gets 'WIFI'
    // as the network type and an empty client id, and the network failure is logged.
    host.Fail("GetNetworkType");
    host.Fail("GetGeTuiClientid");
    EXPECT_TRUE(lua.Passes("equal({ctx:GetNetworkType(), ctx.GeTuiClient}, {'WIFI', ''})"));
    EXPECT_TRUE(ctx.Log.Has("获取网络链接类型出错了: "));
}

// Names are matched with their case, so GetPushAppId is handled by the client while getpushappid
// goes on to the host. SetReflectionHelperLogV turns logging on for "1" but not for "true", and
// CustomInitBugly becomes four host calls in a fixed order.
TEST_F(Services, NamedCallsGoToTheHostUnlessTheClientKnowsThem) {
    EXPECT_TRUE(lua.Passes(R"(
        local call = Game.Logic.Utils.SdkCallFunc
        equal(call("ask", "x"), "answer")
        equal(call("PlayVideo", "x"), "")
        call("GetPushAppId", "")
        call("getpushappid", "")
        call("SetReflectionHelperLogV", "1")
        call("SetReflectionHelperLogV", "true")
        call("CustomInitBugly")
    )"));
    // The list is complete, so it also proves that PlayVideo and GetPushAppId did not reach the
    // host.
    EXPECT_THAT(host.Take(), ElementsAre(R"(SdkCallFunc("ask", "x"))", R"(SdkCallFunc("getpushappid", ""))",
                                         "setLogV(true)", "setLogV(false)", "ConfigDebugMode(false)",
                                         R"(InitWithAppId(""))", "ConfigAutoReportLogLevel(5)",
                                         "EnableExceptionHandler()"));
}

TEST_F(Services, FetchesTextsAndReportsFailuresAsTexts) {
    Testing::HttpServer server;
    server.Serve("/text", "hello");
    lua.State->SetGlobal("url", server.Url());
    // A failed request calls the same callback with a text that starts with "error: ", which is
    // the seven characters that sub(1, 7) cuts out. A missing argument table is different: it
    // raises an error in the call itself.
    ASSERT_TRUE(lua.Passes(R"(
        got = {}
        ctx:GetRemoteTxt(url .. "/text", function(text) got.get = text end, 1)
        ctx:GetRemoteTxt(url .. "/none", function(text) got.fail = text:sub(1, 7) end, 1, "")
        ctx:GetRemoteTxtByPost(url .. "/text", {args = {a = "b"}, headers = {Token = "t"}},
                               function(text) got.post = text end, 1)
        fails("argsTable", ctx.GetRemoteTxtByPost, ctx, url, nil, nil, 1)
    )"));
    // The answers arrive while the context is stepped. Comparing with nil turns the last text into
    // the boolean that Eval expects.
    ASSERT_TRUE(ctx.StepUntil([&] { return lua.Eval<bool>("(got.get and got.fail and got.post) ~= nil"); }));
    EXPECT_TRUE(lua.Passes("equal(got, {get = 'hello', fail = 'error: ', post = 'hello'})"));
    for (const auto& request : server.Requests("/text")) {
        // The args table is sent as a JSON body and the headers table as request headers; joining
        // the two checks both at once.
        if (request.method == "POST")
            EXPECT_EQ(request.Header("Token") + request.body, R"(t{"a":"b"})");
    }

    std::vector<std::string> calls;
    ctx->GetRemoteTxt(
        server.Url("/text"),
        [&](const std::string& text) {
            // The callback throws on its first call and is then called again with the error as
            // text. It must not throw the second time, hence the count.
            calls.push_back(text);
            if (calls.size() == 1)
                throw Support::Error("broken");
        },
        1);
    // Waits for one call, yet two are expected right after, so the error report has to follow
    // within the same step.
    ASSERT_TRUE(ctx.StepUntil([&] { return !calls.empty(); }));
    EXPECT_THAT(calls, ElementsAre("hello", testing::StartsWith("error: ")));
}

// Tries each way a download can be refused before the one that is accepted, so the folder must
// still be empty halfway through.
TEST_F(Services, DownloadOneInstallsOnlyTheManifestsBytes) {
    const Testing::ArchiveSettings settings;
    Testing::HttpServer server;
    // The entry holds the name, version, size and MD5 of "good". The text "evil" is also four
    // bytes long, so the size cannot tell them apart and the MD5 has to.
    const auto entry =
        std::make_shared<VersionAsset>("ui$a", "v2", "4", Support::Md5Hex(Support::AsBytes("good")));
    ctx->LocalAssetVersionReader = std::make_shared<VersionReader>(VersionReader::WriteEntries({entry}),
                                                                   VersionReader::ReaderEnum::Dict);
    ctx->PatchPath = server.Url("/patch");
    const std::string file = AssetStore::LocalPath(ctx->LocalResPath, *entry);
    server.Serve("/patch/v2/" + entry->md5, "good");
    server.Serve("/evil", "evil");

    // Without an address an unlisted name is refused at once. With one, as in the next call, the
    // file is fetched first and then rejected for lack of an entry.
    Utils::DownloadOne("unlisted", "");
    EXPECT_TRUE(ctx.Log.Has("DownloadOne, version文件内不存在资源的版本信息: unlisted"));
    Utils::DownloadOne("unlisted", server.Url("/evil"));
    Utils::DownloadOne("ui$a", server.Url("/evil"));
    // Both refusals must be in the log before the folder is checked, or an empty folder would
    // prove only that nothing had arrived yet.
    ASSERT_TRUE(ctx.StepUntil([&] {
        return ctx.Log.Has("下载指定文件失败:") && ctx.Log.Has("DownloadCompleted, version文件内不存在");
    }));
    EXPECT_THAT(Support::ListFiles(ctx->LocalResPath), ElementsAre());
    EXPECT_EQ(Utils::GetRoot("ui$a"), ctx.Runtime.Options.StreamingFolder());

    Utils::DownloadOne("ui$a", "");
    // The fixture emptied this set, so a count of 1 means that this asset was registered. From
    // then on GetRoot answers with the local folder instead of the streaming folder.
    ASSERT_TRUE(ctx.StepUntil([&] { return AssetPaths::LocalAssetDict.Count() == 1; }));
    EXPECT_EQ(Support::ReadTextFile(file), "good");
    EXPECT_EQ(server.Requests("/patch").at(0).query.at("version"), "v2");
    EXPECT_EQ(Utils::GetRoot("ui$a"), ctx->LocalResPath);
}

TEST_F(Services, DownloadOneStoresAConfigWhateverItsMd5SaysUnlessItIsEmpty) {
    const Testing::ArchiveSettings settings;
    Testing::HttpServer server;
    // The manifest has the MD5 of "old" while the server sends "new". For this .json asset the
    // mismatch does not prevent storing.
    const auto entry =
        std::make_shared<VersionAsset>("settings.json", "v2", "3", Support::Md5Hex(Support::AsBytes("old")));
    ctx->LocalAssetVersionReader = std::make_shared<VersionReader>(VersionReader::WriteEntries({entry}),
                                                                   VersionReader::ReaderEnum::Dict);
    ctx->PatchPath = server.Url("/patch");
    server.Serve("/patch/v2/" + entry->md5, "new");
    // Answers the first request with an empty body; the next one gets "new" from the line above.
    server.Script("/patch/", {.body = "", .times = 1});
    const std::string file = AssetStore::LocalPath(ctx->LocalResPath, *entry);

    Utils::DownloadOne("settings.json", "");
    ASSERT_TRUE(ctx.StepUntil([&] { return ctx.Log.Has("下载指定文件失败:"); }));
    EXPECT_FALSE(Support::FileExists(file)) << "an empty body is never stored";
    Utils::DownloadOne("settings.json", "");
    ASSERT_TRUE(ctx.StepUntil([&] { return Support::FileExists(file); }));
    EXPECT_EQ(Support::ReadTextFile(file), "new");
    // The one failure comes from the empty body, so the mismatched MD5 was not reported as a
    // failure.
    EXPECT_EQ(ctx.Log.Count("下载指定文件失败:"), 1);
}

TEST_F(Services, CopiesAndRelayersSceneObjects) {
    // The last argument decides whether the world position is kept: under a parent at x = 5 the
    // copy stays at 0 with true and moves to 5 with false. A copy is active even if its source is
    // not. The layer change reaches the parent and its children, so the source, which is outside,
    // keeps layer 0, and an unknown layer name raises an error.
    EXPECT_TRUE(lua.Passes(R"(
        local Utils = Game.Logic.Utils
        local source, parent = Engine.GameObject("source"), Engine.GameObject("parent")
        source:SetActive(false)
        parent.transform.position = Engine.Vector3(5, 0, 0)
        local kept, moved = Utils.Instantiate("kept", source, parent, true), Utils.Instantiate("moved", source, parent, false)
        equal({kept.name, kept.activeSelf, kept.transform.position.x, moved.transform.position.x}, {"kept", true, 0, 5})
        Utils.ChangeLayersRecursively(parent.transform, "UI")
        equal({parent.layer, kept.layer, source.layer}, {5, 5, 0})
        fails("no layer", Utils.ChangeLayersRecursively, parent.transform, "Mist")
    )"));
}

TEST_F(Services, RaycastHitsGiveTheirCollidersObjectsInOrder) {
    Engine::GameObject& first = *Engine::GameObject::Create("first");
    Engine::GameObject& second = *Engine::GameObject::Create("second");
    Engine::GameObject& gone = *Engine::GameObject::Create("gone");
    const std::vector<Engine::RaycastHit> hits{{&second.AddComponent<Engine::BoxCollider>()},
                                               {&first.AddComponent<Engine::BoxCollider>()},
                                               {&gone.AddComponent<Engine::BoxCollider>()},
                                               {&second.AddComponent<Engine::BoxCollider>()}};
    Engine::Destroy(&gone);
    // Destroy takes effect during a step, so without this one the third hit would still have its
    // object.
    ctx.Step();
    const auto objects = Utils::RaycastHitToGameObject(hits);
    ASSERT_EQ(objects.size(), 4);
    EXPECT_EQ(objects[0].Get(), &second);
    EXPECT_EQ(objects[1].Get(), &first);
    // A destroyed object leaves an empty entry instead of being left out, so each result keeps the
    // index of its hit.
    EXPECT_FALSE(objects[2]);
    EXPECT_EQ(objects[3].Get(), &second);

    // Passed in reverse order, so the script's result shows that order follows the input and not
    // the time of creation.
    lua.State->SetGlobal("hits", std::vector{hits[1], hits[0]});
    EXPECT_TRUE(lua.Passes(R"(
        local objects = Game.Logic.Utils.RaycastHitToGameObject(hits)
        equal({#objects, objects[1].name, objects[2].name}, {2, "first", "second"})
    )"));
}

TEST_F(Services, CaptureCameraHandsTheHostAJpegOfTheScreenFromTheMainThenTheInterfaceCamera) {
    ctx.Runtime.Screen.Width = 64;
    ctx.Runtime.Screen.Height = 48;
    // A camera without a colour clears nothing, so what was drawn before it stays visible.
    const auto camera = [](const char* name, std::optional<Engine::Color> clear) {
        Engine::GameObject& object = *Engine::GameObject::Create(name);
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.ClearFlags = clear ? Engine::CameraClearFlags::SolidColor : Engine::CameraClearFlags::Nothing;
        camera.BackgroundColor = clear.value_or(Engine::Color{});
        return &camera;
    };
    const Engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    struct Case {
        std::optional<Engine::Color> main, ui;
        std::string seen;  // in the middle: whether red, green and blue are full
    };
    // Red with an interface camera that clears nothing stays red; blue from the interface camera
    // covers the red, which proves that it draws second; with no main camera and nothing cleared,
    // the picture is black.
    for (const auto& [main, ui, seen] : {Case{red, {}, "100"}, {red, blue, "001"}, {{}, {}, "000"}}) {
        Engine::Camera* mainCamera = main ? camera("main", main) : nullptr;
        if (mainCamera)
            mainCamera->Owner().Tag = "MainCamera";
        Engine::Camera* uiCamera = camera("UICamera", ui);
        // Cleared for each case, so that exactly one result can be expected.
        host.calls.clear();

        EXPECT_TRUE(lua.Passes("Game.Logic.Utils.CaptureCamera()"));
        const auto results = host.CallsOf("CaptureCameraResult");
        ASSERT_EQ(results.size(), 1) << seen;
        const Engine::Picture picture =
            Engine::DecodePicture(std::get<Support::Bytes>(results[0].args.at(0)));
        EXPECT_EQ(picture.width, 64);
        EXPECT_EQ(picture.height, 48);
        // The pixel at row 24, column 32 of a 64 by 48 picture: 24 * 64 + 32 = 1568 pixels from
        // the start, times the bytes per pixel.
        const std::uint8_t* middle = &picture.pixels[(24 * 64 + 32) * Engine::Picture::kBytesPerPixel];
        // JPEG does not keep exact values, so above 200 counts as full and below 50 as off.
        // Anything between gives '?', which matches no expected text.
        const auto on = [](std::uint8_t channel) { return channel > 200 ? '1' : channel < 50 ? '0' : '?'; };
        const std::string channels{on(middle[0]), on(middle[1]), on(middle[2])};
        EXPECT_EQ(channels, seen);
        // The capture must leave no render target on either camera, or later frames would not go
        // to the screen.
        EXPECT_FALSE(uiCamera->TargetTexture);
        if (mainCamera)
            EXPECT_FALSE(mainCamera->TargetTexture);

        // Destroyed at once, so the next case cannot find this case's cameras by their name or
        // tag.
        Engine::DestroyNow(&uiCamera->Owner());
        if (mainCamera)
            Engine::DestroyNow(&mainCamera->Owner());
    }
}

}  // namespace
}  // namespace Game
