// A WebRequest's run against real local servers, through each of its two handlers.

#include "net/http/web_request.h"

#include <gmock/gmock.h>

#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "engine/platform/device.h"
#include "engine/runtime/package_settings.h"
#include "engine/scene/game_object.h"
#include "engine/web/web_request.h"
#include "net/http/request_tools.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/game_source.h"
#include "tests/support/http_server.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_context.h"
#include "tests/support/update_launch.h"

namespace Game {
namespace {

using Testing::HttpServer;
using testing::StartsWith;

// The parameter is RequestTools::UseEventMode: true picks the event handler, false the per-frame one.
class WebRequestTest : public testing::TestWithParam<bool> {
protected:
    // UseEventMode is static, so it is set before a test makes a request. The main and the backup
    // root lead to the same server under different prefixes, so a count by prefix tells which root
    // was tried.
    WebRequestTest() {
        RequestTools::UseEventMode = GetParam();
        ctx->LoaderManager = &Engine::GameObject::Create("Loader")->AddComponent<LoaderManager>();
        ctx->CdnPath = server.Url("/cdn");
        ctx->CdnBakPath = server.Url("/bak");
        server.Serve("/cdn/a", "main");
        server.Serve("/bak/a", "backup");
    }
    // Both settings are global and would otherwise carry over into later tests.
    ~WebRequestTest() override {
        RequestTools::UseEventMode = true;
        Engine::InternetReachability = Engine::NetworkReachability::LocalArea;
    }

    static WebRequestInfo Info(std::string path) {
        WebRequestInfo info;
        info.path = std::move(path);
        return info;
    }

    // Runs one request to its end: "ok BODY" or "failed ERROR". Exactly one callback must come.
    std::string Run(WebRequestInfo info, HttpServer* on = nullptr) {
        (on ? *on : server).ClearRequests();
        int calls = 0;
        std::string outcome;
        // A success without a body is written out as "no body", so that it shows as a wrong
        // outcome and not as a crash.
        info.webSucceCallback = [&](const std::shared_ptr<Engine::DownloadHandler>& body,
                                    const std::string&) {
            ++calls;
            outcome = "ok " + (body ? body->Text() : "no body");
        };
        info.webFailCallback = [&](const VersionAssetPtr&, const std::string& error) {
            ++calls;
            outcome = "failed " + error;
        };
        // The WebRequest is a temporary and is gone after this line, while the download goes on.
        // The run must therefore hold by itself whatever it still needs, callbacks included.
        WebRequest(std::move(info)).Download();
        EXPECT_TRUE(ctx.StepUntil([&] { return calls > 0; }));
        // The first callback ends the wait; these steps would reveal a second one.
        ctx.Step(5);
        EXPECT_EQ(calls, 1);
        return outcome;
    }

    Testing::TestContext ctx;
    Testing::RecordingHost host;
    HttpServer server;
};

INSTANTIATE_TEST_SUITE_P(BothHandlers, WebRequestTest, testing::Bool(),
                         [](const auto& param) { return param.param ? "Events" : "Frames"; });

// The path gets tryCount tries and the backup as many, but three at most: 5 gives 5 and 3, 2 gives
// 2 and 2. For the backup the main root is replaced and the rest is kept, so /cdn/a becomes
// /bak/a. The backup is passed over when the info forbids it, when both roots are equal and when
// there is none.
TEST_P(WebRequestTest, TriesThePathThenTheBackupRootAtMostThreeTimes) {
    struct Case {
        const char* what;
        int tryCount;
        bool backupAnswers;
        size_t mainTries, backupTries;
        // Left empty where the numbers alone make the case; otherwise it adjusts the info or the
        // context just before the run.
        std::function<void(WebRequestInfo&, GameContext&)> change = {};
    };
    const Case cases[] = {
        {"three failing tries on each", 3, false, 3, 3},
        {"five on the path, still three on the backup", 5, false, 5, 3},
        {"two on each", 2, false, 2, 2},
        {"no tries at all", 0, false, 0, 0},
        {"the backup answers at once", 3, true, 3, 1},
        {"noUseBack", 3, true, 3, 0, [](WebRequestInfo& info, GameContext&) { info.noUseBack = true; }},
        {"a backup root equal to the main one", 3, true, 3, 0,
         [](WebRequestInfo&, GameContext& c) { c.CdnBakPath = c.CdnPath; }},
        {"no backup root", 3, true, 3, 0, [](WebRequestInfo&, GameContext& c) { c.CdnBakPath.clear(); }},
    };
    RequestTools::IsShowLog = true;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // An earlier case may have changed the backup root, and the context is shared by all of
        // them.
        ctx->CdnBakPath = server.Url("/bak");
        server.ClearScripts();
        server.Script("/cdn/", {.status = 500});
        if (!test.backupAnswers)
            server.Script("/bak/", {.status = 503});
        WebRequestInfo info = Info(server.Url("/cdn/a"));
        info.tryCount = test.tryCount;
        if (test.change)
            test.change(info, *ctx);
        const std::string outcome = Run(info);
        EXPECT_EQ(server.Count("/cdn/"), test.mainTries);
        EXPECT_EQ(server.Count("/bak/"), test.backupTries);
        if (test.backupTries > 0 && test.backupAnswers)
            EXPECT_EQ(outcome, "ok backup");
        else if (test.tryCount == 0)
            EXPECT_EQ(outcome, "failed ") << "no try leaves no error";
        else
            EXPECT_THAT(outcome, StartsWith("failed "));
    }
    RequestTools::IsShowLog = false;
    // One line for each of the three cases that pass over the backup. The case with no tries does
    // not write it.
    EXPECT_EQ(ctx.Log.Count("不进行备用链接访问"), 3);

