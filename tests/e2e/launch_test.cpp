// The launch chain of the whole client, against a real server that misbehaves.

#include <future>

#include <gmock/gmock.h>

#include "core/config/base_setting.h"
#include "core/config/cs_version.h"
#include "core/config/info_config.h"
#include "engine/platform/device.h"
#include "engine/scene/game_object.h"
#include "launcher_ui/loading_page.h"
#include "support/files.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/test_client.h"

namespace Testing {
namespace {

using Choice = Game::AlertWindow::Choice;

// Each test changes the packed game, scripts the server's replies, stops the server or takes the
// network away, then steps a client frame by frame and judges it by its log and its final state.
// The game's content folder is served by the fixture, and Start packs the first version on demand,
// so changes to the settings have to come before it. Where the launch ends in a question,
// RetryUntilPlaying answers it once the trouble is over. Folder and server outlive each client, so
// a second Start is a later launch of the same installation.
class Launch : public testing::Test {
protected:
    // Packing needs the server's address, so the folder is served before anything has been packed
    // into it.
    Launch() { server.ServeFolder(game.Cdn()); }
    // Tests take the network away; the next test, of whatever suite, finds it back.
    ~Launch() override { Engine::InternetReachability = Engine::NetworkReachability::LocalArea; }

    // Packs the game unless the test has.
    TestClient& Start() {
        // An existing package is left as it is. That lets a test pack several versions itself, or
        // damage the package between two calls of Start.
        if (!Support::FolderExists(game.Package()))
            game.Pack("v1", server.Url());
        // The old client must be gone before another one opens the same data folder.
        client.reset();
        return client.emplace(game.Package(), game.Folder / "data");
    }
    // Needs a question on the screen, since it begins by pressing its submit button. Reaching play
    // is not enough: the flag must be set as well.
    void RetryUntilPlaying() {
        client->Tap(Choice::Submit);
        EXPECT_TRUE(client->StepUntilPlaying());
        EXPECT_TRUE((*client)->IsGotPhpData);
    }

    // Members are destroyed in reverse order, so the client goes first, then the server it talks
    // to, then the folder that both use.
    GameSource game;
    HttpServer server;
    std::optional<TestClient> client;
};

TEST_F(Launch, RunsTheTenStepsInOrderBehindTheLoadingPage) {
    TestClient& run = Start();
    // Checked before the first step: building the client is enough to set the frame rate.
    EXPECT_EQ(run.Client.Runtime().TargetFrameRate, 45);
    ASSERT_TRUE(run.StepUntilLogged(kLaunchEnded));
    // The end of the chain does not take the loading page down; it is still active at this point.
    EXPECT_TRUE(run->GetLoadingPage().gameObject->ActiveInHierarchy());

    const std::string log = run.Log.Text();
    // Each search starts where the last one matched, so a step that fired too early is not found
    // and the test fails. Names joined by a plus sign belong to one group, which is logged as a
    // single step.
    std::size_t at = 0;
    for (const char* step :
         {"MultipleProcessor: OpenVersionProcessor+XmlCSVersionProcessor",
          "MultipleProcessor: SdkStartProcessor+SplashProcessor+CheckLocalGameVersionProcessor",
          "MultipleProcessor: "
          "LoadLanguageProcessor+XmlInfoConfigProcessor+BaseSettingProcessor+InitLuaSvrProcessor",
          "CheckRemotePhpProcessor", "LoadLuaCoreProcessor", "LoadingPageProcessor", "CheckWebEndProcessor",
          "CheckRemoteGameProcessor", "CheckFinishProcessor", "ActionProcessor"}) {
        at = log.find(fmt::format("========== {}, Fire", step), at);
        ASSERT_NE(at, std::string::npos) << step;
    }

    ASSERT_TRUE(run.StepUntilPlaying());
    EXPECT_TRUE(run.Passes(R"(
        equal({ctx.GameName, ctx.ResVersion, ctx.StreamResVersion, REAL_SCREEN_WIDTH}, {"morvane", "v1", "v1", 1280})
        assert(ctx.Socket and ctx.ProtocolDispatcher and ctx.GmeApi)
        equal(ctx.MainCamera.gameObject.name, "MainCamera")
    )"));
    EXPECT_FALSE(run.Log.Has("[Error]"));
    EXPECT_FALSE(run.Log.Has("Exception"));
}

TEST_F(Launch, ASlowEndpointHoldsUpNeitherTheLoadingPageNorThePlayer) {
    std::promise<void> answer;
    // The future is shared because several requests may wait on it, each held in the handler until
    // the promise is kept.
    server.OnRequest([mayAnswer = answer.get_future().share()](const auto&) { mayAnswer.wait(); });
    TestClient& run = Start();
    EXPECT_TRUE(run.StepUntilLogged("LoadingPageProcessor, Fire"));
    EXPECT_TRUE(run.Log.Has("AddWebProcessor, CheckRemotePhpProcessor"));
    // Up to here the handler has let no request through, so the loading page came up without the
    // server's answer.
    answer.set_value();

    ASSERT_TRUE(run.StepUntilPlaying());
    EXPECT_TRUE(run->IsGotPhpData);
    EXPECT_FALSE(run.Log.Has(kAlertShown));
}

TEST_F(Launch, TriesEachAddressOfTheDocumentInTurn) {
    game.EditSettings(R"({"baseSetting": {"check_game_path": "{url}/main",
        "check_game_path_list": ["{url}/second", "{url}/settings.json"]}})");
    // The first address fails by script and the second is no document of the game, which leaves
    // the third, the real settings, to end the search.
    server.Script("/main", {.status = 500});
    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilPlaying());
    EXPECT_TRUE(run->IsGotPhpData);
    EXPECT_TRUE(
        run.Log.Has("更换php的url, last: " + server.Url("/main") + ", new: " + server.Url("/second")));
    // An address is not given up at its first failure: the second one is asked at least three
    // times.
    EXPECT_GE(server.Count("/second"), 3);
    EXPECT_FALSE(run.Log.Has(kAlertShown));
}

