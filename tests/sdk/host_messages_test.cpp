/*
 * Sends texts to game objects as the host does and checks what arrives in the scripts, at the host
 * and in the log. A message is addressed by object name and method name, so the receivers must
 * exist under the right names before anything is sent. In the embedded scripts, send delivers a
 * text, and heard returns what has reached the scripts since it was last asked. The first test
 * tries malformed and hostile texts on many receivers; the rest pin down the older Android and iOS
 * bridges.
 */
#include "diagnostics/crash_reporter/wobrix.h"
#include "diagnostics/profiler/apm_profiler.h"
#include "engine/platform/input.h"
#include "launcher_ui/widgets/fix_screen_manager.h"
#include "patch/bridge/down_component.h"
#include "sdk/legacy/game_adr.h"
#include "sdk/legacy/game_ios.h"
#include "tests/support/sdk_fixture.h"

namespace {

// The object names Adr and Ios are the addresses that the scripts below send to. The components
// belong to their game objects; the fixture merely refers to them.
struct HostMessages : Testing::SdkFixture {
    Game::GameAdr& adr = Engine::GameObject::Create("Adr")->AddComponent<Game::GameAdr>();
    Game::GameIos& ios = Engine::GameObject::Create("Ios")->AddComponent<Game::GameIos>();
};

// Covers broken JSON, wrong field types, stray bytes, very deep nesting, and quotes or brackets
// that would end a Lua string if a text were pasted into code.
TEST_F(HostMessages, HostileTextsReachScriptsOnlyAsArgumentsAndBreakNoReceiver) {
    StartSdk();
    // Without this flag OnLoadRightAge does not reach the scripts, and the check of the texts
    // passed on unchanged would fail.
    context->InitLuaComplete = true;
    // Called so that the objects exist: the script sends to Wobrix and APMProfiler by name.
    Diagnostics::Wobrix::Instance();
    Diagnostics::APMProfiler::Instance();
    Engine::GameObject::Create("DownComponent")->AddComponent<Game::DownComponent>();
    Engine::GameObject::Create("FixScreenMgrObj")->AddComponent<Game::FixScreenManager>();
    // For each text, the receivers in the table get it first and the bare heard() drops whatever
    // they passed on. Then four methods must hand it over byte for byte, one of them under another
    // name: OnShowExitConfirmPanel arrives as OpenWindow. The global hacked stays nil unless a
    // text was run as code. The login at the end shows that the bridge still works after all of
    // this.
    EXPECT_TRUE(lua.Passes(R"lua(
        FixScreenManager = {Instance = {OnScreenDpChanged = function(_, text) listener "dp"(text) end}}
        Webcam.Init(nil, listener "photo")
        Speech.Init(nil, listener "said")
        COSClientUtil.Init(nil):SetCallBack(listener "down", listener "up")

        local texts = {
            "", " ", "'); hacked = true --", '"); hacked = true --', "]]; hacked = true --", "a\r\nb\0c", "{}{0}%s%n",
            "\255\254\192", '{"token":"\255"}', '{"text":', "[]", "null", "1e999", "$$$", ("["):rep(100000),
            '{"token":5,"gid":[],"text":{},"errCode":"0","type":7,"status":"x"}', '{"type":"init","status":true,"ts":"x"}',
        }
        local receivers = {
            SdkGameObject = "OnInitResult OnloginOnFinish OnloginOnFailed OnRelogin OnInputDialogClose " ..
                            "OnBackButtonClick MessageFromSDK",
            DownComponent = "DownloadPatchSucc DownloadPatchFail DownloadPatchEnd DownloadSubpackageSucc " ..
                            "DownloadSubpackageFail DownloadSubpackageEnd",
            Adr = "OnloginOnFinish OnInputDialogClose OnShowExitConfirmPanel OnRelogin", Ios = "MessageFromSDK",
            COSClientProxy = "SyncOperaResult MessageFromCOS", WebcamProxy = "MessageArrive",
            SpeechProxy = "MessageArrive", APMProfiler = "OnMsg", Wobrix = "OnMsg",
        }
        local verbatim = {PushMessageArrive = "PushMessageArrive", OnSdkCallfunc = "OnSdkCallfunc",
                          OnLoadRightAge = "OnLoadRightAge", OnShowExitConfirmPanel = "OpenWindow"}
        for _, text in ipairs(texts) do
            for object, methods in pairs(receivers) do
                for method in methods:gmatch("%S+") do send(object, method, text) end
            end
            heard()
            for method, scriptMethod in pairs(verbatim) do
                send("SdkGameObject", method, text)
                equal(heard(), {{scriptMethod, text}})
            end
            send("FixScreenMgrObj", "OnScreenDpChanged", text)
            equal(heard(), {{"dp", text}})
        end
        equal(hacked, nil)

        sdk:ShowLoginView(listener "login", false)
        step(0.2)
        equal(heard(), {{"login"}})
    )lua"));
    // A misspelt object or method in the script would otherwise pass unnoticed, as nothing would
    // be there to break.
    EXPECT_FALSE(context.Log.Has("has no receiver"));
}

TEST_F(HostMessages, TheOlderAndroidBridgeRelaysToTheScripts) {
    // The first login's token has its JSON escapes decoded into a quote and a line break; the
    // second login has no token and tells the scripts nothing. Square brackets are dropped from
    // dialog text, so [a]]b arrives as ab. OnRelogin sends returnto_login for both texts, but
    // clears the input and shows the login view just for Show.
    EXPECT_TRUE(lua.Passes(R"(
        LoginManager.Instance.model = {clear_account_input = function() listener "clear"() end}
        send("Adr", "OnloginOnFinish", [[{"token":"a\"}\n","gid":"1","pid":"2"}]])
        send("Adr", "OnloginOnFinish", [[{"gid":"1","pid":"2"}]])
        send("Adr", "OnInputDialogClose", '{"fromId":"7","actionType":"1","text":"[a]]b"}')
        send("Adr", "OnRelogin", "Show")
        send("Adr", "OnRelogin", "x")
        equal(heard(), {{"OnloginOnFinishNew", 'a"}\n', "1", "2"}, {"OnInputDialogClose", "7", "1", "ab"},
                        {"returnto_login"}, {"clear"}, {"OnShowLoginViewOnRelogin"}, {"returnto_login"}})
    )"));
}

TEST_F(HostMessages, TheOlderAndroidBridgeSendsFixedFormsAndTheBackKey) {
    context.Advance(1.2);
    const auto order =
        lua.Eval<Binding::Table>("{amount = 6, productId = 'gems', time_reg = 't', other = 1}");
    // Two requests at the same moment, of which one reaches the host: the list at the end holds a
    // single charge.
    adr.ShowChargeView(order);
    adr.ShowChargeView(order);
    adr.SendExtendDataRoleLogin(order);
    // The refused report throws and leaves no call behind, as the list below shows.
    EXPECT_THROW(adr.SendExtendDataRoleCreate(lua.Eval<Binding::Table>("{roleId = 5}")),
                 Support::ArgumentError);
    // The key is reported to the input first and reaches the bridge in the following steps.
    Engine::Input::Get().ReportBackKey();
    context.Step(2);

    using testing::HasSubstr;
    // The forms have fixed fields in a fixed order: those absent from the table are sent as null,
    // and time_reg goes out as timeReg.
    EXPECT_THAT(host->Take(),
                testing::ElementsAre(HasSubstr(R"({"amount":6,"productId":"gems","productName":null,)"),
                                     HasSubstr(R"("userMoney":null,"timeReg":"t","serverTime":null})"),
                                     "OnBackButtonClick()"));
}

TEST_F(HostMessages, TheOlderIosBridgeDispatchesByType) {
    std::string login;
    // Joins the three parts, so t, 1 and 2 give t12 and a swapped argument would show.
    ios.loginCallback = [&](const auto& token, const auto& gid, const auto& pid) {
        login = token + gid + pid;
    };
    ios.MessageFromSDK(R"({"type":"login_callback","token":"t","gid":"1","pid":"2"})");
    ios.MessageFromSDK(R"({"type":"share_callback"})");
    ios.MessageFromSDK(R"({"type":"dance"})");
    ios.MessageFromSDK("[]");
    EXPECT_EQ(login, "t12");
    // Of the three messages with a type, one is logged as unknown; a known type is not reported
    // for want of a callback.
    EXPECT_EQ(context.Log.Count("发送了无法处理的消息类型: "), 1);
    // An empty list is valid JSON but no message object, and is logged as a format error.
    EXPECT_TRUE(context.Log.Has("消息格式错误"));
}

}  // namespace
