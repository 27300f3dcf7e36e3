/*
 * Tests how the launch starts the SDK and how its bridges carry logins, payments, reports and
 * messages between scripts and host. SetHost decides, as JSON, how the host answers and after what
 * delay, and has to come before the request it is meant for. Time moves only as the tests step it,
 * so the waits and limits can be checked exactly. The SdkStart tests run the launch step itself,
 * while the Sdk tests talk to the bridges, mostly after StartSdk has completed a start.
 */
#include <thread>

#include "core/config/cs_version.h"
#include "core/launch/steps/sdk_start_processor.h"
#include "sdk/bridge/android_sdk.h"
#include "tests/support/log_capture.h"
#include "tests/support/sdk_fixture.h"

namespace {

// Runs the launch step in quick mode (false) or wait mode (true) and counts how often it reports
// its end.
struct SdkStart : Testing::SdkFixture {
    void Deal(bool waitMode) {
        // Set before the step is dealt with, since the mode decides whether it waits for the
        // answer.
        context->NeedWaitWebProcessorEnd = waitMode;
        // The fixture keeps no pointer to the step, so one that is still waiting must be held
        // elsewhere until it ends.
        const auto step = std::make_shared<Game::SdkStartProcessor>(*context);
        step->AddEndEvent([this] { ++ends; });
        step->Deal();
    }
    // Counts the starts still on the host's list; a script that calls calls() empties that list.
    size_t Starts() const { return host->CallsOf("initSdk").size(); }