TEST_F(Launch, AServerThatIsDownLeadsToTheQuestionUntilItIsBack) {
    server.Stop();
    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilAlert());
    EXPECT_TRUE(run.Log.Has("ShowAlertWindow, tips: ERROR_1, submit: BTN_0, cancel: BTN_3"));
    run.Tap(Choice::Submit);
    // The count runs from the start of the log: the first entry belongs to the question just
    // answered, the second to the one that follows the failed retry.
    ASSERT_TRUE(run.StepUntilLogged("show retry tips", 2));
    server.Start();
    RetryUntilPlaying();
}

TEST_F(Launch, GarbageLeadsToTheQuestion) {
    // The first is not JSON at all, while the second parses but holds no object, so a check for
    // syntax alone would let it through.
    for (const char* garbage : {"<html>", "null", ""}) {
        server.Script("settings.json", {.body = garbage});
        // Later rounds reuse the data folder of a launch that succeeded, so an earlier good answer
        // must not hide the bad one.
        ASSERT_TRUE(Start().StepUntilAlert()) << garbage;
        server.ClearScripts();
        RetryUntilPlaying();
    }
}

TEST_F(Launch, OfflineItRetriesTheSdkQuietlyThenAsksAndGoesOnOnceOnline) {
    Engine::InternetReachability = Engine::NetworkReachability::NotReachable;
    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilAlert());
    // The step is run three times before the player is asked, and no request leaves the client
    // meanwhile.
    EXPECT_EQ(run.Log.Count("CheckFinishProcessor, Run ProcessorList: SdkStartProcessor,"), 3);
    EXPECT_EQ(server.Count(), 0);

    Engine::InternetReachability = Engine::NetworkReachability::CarrierData;
    RetryUntilPlaying();
}

TEST_F(Launch, ALateFailureDoesNotHideTheQuestion) {
    // Scripts for one path are used in turn: the first request is never answered, and those after
    // it get a 500, which brings up the question while the first still hangs.
    server.Script("settings.json", {.silent = true, .times = 1});
    server.Script("settings.json", {.status = 500});
    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilAlert());

    // Counted before the server stops, because stopping it is what makes the hanging request fail.
    const int failures = run.Log.Count("AddFailProcessor, CheckRemotePhpProcessor");
    server.Stop();
    ASSERT_TRUE(run.StepUntilLogged("AddFailProcessor, CheckRemotePhpProcessor", failures + 1));
    EXPECT_TRUE(run->GetAlertWindow().IsShown());
}

TEST_F(Launch, WithoutAnAlertWindowFailedStepsRunAgainOnceASecond) {
    Engine::InternetReachability = Engine::NetworkReachability::NotReachable;
    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilAlert());
    run.Tap(Choice::Submit);
    run->GetAlertWindow().Release();

    run.Log.Clear();
    run.Step(100);
    // A hundred steps are five seconds at twenty steps a second, hence five runs. The log was
    // cleared after the window was released, so earlier runs do not count.
    EXPECT_EQ(run.Log.Count("Run ProcessorList"), 5);
    Engine::InternetReachability = Engine::NetworkReachability::LocalArea;
    EXPECT_TRUE(run.StepUntilPlaying());
}

TEST_F(Launch, APatchComesFromTheBackupRootWhenTheMainOneFails) {
    HttpServer backup;
    backup.ServeFolder(game.Cdn());
    game.EditSettings(fmt::format(R"({{"remoteSettings": {{"cdn_bak_path": "{}"}}}})", backup.Url()));
    game.Pack("v1", server.Url());
    game.Write("assets/news.txt", "patched");
    game.Pack("v2", server.Url());
    // The settings lie outside this path, so the client still learns of v2 from the main server
    // and fails over for the files alone.
    server.Script("/android", {.status = 503});

    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilPlaying());
    EXPECT_EQ(run->ResVersion, "v2");
    EXPECT_FALSE(run.Log.Has(kAlertShown));
}

