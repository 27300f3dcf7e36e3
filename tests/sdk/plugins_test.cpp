/*
 * Drives the error reporter, the performance monitor and the screen recorder from scripts, and
 * compares the calls that arrive at the host. The fixture gives the scripts two ways in: api for
 * direct calls and named for calls by name with one text. In the scripts, calls() returns the host
 * calls made since it was last asked, so a bare calls() clears the list. Host answers arrive with
 * game time, so a test must step before it relies on a plugin being ready.
 */
#include "engine/runtime/preferences.h"
#include "tests/support/sdk_fixture.h"

namespace {

using testing::HasSubstr;

struct Plugins : Testing::SdkFixture {
    void SetUp() override {
        // Globals, so that later scripts in the same state see them. A fatal failure here keeps
        // the test body from running.
        ASSERT_TRUE(lua.Passes("api = Game.Logic.TavoroApi; named = Game.Logic.Utils.SdkCallFunc"));
    }
};

TEST_F(Plugins, WithoutTheSdkTheLaunchHandsOutTheDomainAndStartsOnlyTheReporter) {
    // The domain has to be in the settings before OnContextComplete hands it out.
    Engine::PackageSettings::Set({{"plugins", {{"default_domain", "d"}}}});
    context->SdkManager()->OnContextComplete();
    EXPECT_TRUE(lua.Passes("equal(calls(), {}); equal(named('GetBuglyDeveloperId', ''), nil)"));

    // The same call made no host calls with the SDK in use; with this flag it passes the domain on
    // three times and starts the reporter.
    context->NoSdk = true;
    context->SdkManager()->OnContextComplete();
    EXPECT_TRUE(lua.Passes(R"lua(
        equal(calls(), {'setDomainName("d")', 'setDomainName("d")', 'setDomainName("d")', 'init("7")'})
        equal({named("GetBuglyAppId", ""), named("GetGeTuiAppid", ""), api.AppId, api.ProjectId}, {"7", "7", "81", "30"})
    )lua"));
}

TEST_F(Plugins, TheReporterTakesPiecesOnceAnsweredAndRestartsWhenSwitchedBackOn) {
    context.Runtime.Prefs().SetString("last_login_name", "ann");
    // What is sent before the answer is dropped, and so is a nil user. Messages are split at @@@:
    // two pieces are too few for an error and send nothing, while of four the first three are
    // used. Switching the reporter off drops account ids; switching it on starts it again, and
    // after that answer the account goes through.
    EXPECT_TRUE(lua.Passes(R"lua(
        api.Init()
        api.SetBuglyAccountId("too early")
        step(0.2)
        api.SetBuglyUserId(nil)
        named("SendBuglyErrorMessage", "name@@@no stack")
        named("SendBuglyErrorMessage", "n@@@r@@@s@@@dropped")
        named("SetBuglyCustomInfo", "k@@@v@@@d")
        equal(calls(), {'init("7")', 'sendCustomMsg("roleName", "ann", "角色名称")', 'sendErrorMsg("n", "r", "s", "7")',
                        'sendCustomMsg("k", "v", "d")'})

        api.WobrixEnabled = false
        api.SetBuglyAccountId("off")
        api.WobrixEnabled = true
        step(0.2)
        api.SetBuglyAccountId("on")
        equal(calls(), {'init("7")', 'setAccount("on")'})
    )lua"));
}

TEST_F(Plugins, AScriptErrorIsSentAsOneWithItsTraceback) {
    EXPECT_TRUE(lua.Passes("api.Init(); sdk:InitSdk(); step(0.2)"));
    // Replaces a handler with one that raises. The chunk name push.lua is what the stack check
    // below looks for.
    lua.State->DoString("function SdkManager.Instance:PushMessageArrive() error('boom') end", "push.lua");
    EXPECT_TRUE(lua.Passes("send('SdkGameObject', 'PushMessageArrive', '')"));

    const auto reports = host->CallsOf("sendErrorMsg");
    // Fatal, because the first report is indexed next.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].Text(0), "LuaException");
    EXPECT_THAT(reports[0].Text(1), testing::AllOf(HasSubstr("boom"), HasSubstr("stack traceback:")));
    EXPECT_THAT(reports[0].Text(2), HasSubstr("push.lua"));
    // Reports that scripts send themselves carry "7" in this place, as in the test above.
    EXPECT_EQ(reports[0].Text(3), "8");
}

TEST_F(Plugins, TheMonitorUploadsEveryFiveSecondsAcrossASoftRestart) {
    context->RemoteResVersion = "1.2";
    // The resource version set above and quality level 4, which is named super, both go into the
    // start call.
    EXPECT_TRUE(lua.Passes(R"lua(
        SystemSettingManager = {Instance = {GetQualityLevel = function() return 4 end}}
        api.InitId()
        named("StartCollect", "")
        equal(calls(), {'init("7", "", "{"inner_version":"1.2","quality":"super"}")'})
    )lua"));
    // Ends the host's run before the restart. The monitor is not started again by the script, so
    // the uploads below come from the earlier start.
    Engine::HostBridge::EndRun();
    context.Restart();
    // At one upload every five seconds, 10.5 seconds hold two.
    context.Advance(10.5);

    const auto uploads = host->CallsOf("insertGameInfo");
    ASSERT_EQ(uploads.size(), 2);
    // The upload's first argument is a JSON list; its first element is the sample.
    const Support::Json sample = Support::ParseJson(uploads[1].Text(0)).at(0);
    std::vector<std::string> groups;
    for (const auto& group : sample.items())
        groups.push_back(group.key());
    // ElementsAre also checks the order, so the keys must stay in the order in which they were
    // written.
    EXPECT_THAT(groups, testing::ElementsAre("frameTimes", "ts", "targetFrameRate", "fps_jitter_count",
                                             "memory_bytes", "internal_timenanoseconds", "render_count",
                                             "memory_count", "render_bytes"));
    // The counters travel as text and are converted before they are compared.
    for (const char* counter : {"lua_memory", "total_used_memory"})
        EXPECT_GT(std::stoll(sample["memory_bytes"][counter].get<std::string>()), 10'000) << counter;

    // Drops the uploads first. A known name is passed to the host and an unknown one is just
    // logged. Switching the monitor off sends stop(), and the six seconds after it would include
    // an upload if the timer were still running.
    EXPECT_TRUE(lua.Passes(R"lua(
        calls()
        api.CallProfiler("StartTag", "boss")
        api.CallProfiler("Dance", "")
        api.ProfileEnabled = false
        api.StartTag("off")
        step(6)
        equal(calls(), {'beginTag("boss")', 'stop()'})
    )lua"));
    EXPECT_TRUE(context.Log.Has("CallProfiler=>Dance, "));
}

// The monitor names the game's graphics quality from what the scripts answer, as a whole number, else from
// the preference "GameQualityLev", else as 2.
TEST_F(Plugins, TheQualityIsTheScriptsWholeNumberElseThePreferenceElseMiddle) {
    SetHost(R"({"answers": {"profiler": {"outcome": "failure"}}})");  // so that each start asks again
    struct Case {
        // Null stands for a game without the manager, unlike a manager whose answer is nil.
        const char* answer;  // the body of GetQualityLevel, or nothing for a game without the manager
        std::optional<int> preference;
        const char* quality;
    };
    // Levels 1 to 4 are low, middle, high and super, and 7 also gives high. The text '3' counts as
    // a whole number; 2.5 does not, so preference 4 decides and gives super. With neither an
    // answer nor a preference, the level is 2.
    for (const Case& c : {Case{"return 1", 4, "low"},
                          {"return '3'", {}, "high"},
                          {"return 7", {}, "high"},
                          {"return 2.5", 4, "super"},
                          {"return nil", 1, "low"},
                          {nullptr, 4, "super"},
                          {nullptr, {}, "middle"}}) {
        auto& prefs = context.Runtime.Prefs();
        // The key is deleted when a case has no preference, or the value from the case before
        // would still count.
        c.preference ? prefs.SetInt("GameQualityLev", *c.preference) : prefs.DeleteKey("GameQualityLev");
        // Doubled braces come out of the formatting as single ones. Assigning nil removes the
        // manager that an earlier case defined.
        const std::string manager =
            c.answer
                ? fmt::format("SystemSettingManager = {{Instance = {{GetQualityLevel = function() {} end}}}}",
                              c.answer)
                : "SystemSettingManager = nil";
        lua.State->DoString(manager, "quality.lua");
        // The bare calls() clears the list, so that the first entry is this case's start. The
        // final true makes find take the text literally and not as a pattern.
        EXPECT_TRUE(lua.Passes(fmt::format(R"lua(
            calls()
            api.InitId()
            api.StartCollect()
            step(0.2)
            local init = calls()[1]
            assert(init:find('"quality":"{}"', 1, true), init)
        )lua",
                                           c.quality)))
            << (c.answer ? c.answer : "no manager");
    }
}

TEST_F(Plugins, TheMonitorCanStartAgainAfterAFailureAndIgnoresAnAnswerOnceStopped) {
    SetHost(R"({"answers": {"profiler": {"outcome": "failure"}}})");
    // The second StartCollect comes before the first has been answered. Neither manager nor
    // preference is set, hence middle.
    EXPECT_TRUE(lua.Passes(R"(
        api.InitId()
        api.StartCollect()
        api.StartCollect()
        step(0.2)
        assert(calls()[1]:find('"quality":"middle"'))
    )"));
    SetHost("{}");
    // Stopped before the answer arrives: in six seconds the start is the one call, with no upload.
    EXPECT_TRUE(lua.Passes("api.StartCollect(); api.StopCollect(); step(6); equal(#calls(), 1)"));
}

TEST_F(Plugins, TheRecorderStartsOnceAndPassesTextsAndFailuresOn) {
    // An update before the recorder is switched on is dropped, and switching it on, off and on
    // again yields one init. In the update, nil goes out as null while an empty text stays empty.
    EXPECT_TRUE(lua.Passes(R"lua(
        api.InitId()
        api.UpdateScreenRecordingGameInfo("off")
        api.PushEnabled = true
        for _, on in ipairs{true, true, false, true} do api.ScreenRecordingEnabled = on end
        api.UpdateScreenRecordingGameInfo("a", "1", nil, "", "s", nil)
        equal(calls(), {'init("7")', 'updateGameInfo("a", "1", null, "", "s", null)'})
    )lua"));
    // Both host methods now fail, but with different results: the update raises the error in the
    // script, while setting the domain returns normally.
    host->Fail("updateGameInfo");
    host->Fail("setDomainName");
    EXPECT_TRUE(lua.Passes(
        "fails('the host failed', api.UpdateScreenRecordingGameInfo); api.SetScreenRecordDomain('d')"));
}

}  // namespace