    server.ClearScripts();
    // With the scripts gone the first answer ends the run, so there is no second try and no
    // request to the backup.
    EXPECT_EQ(Run(Info(server.Url("/cdn/a"))), "ok main");
    EXPECT_EQ(server.Count(), 1);
}

TEST_P(WebRequestTest, ACallbackThatThrowsWritesOneLineAndTheRequestIsStillReleased) {
    struct Case {
        const char* path;
        bool succeeds;
        const char* line;
        int errorLines;  // with the failed try's own
    };
    // The failing case writes two error lines, one for its single try and one for the callback
    // that threw. The successful case writes only the callback's.
    for (const Case& test : {Case{"/cdn/a", true, "回调函数succe执行异常1, path: ", 1},
                             Case{"/cdn/missing", false, "回调函数fail执行异常1, path: ", 2}}) {
        SCOPED_TRACE(test.path);
        ctx.Log.Clear();
        // Shared with the run, so the test can still look into the info after it has ended.
        auto info = std::make_shared<WebRequestInfo>(Info(server.Url(test.path)));
        info->tryCount = 1;
        info->noUseBack = true;
        int successes = 0;
        int failures = 0;
        std::shared_ptr<Engine::WebRequest> held;
        // The lambda ends up stored inside info, so it takes a plain pointer: a shared one would
        // make info own itself and it would not be freed. It also copies the engine's request into
        // held, for the checks after the run.
        const auto breakDown = [&, live = info.get()](int& calls) {
            ++calls;
            held = live->webRequest;
            throw std::runtime_error("the callback broke");
        };
        info->webSucceCallback = [&](const auto&, const std::string&) { breakDown(successes); };
        info->webFailCallback = [&](const auto&, const std::string&) { breakDown(failures); };
        WebRequest(info, std::make_shared<VersionAsset>(info->path, "", "", "")).Download();
        ASSERT_TRUE(ctx.StepUntil([&] { return successes + failures > 0; }));
        ctx.Step(5);

        EXPECT_EQ(successes, test.succeeds ? 1 : 0);
        EXPECT_EQ(failures, test.succeeds ? 0 : 1);
        EXPECT_EQ(ctx.Log.Count(test.line), 1);
        EXPECT_EQ(ctx.Log.Count("msg: the callback broke"), 1);
        EXPECT_EQ(ctx.Log.Count("[Error]"), test.errorLines);
        // The request is set in the info while the callback runs and must be cleared afterwards,
        // even though the callback threw.
        EXPECT_EQ(info->webRequest, nullptr);
        ASSERT_TRUE(held && held->Download);
        EXPECT_THROW(held->Download->Text(), Support::StateError) << "the body is released";
    }
}

TEST_P(WebRequestTest, EachTryDrawsItsOwnRandomArgument) {
    server.Script("/cdn/", {.status = 500});
    // The URL already has a query, so the random argument has to be added to it and leave x as it
    // was.
    WebRequestInfo info = Info(server.Url("/cdn/a?x=1"));
    info.useRandom = true;
    info.noUseBack = true;
    info.tryCount = 3;
    Run(info);
    std::set<std::string> drawn;
    for (const auto& request : server.Requests("/cdn/a")) {
        EXPECT_EQ(request.query.at("x"), "1");
        const int random = std::stoi(request.query.at("random"));
        EXPECT_TRUE(random >= 0 && random <= 999) << random;
        drawn.insert(request.query.at("random"));
    }
    EXPECT_EQ(server.Count(), 3);
    // Two of the three may agree by chance, so two different values are enough. With even odds all
    // three agree about once in a million runs.
    EXPECT_GE(drawn.size(), 2) << "three draws from a thousand that all agree";
}

TEST_P(WebRequestTest, OfflineEveryTryWaitsASecondAndSendsNothing) {
    Engine::InternetReachability = Engine::NetworkReachability::NotReachable;
    const double start = Engine::Time().Now();
    // Each try finds the network unreachable and waits a second in place of sending. The info
    // keeps its default of three tries, and the backup's tries wait in the same way, which makes
    // six seconds.
    EXPECT_EQ(Run(Info(server.Url("/cdn/a"))), "failed ");
    const double waited = Engine::Time().Now() - start;
    EXPECT_GE(waited, 6.0) << "three tries and three on the backup";
    // A seventh wait would break this bound, so no try is added and the failure comes right after
    // the last wait.
    EXPECT_LT(waited, 6.5);
    EXPECT_EQ(server.Count(), 0);
}

TEST_P(WebRequestTest, APostSendsAFormOrWithHeadersTheRawJson) {
    server.Serve("/post", "posted");
    const std::string args = R"({"name":"a=b","n":1})";
    // Giving headerArgs at all decides the form of the body: an empty object already sends args
    // unchanged, though still under the form content type. Without it the JSON becomes form
    // fields, and the = inside a value is written as %3D. The last case replaces the content type
    // and adds a header of its own.
    for (const auto& [headerArgs, body, contentType, token] :
         {std::tuple{"", "name=a%3Db&n=1", "application/x-www-form-urlencoded", ""},
          {"{}", args.c_str(), "application/x-www-form-urlencoded", ""},
          {R"({"Token":"t","Content-Type":"application/json"})", args.c_str(), "application/json", "t"}}) {
        SCOPED_TRACE(headerArgs);
        WebRequestInfo info = Info(server.Url("/post"));
        info.isPost = true;
        info.args = args;
        info.headerArgs = headerArgs;
        EXPECT_EQ(Run(info), "ok posted");
        const auto request = server.Requests("/post").at(0);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, body);
        EXPECT_EQ(request.Header("Content-Type"), contentType);
        EXPECT_EQ(request.Header("Token"), token);
    }
}