TEST_F(Launch, AnHttpsEndpointMustCarryThePinnedKey) {
    const HttpServer other(HttpServer::Tls::SelfSigned);
    HttpServer secure(HttpServer::Tls::SelfSigned);
    secure.ServeFolder(game.Cdn());
    game.EditSettings(
        fmt::format(R"({{"baseSetting": {{"check_game_path": "{}", "check_game_path_list": ["{}"]}}}})",
                    other.Url("/settings.json"), secure.Url("/settings.json")));
    game.EditJson("package/app_settings.json",
                  fmt::format(R"({{"net": {{"pinned_key": "{}"}}}})", secure.PublicKey()));

    ASSERT_TRUE(Start().StepUntilPlaying());
    // The wrong key ends the connection during the handshake, before a request is sent, so this
    // server counts none.
    EXPECT_EQ(other.Count(), 0);
    EXPECT_GE(secure.Count(), 1);
}

TEST_F(Launch, BrokenXmlDocumentsAreLoggedAndTheChainGoesOn) {
    // Started just to have the package made; the second Start finds it there and does not pack
    // over the damage.
    Start();
    const std::string streaming = game.Package() + "/streaming/";
    // One document is unreadable and the other is missing, so a single launch meets both failures.
    Support::ReplaceFile(streaming + Game::CSVersion::StreamingName(), std::string(64, '<'));
    Support::RemoveFile(streaming + Game::InfoConfig::StreamingName());

    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilPlaying());
    EXPECT_TRUE(run.Log.Has("not an XML document"));
    EXPECT_TRUE(run.Log.Has("加载失败，file: "));
}

TEST_F(Launch, EachCopyOfTheBaseSettingStandsInForTheOther) {
    ASSERT_TRUE(Start().StepUntilPlaying());
    const std::string local = (*client)->LocalResPath + "/" + Game::BaseSetting::LocalName();
    const std::string packaged = game.Package() + "/streaming/" + Game::BaseSetting::StreamingName();
    const std::string sound = Support::ReadTextFile(local);
    // Comparing the text with the copy read after a good launch shows that the file was written
    // anew, not merely that the launch put up with the damage.
    const auto expectSoundLaunch = [&](Engine::Platform platform) {
        client.reset();
        client.emplace(game.Package(), game.Folder / "data", App::ClientOptions{.Platform = platform});
        ASSERT_TRUE(client->StepUntilLogged("BaseSettingProcessor, Fire"));
        EXPECT_EQ((*client)->ResVersion, "v1");
        EXPECT_EQ(Support::ReadTextFile(local), sound);
    };

    for (const auto platform : {Engine::Platform::Pc, Engine::Platform::Android}) {
        Support::ReplaceFile(local, sound.substr(0, 32));
        expectSoundLaunch(platform);
    }
    // The tag of the other kind of package asks for the packaged copy.
    Support::ReplaceFile(game.Folder / "data/res/first_setup_all.tag", "1");
    // The local copy is whole again after the loop, so it can stand in when the packaged one is
    // asked for and not found.
    Support::RemoveFile(packaged);
    expectSoundLaunch(Engine::Platform::Android);
    EXPECT_TRUE(client->Log.Has("Load PackageSetting error: "));
}

TEST_F(Launch, TheNetworkQuestionStaysOpenOfflineAndQuitsOnlyWhenItSaysSo) {
    TestClient& run = Start();
    ASSERT_TRUE(run.StepUntilLogged("所有资源文件已经准备"));
    // Taken away after the files are ready, so the launch itself is not disturbed and the question
    // comes from the script alone.
    Engine::InternetReachability = Engine::NetworkReachability::NotReachable;
    ASSERT_TRUE(run.Passes("ctx:ShowRemoteFail(function() retried = true end, nil)"));
    EXPECT_TRUE(run.Log.Has("ShowRemoteFail, tips: ERROR_1, net: False, submit: BTN_0, cancel: BTN_2"));
    run.Tap(Choice::Cancel);
    // Had Cancel closed the question, this tap would not reach the retry function and the global
    // would stay unset.
    run.Tap(Choice::Submit);
    EXPECT_TRUE(run.Passes("assert(retried)"));
    EXPECT_FALSE(Engine::Runtime::IsQuitting());

    // The fifth argument replaces the cancel label: with BTN_2 above, Cancel left the client
    // running, and with BTN_3 it quits.
    ASSERT_TRUE(run.Passes("ctx:ShowRemoteFail('why', nil, nil, '', 'BTN_3')"));
    run.Tap(Choice::Cancel);
    EXPECT_TRUE(Engine::Runtime::IsQuitting());
}

}  // namespace
}  // namespace Testing