    int ends = 0;
};

TEST_F(SdkStart, EndsWithAPromptAnswerAndTakesItsChannel) {
    SetHost(R"({"answers": {"init": {"delay": 0}}, "account": {"gid": "12", "pid": "34"}})");
    Deal(false);
    context.Step();
    EXPECT_EQ(ends, 1);
    // The account's gid becomes the platform channel and its pid the channel group.
    EXPECT_EQ(context->PlatformChannleId + '|' + context->ChannelGroupId, "12|34");
    EXPECT_TRUE(lua.Passes(
        R"lua(equal(calls(), {'GetNetworkType()', 'SdkCallFunc("UnityStart", "")', 'initSdk("")'}))lua"));

    // The SDK is already up, so the step ends at once without stepping the game and asks the host
    // for no second start.
    Deal(false);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(Starts(), 0);
}

TEST_F(SdkStart, InQuickModeLeavesADeferredCopyThatALateAnswerRemoves) {
    SetHost(R"({"answers": {"init": {"delay": 0.3}}, "account": {"gid": "0", "pid": "5"}})");
    Deal(false);
    // Still short of the 0.3 seconds that the answer takes: the launch has moved on, and the copy
    // waits in the list.
    context.Tick(2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(context->GetHaveWebProcessorList());
    context.Tick(5);
    EXPECT_FALSE(context->GetHaveWebProcessorList());
    // The late answer removes the copy but does not report a second end.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(context->ChannelGroupId, "666");
}

TEST_F(SdkStart, InWaitModeStartsASilentSdkAgainUntilTheNetworkIsGone) {
    SetHost(R"({"answers": {"init": {"outcome": "silence"}}})");
    Deal(true);
    // A silent host is asked again after a bit more than 300 ticks: one start so far, and three
    // after 602.
    context.Tick(300);
    EXPECT_EQ(Starts(), 1);
    context.Tick(302);
    EXPECT_EQ(Starts(), 3);
    EXPECT_EQ(ends, 0);

    // With the network gone the step gives up: no further start, one end, and an entry in the list
    // of failures.
    host->Return("GetNetworkType", "None");
    context.Tick(1000);
    EXPECT_EQ(Starts(), 3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(context->GetFailProcessorList().size(), 1);
}

TEST_F(SdkStart, AsksAgainAfterGarbageAndReplaysOnlyAGoodResult) {
    // Cut-off JSON counts as a failed start, after which the SDK may be started again.
    SetHost(R"({"answers": {"init": {"text": "{oops"}}})");
    Deal(true);
    context.Tick(10);
    EXPECT_TRUE(context.Log.Has("invalid JSON"));
    EXPECT_TRUE(lua.Passes("assert(not sdk:GetIsInit() and sdk:CheckCanInit(false))"));

    SetHost("{}");
    context.Tick(300);
    EXPECT_EQ(ends, 1);
    // The good result is replayed to a listener that comes later. The new host still has a single
    // start on record, so InitSdk asked for none.
    EXPECT_TRUE(lua.Passes("sdk:InitSdk(listener 'up'); equal(heard(), {{'up'}})"));
    EXPECT_EQ(Starts(), 1);
}

TEST_F(SdkStart, NeverTouchesTheHostWhenTheSdkIsSwitchedOff) {
    context->NoSdk = true;
    // Even wait mode ends at once here, as there is no answer to wait for.
    Deal(true);
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(host->calls, testing::IsEmpty());
}

using Sdk = Testing::SdkFixture;

TEST_F(Sdk, LoginWaitsForTheSdkAndKeepsItsTokenOutOfTheLog) {
    SetHost(R"({"answers": {"init": {"delay": 1}}, "account": {"userid": "ann"}})");
    // The login is asked for while the start, which takes one second, is still running. At 0.9
    // seconds there are two calls and neither is the login; at 1.4 the view has been opened and
    // answered. The time in the raw answer also becomes the timestamp.
    EXPECT_TRUE(lua.Passes(R"(
        sdk:InitSdk()
        sdk:ShowLoginView(listener "login", false)
        step(0.9)
        equal(#calls(), 2)
        step(0.5)
        equal(calls(), {'showLoginView()'})
        equal(heard(), {{"login"}})
        equal({sdk.userid, sdk.uid, sdk:GetLoginResult().gid}, {"ann", "", "1"})
        assert(#sdk.token > 10 and sdk.loginResultText:find(sdk.token, 1, true))
        local time = sdk.loginResultText:match('"time":"(%d+)')
        assert(time, sdk.loginResultText)
        equal(sdk.timestamp, time)
    )"));
    // The raw login text contains the token, so logging that text would fail here as well.
    EXPECT_FALSE(context.Log.Has(lua.Eval<std::string>("sdk.token")));
}

TEST_F(Sdk, ALoginThatNobodyWaitsForReachesTheScriptsAsAMessage) {
    StartSdk();
    // A login opened without a callback is announced by name alone. One that the host sends
    // unasked comes as a Login message with JSON, in which characters beyond ASCII are escaped.
    // Each result replaces the last one whole: the second has no token, so sdk.token becomes nil
    // and does not keep the old value.
    EXPECT_TRUE(lua.Passes(R"(
        sdk:ShowLoginView(nil, false)
        step(0.2)
        equal(heard(), {{"OnLoginOnFinish"}})
        send("SdkGameObject", "OnloginOnFinish", '{"userid":"安"}')
        equal(heard(), {{"HandleUnityMessage", "Login", [[{"uid":"","userid":"\u5B89","username":"","token":null,]] ..
            [["gid":null,"pid":null,"timestamp":null,"extension":"","unionTag":"","unionUID":"",]] ..
            [["loginResultText":"{\"userid\":\"\u5B89\"}"}]]}})
        equal(sdk.token, nil)
        send("SdkGameObject", "OnloginOnFinish", '{"token":"t","time":"1767052800"}')
        local _, name, result = unpack(heard()[1])
        equal({name, result:match('"timestamp":("[^"]*")')}, {"Login", '"1767052800"'})
        equal(sdk.timestamp, "1767052800")
    )"));
}

TEST_F(Sdk, TheLoginViewOpensAgainOnlyForAReloginOrOnceItHasClosed) {
    // The host stays silent, so a view counts as open until the test itself sends a result.
    SetHost(R"({"answers": {"login": {"outcome": "silence"}}})");
    StartSdk();
    // A failure closes the view, and so does an unreadable result, though scripts hear of neither.
    // The view counts as closed before the callback runs, so the callback can open the next one
    // with its own listener. Login() does nothing while that one is open. OnRelogin distinguishes
    // Show from show.
    EXPECT_TRUE(lua.Passes(R"(
        local function opens(isReLogin, callback)
            sdk:ShowLoginView(callback, isReLogin)
            return #calls() == 1
        end
        assert(opens(false) and not opens(false) and opens(true))
        send("SdkGameObject", "OnloginOnFailed", "cancelled")
        assert(opens(false))
        send("SdkGameObject", "OnloginOnFinish", "garbage")
        equal(heard(), {})

        -- A callback that turns the account down and asks for another.
        assert(opens(false, function() listener "first"(opens(false, listener "second")) end))
        send("SdkGameObject", "OnloginOnFinish", '{"token":"a"}')
        bridge:Login()
        equal(calls(), {})
        send("SdkGameObject", "OnloginOnFinish", '{"token":"b"}')
        equal(heard(), {{"first", true}, {"second"}})

        send("SdkGameObject", "OnRelogin", "Show")
        send("SdkGameObject", "OnRelogin", "show")
        equal(heard(), {{"OnChangeAccount"}, {"returnto_login", nil, true}})
    )"));
}

TEST_F(Sdk, SendsOnePaymentASecondAndNoneThatConvertedInPart) {
    StartSdk();
    const Testing::LogCapture log;
    // The refused payment at 0.5 seconds does not restart the wait: the one at 1.2 goes out, 1.2
    // after the first though 0.7 after the refused one. Pay and ShowChargeView share the limit.
    // The last table contains a function deep inside and is held back whole.
    EXPECT_TRUE(lua.Passes(R"lua(
        bridge:Pay({amount = 1}, listener "paid")
        step(0.5)
        bridge:Pay({amount = 2})
        step(0.7)
        bridge:ShowChargeView({amount = 3})
        step(1.2)
        bridge:Pay({amount = 4, extra = {list = {1, print}}})
        equal(calls(), {'ShowChargeView("{"amount":1.0}")', 'ShowChargeView("{"amount":3.0}")'})
        for _, call in ipairs(heard()) do equal(call[1], "OnSdkCallfunc") end
    )lua"));
    EXPECT_EQ(log.Count("Pay ignored: a payment request goes to the host at most once a second"), 1);
    // The path names the offending entry, with list positions counted from 1 as in Lua.
    EXPECT_TRUE(
        log.Has("该类型无法转成JsonData: function, in the field \"extra.list.2\" of the table given to "
                "Pay: nothing was sent"));
    EXPECT_FALSE(log.Has("StackTrace")) << log.Text();
}

TEST_F(Sdk, ForwardsReportsDialogsAndMessages) {
    SetHost(R"({"inputText": "[!]", "answers": {"roleReport": {"outcome": "silence"}}})");
    StartSdk();
    // A numeric time_reg is written back into the caller's own table as the text timeReg. A nil
    // role is sent as an empty object, and an image that is no text is neither sent nor answered.
    // The dialog returns hi with [!] added, less the brackets. While the scripts are not ready,
    // the back key opens the host's exit dialog and OnLoadRightAge is lost.
    EXPECT_TRUE(lua.Passes(R"lua(
        local role = {time_reg = 1234}
        bridge:SendExtendDataRoleLogin(role)
        equal(role.timeReg, "1234")
        assert(calls()[1]:find('"timeReg":"1234"', 1, true))

        bridge:SendExtendDataRoleCreate({})
        bridge:SendExtendDataRoleLevelUpdate(nil)
        bridge:ShareImage("png")
        bridge:ShareImage({}, listener "never")
        bridge:ShowInputDialog(7, 1, 2, 3, 4, 5, 6, "hi")
        send("SdkGameObject", "OnBackButtonClick", "")
        send("SdkGameObject", "OnLoadRightAge", "too early")
        step(0.2)
        equal(calls(), {'SendExtendDataRoleCreate("{}")', 'SendExtendDataRoleLevelUpdate("{}")', 'shareImage(<3 bytes>)',
                        'ShowInputDialog(7, 1, 2, 3, 4, 5, 6, "hi")', 'SdkCallFunc("ShowExitDailog", "")'})
        equal(heard(), {{"OnInputDialogClose", "7", "1", "hi!"}})

        for _, name in ipairs{"Logout", "ChangeAccount", "Enter", "MessageFromSDK"} do
            fails("not implemented", bridge[name], bridge, nil, nil)
        end
        fails("not implemented", bridge.SetSdkCallback, bridge, "a", print)
        fails("not implemented", bridge.SetMsgHandleFunc, bridge, "a", print)
    )lua"));
    // From here on both messages go to the scripts, and the host gets no call.
    context->InitLuaComplete = true;
    EXPECT_TRUE(lua.Passes(R"(
        send("SdkGameObject", "OnBackButtonClick", "")
        send("SdkGameObject", "OnLoadRightAge", "url")
        equal(heard(), {{"OnBackButtonClick"}, {"OnLoadRightAge", "url"}})
        equal(calls(), {})
    )"));
}

TEST_F(Sdk, BridgesWithoutACapabilityAnswerItsDefaults) {
    // These are static and outlive the test, hence the reset of IsInit at the end.
    Game::CSVersion::IsInit = true;
    Game::CSVersion::regionType = Game::SdkRegionType::Sea;
    const Support::ScopeExit restore([] { Game::CSVersion::IsInit = false; });
    // With no handler of the right type, the getters return empty values, the start stays undone
    // and its listener is not called. Calls on the iOS bridge return without an error.
    EXPECT_TRUE(lua.Passes(R"(
        equal(sdk:GetLanguage(), nil)
        sdk:InitSdk(listener "up")
        step(1)
        local sea = sdk.AndroidBridge
        equal({sdk:GetIsInit(), sdk:CheckCanInit(false), sea:GetLanguage(), sea:GetNotchHeight(), sea:GetImei()},
              {false, false, "", 0})
        equal(heard(), {})

        local ios = Engine.GameObject("Ios"):AddComponent(IosSdk)
        ios.IsShowLog = true
        equal({ios:GetIsInit(), ios:GetChannelNum(), ios.LogState, IosApi.GetNetworkType()}, {false, "", false, "WIFI"})
        ios:ShowAccountCenter()
        ios:MessageFromSDK("x")
    )"));
    EXPECT_EQ(context.Log.Count("The sdkHandler is not sub of type: "), 4);
    EXPECT_TRUE(
        context.Log.Has("IosSdk, The sdkHandler is not sub of type: Game.Logic.Sdk.IVqSdkHandlerForIOS && "
                        "Game.Logic.Sdk.ITvRhSdkHandlerForIOS"));
}

TEST_F(Sdk, AReleaseTaskWaitsAtLeastTenSecondsAndLetsTheSdkStartAgain) {
    StartSdk();
    int released = 0;
    // Asks for 3 seconds, less than the minimum of ten, so the minimum applies.
    context->SdkManager()->AndroidBridge()->GetSdkHandler()->StartReleaseInitTask(3, [&] { ++released; });
    // 198 ticks stay short of ten seconds and three more pass them, which puts a tick near 0.05
    // seconds.
    context.Tick(198);
    EXPECT_EQ(released, 0);
    context.Tick(3);
    EXPECT_EQ(released, 1);
    // StartSdk had completed a start; the release makes another one possible.
    EXPECT_TRUE(context->SdkManager()->CheckCanInit(false));
}

TEST_F(Sdk, TheHandlerKnowsTheThreadThatStartedItAndTheActivityIsThereOnlyWithAHost) {
    StartSdk();
    const auto sdkHandler = context->SdkManager()->AndroidBridge()->GetSdkHandler();
    EXPECT_TRUE(sdkHandler->IsMainThread()) << "the start recorded this thread";
    std::thread::id seenByWorker;
    bool isMainOnWorker = true;
    // Joined at once, so both results are written before they are read below.
    std::jthread([&] {
        seenByWorker = sdkHandler->GetMainThreadId();
        isMainOnWorker = sdkHandler->IsMainThread();
    }).join();
    // The worker gets the recorded id, not its own.
    EXPECT_EQ(seenByWorker, std::this_thread::get_id());
    EXPECT_FALSE(isMainOnWorker);
    EXPECT_EQ(Game::BaseSdkHandler::GetLuaState(), lua.State);

    EXPECT_EQ(Game::AndroidSdk::GetJavaObject(), Engine::HostObject::Activity());
    // Done last, because the activity cannot be reached once the host is gone.
    Engine::HostBridge::Install(nullptr);
    EXPECT_EQ(Game::AndroidSdk::GetJavaObject(), std::nullopt);
}

}  // namespace
