// The script forms of WebRequest and WebRequestInfo.

#include "tests/support/http_server.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

class WebRequestBindingsTest : public testing::Test {
protected:
    // The scripts build their URLs from this global, so it must be set before a test body runs.
    void SetUp() override { lua.State->SetGlobal("server", server.Url()); }

    Testing::TestContext context;
    Testing::TestScripts lua;
    Testing::HttpServer server;
};

TEST_F(WebRequestBindingsTest, ScriptsSetEveryFieldOfTheInfoButCannotReadItsCallbacks) {
    // Reads the defaults first, then gives each plain field a value other than its default, so a
    // setter without effect would show. The callbacks can be set, but reading one raises an error.
    ASSERT_TRUE(lua.Passes(R"lua(
        local info = Game.Logic.WebRequestInfo()
        equal({info.path, info.alertTxt, info.tryCount, info.timeout, info.useRandom, info.webRequest, info.args,
               info.isHttps, info.isSkipCert, info.isPost, info.headerArgs, info.noUseBack},
              {"", "", 3, 8, false, nil, "", false, false, false, "", false})
        info.path, info.alertTxt, info.tryCount, info.timeout, info.useRandom = "http://a/b", "again?", 1, 2, true
        info.args, info.isHttps, info.isSkipCert, info.isPost, info.headerArgs, info.noUseBack =
            "{}", true, true, true, '{"X": "1"}', true
        info.webRequest = Engine.WebRequest.Get("http://a/c")
        equal({info.path, info.alertTxt, info.tryCount, info.timeout, info.useRandom, info.args, info.isHttps,
               info.isSkipCert, info.isPost, info.headerArgs, info.noUseBack, info.webRequest.url},
              {"http://a/b", "again?", 1, 2, true, "{}", true, true, true, '{"X": "1"}', true, "http://a/c"})
        info.webSucceCallback = function() end
        info.webFailCallback = function() end
        fails("write-only", function() return info.webSucceCallback end)
        fails("write-only", function() return info.webFailCallback end)
        fails("", Game.Logic.WebRequest, nil, nil)
    )lua"));
}

TEST_F(WebRequestBindingsTest, ARunEndsInTheSuccessOrTheFailureCallbackOfTheScript) {
    server.Serve("/ok", "answer");
    // run returns its table while the request is still under way, and the callbacks fill it in
    // later. info is local to run, so the request must keep the callbacks alive after run has
    // returned. With one try and no backup, /missing fails after a single request.
    ASSERT_TRUE(lua.Passes(R"lua(
        local function run(path)
            local info, outcome = Game.Logic.WebRequestInfo(), {}
            info.path, info.tryCount, info.noUseBack, info.args = server .. path, 1, true, "my args"
            info.webSucceCallback = function(body, args) outcome.body, outcome.args = body.text, args end
            info.webFailCallback = function(asset, err) outcome.asset, outcome.err = asset, err end
            Game.Logic.WebRequest(info, Game.Logic.VersionAsset(path, "", "", "")):Download()
            return outcome
        end
        ok, missing = run("/ok"), run("/missing")
    )lua"));
    // The two requests run side by side, so both ends are awaited before anything is compared.
    ASSERT_TRUE(context.StepUntil([&] { return lua.Eval<bool>("ok.body ~= nil and missing.err ~= nil"); }));
    // The script's args come back with the body, and the asset given to WebRequest comes back with
    // the error. The fields of the opposite callback must still be nil, which shows that each run
    // called just one of the two.
    EXPECT_TRUE(lua.Passes(R"lua(
        equal({ok.body, ok.args, ok.err}, {"answer", "my args", nil})
        equal({missing.body, missing.asset.Path}, {nil, "/missing"})
        assert(missing.err:find("404"), missing.err)
    )lua"));
}

}  // namespace