// Without skipCert the normal validation decides, and a matching pinned key does not help, as the
// second case shows. With skipCert the key decides instead: the self-signed server passes with its
// own key, and the trusted one is refused when the key is another's. Having no key set does not
// open the door either; it ends in a refusal.
TEST_P(WebRequestTest, HttpsIsValidatedNormallyOrMustCarryThePinnedKey) {
    HttpServer trusted(HttpServer::Tls::Trusted);
    HttpServer selfSigned(HttpServer::Tls::SelfSigned);
    trusted.Serve("/a", "trusted");
    selfSigned.Serve("/a", "self-signed");
    struct Case {
        const char* what;
        HttpServer* on;
        const char* body;
        bool skipCert;
        std::string pinnedKey;
        bool isAccepted;
    };
    const Case cases[] = {
        {"a trusted server, validated normally", &trusted, "trusted", false, "", true},
        {"a self-signed server, validated normally", &selfSigned, "", false, selfSigned.PublicKey(), false},
        {"a self-signed server with the pinned key", &selfSigned, "self-signed", true, selfSigned.PublicKey(),
         true},
        {"a self-signed server with another key", &selfSigned, "", true, trusted.PublicKey(), false},
        {"a trusted server without the pinned key", &trusted, "", true, selfSigned.PublicKey(), false},
        {"no key set", &selfSigned, "", true, "", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Engine::PackageSettings::Set({{"net", {{"pinned_key", test.pinnedKey}}}});
        // skipCert goes in through the info in the first round and through the context in the
        // second, because either of them alone must switch to the pinned key. Where it is false
        // the two rounds are alike.
        for (const bool byContext : {false, true}) {
            WebRequestInfo info = Info(test.on->Url("/a"));
            info.tryCount = 1;
            info.isSkipCert = test.skipCert && !byContext;
            ctx->SkipHttpsCertCheck = test.skipCert && byContext;
            const std::string outcome = Run(info, test.on);
            if (test.isAccepted)
                EXPECT_EQ(outcome, std::string("ok ") + test.body);
            else
                EXPECT_THAT(outcome, StartsWith("failed "));
            // The key is checked while the TLS connection is being set up, before the path or a
            // header has been sent.
            EXPECT_EQ(test.on->Count(), test.isAccepted ? 1 : 0) << "a refused server hears no request";
        }
    }
    EXPECT_TRUE(ctx.Log.Has("no key is set"));
}

// With the script core ready and a valid alert window, a failure asks first.
class WebRequestRetry : public testing::TestWithParam<bool> {
protected:
    // The alert window has to be added before Pack, so that the package handed to the launch
    // contains it.
    static std::string Packed(const Testing::GameSource& game) {
        Testing::AddAlertWindow(game);
        game.Pack("v1");
        return game.Package();
    }
    WebRequestRetry() {
        RequestTools::UseEventMode = GetParam();
        // Without this a failure goes straight to the callback; one test below turns it off again
        // to show that.
        launch->InitLuaCoreComplete = true;
    }
    ~WebRequestRetry() override { RequestTools::UseEventMode = true; }

    // Can be called again once a run has ended, as it uses the same info each time. It does not
    // clear outcomes, so a test that starts a second request does that first.
    void Start(std::string alertTxt) {
        info->path = server.Url("/a");
        info->tryCount = 2;
        info->alertTxt = std::move(alertTxt);
        info->webSucceCallback = [this](const auto& body, const std::string&) {
            outcomes.push_back(body->Text());
        };
        info->webFailCallback = [this](const auto&, const std::string& error) {
            outcomes.push_back("failed " + error);
        };
        WebRequest(info, std::make_shared<VersionAsset>(info->path, "", "", "")).Download();
    }
    // True for either event, so a test must look at outcomes or at the window to know which one
    // came.
    bool WaitForAlertOrEnd() {
        return launch.StepUntil([&] { return !outcomes.empty() || launch->GetAlertWindow().IsShown(); });
    }

    // Must be declared before launch, whose initialiser packs this game and uses its folder:
    // members are initialised in the order of their declaration.
    Testing::GameSource game{Testing::GameSource::Start::Minimal};
    Testing::UpdateLaunch launch{Packed(game), game.Folder / "data",
                                 Testing::UpdateLaunch::Downloader::OwnThreads};
    HttpServer server;
    std::shared_ptr<WebRequestInfo> info = std::make_shared<WebRequestInfo>();
    std::vector<std::string> outcomes;
};

INSTANTIATE_TEST_SUITE_P(BothHandlers, WebRequestRetry, testing::Bool(),
                         [](const auto& param) { return param.param ? "Events" : "Frames"; });

TEST_P(WebRequestRetry, RetryStartsANewRunAndCancelFailsIt) {
    server.Script("/a", {.status = 500});
    // The blanks around the question are cut off before it is shown, as the log line below
    // confirms.
    Start("  try again?  ");
    ASSERT_TRUE(WaitForAlertOrEnd());
    EXPECT_TRUE(outcomes.empty()) << "the question comes before any callback";
    EXPECT_TRUE(launch.Log.Has("ShowAlertWindow, tips: try again?,"));
    EXPECT_EQ(server.Count(), 2);

    server.ClearRequests();
    launch.Press(AlertWindow::Choice::Submit);
    // The press has closed the first window, so this waits for a second question, which comes
    // after two more failed tries.
    ASSERT_TRUE(WaitForAlertOrEnd());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(server.Count(), 2) << "the new run counts its tries from zero";

    server.ClearScripts();
    server.Serve("/a", "at last");
    // Starts the third run, which now finds an answer. The list then holds that answer alone, so
    // the two failed runs before it have called nothing back.
    launch.Press(AlertWindow::Choice::Submit);
    ASSERT_TRUE(WaitForAlertOrEnd());
    launch.Step(5);
    EXPECT_THAT(outcomes, testing::ElementsAre("at last"));

    outcomes.clear();
    server.Script("/a", {.status = 500});
    Start("try again?");
    ASSERT_TRUE(WaitForAlertOrEnd());
    // Cancel ends the request through the failure callback and puts a mark in front of the error,
    // which tells it apart from a failure that asked nobody.
    launch.Press(AlertWindow::Choice::Cancel);
    launch.Step(5);
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_THAT(outcomes[0], StartsWith("failed isFromCancel: true, error: "));
}

TEST_P(WebRequestRetry, ABlankQuestionOrAScriptCoreNotReadyFailsAtOnce) {
    server.Script("/a", {.status = 500});
    // Each round lacks one of the two conditions: first a real question while the script core is
    // not ready, then a ready core with a question made of blanks.
    for (const bool coreReady : {false, true}) {
        launch->InitLuaCoreComplete = coreReady;
        outcomes.clear();
        Start(coreReady ? " \t" : "try again?");
        ASSERT_TRUE(WaitForAlertOrEnd());
        // The wait also ends when a window appears, so this check makes sure that it ended with
        // the callback.
        EXPECT_FALSE(launch->GetAlertWindow().IsShown());
        ASSERT_EQ(outcomes.size(), 1);
        EXPECT_THAT(outcomes[0], StartsWith("failed ")) << "not from a cancel";
        EXPECT_THAT(outcomes[0], testing::Not(testing::HasSubstr("isFromCancel")));
    }
}

}  // namespace
}  // namespace Game
