#include <gmock/gmock.h>

#include "host/stand_in_host.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/message_sink.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_engine.h"

namespace {

using Engine::HostChannel;
using Engine::HostObject;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::MessageSink;

TEST(HostBridge, FailsACallWithoutAHostOrWithAResultOfAnotherType) {
    // No host exists yet at this point; the recording host below takes its place simply by being
    // constructed.
    EXPECT_THROW(HostObject::Activity().Call("ResetLight"), Support::Error);

    Testing::RecordingHost host;
    host.Return("GetNetworkType", 4);
    // A number is not converted to text. A method with no answer set fails as a bool but is an
    // empty optional as text.
    EXPECT_THROW(HostObject::Activity().CallText("GetNetworkType"), Support::Error);
    EXPECT_THROW(HostObject::Activity().CallBool("getWebCamUsePickMedia"), Support::Error);
    EXPECT_EQ(HostObject::Activity().CallText("GetGeTuiClientid"), std::nullopt);
}

TEST(HostBridge, DeliversMessagesOfOtherThreadsInOrderInALaterFrame) {
    Testing::TestEngine engine;
    const MessageSink& sink = MessageSink::Named("Receiver");
    // The channel is made on the test's thread, in the capture, and used on the other. The join
    // makes sure that all three messages are queued before the check.
    std::jthread([channel = HostChannel::ForThisRun()] {
        channel.Send("Receiver", "First", "a");
        channel.Send("Nobody", "Lost", "a secret");
        channel.Send("Receiver", "Second", "b");
    }).join();
    EXPECT_THAT(sink.Messages, IsEmpty());

    engine.Step();
    EXPECT_THAT(sink.Messages, ElementsAre("First a", "Second b"));
    // The log names the receiver and method of a message nobody takes, but not its content.
    EXPECT_TRUE(engine.Log.Has("Nobody.Lost"));
    EXPECT_FALSE(engine.Log.Has("a secret"));
}

TEST(HostBridge, KeepsTheAnswersOfAnEndedRunFromTheNext) {
    Testing::TestEngine engine;
    const Host::StandInHost host({.dataFolder = engine.Runtime.Options.DataFolder});
    const MessageSink& sink = MessageSink::Named("SdkGameObject");
    // This channel belongs to the run that is about to end. What it sent before and what it sends
    // after are both dropped, as is the host's login answer. The process channel's message
    // survives the change.
    const HostChannel old = HostChannel::ForThisRun();
    HostObject::Activity().Call("showLoginView");
    old.Send("SdkGameObject", "Queued", "");
    HostChannel::ForProcess().Send("SdkGameObject", "Lasting", "");

    Engine::HostBridge::EndRun();
    old.Send("SdkGameObject", "Late", "");
    HostChannel::ForThisRun().Send("SdkGameObject", "New", "");
    engine.Advance(1);
    EXPECT_THAT(sink.Messages, ElementsAre("Lasting ", "New "));
}

TEST(StandInHost, AnswersWhenAndHowItsSettingsSay) {
    Testing::TestEngine engine;
    // The failed login needs no delay and arrives first, the initialisation comes after 2 seconds
    // with its text passed on unchanged, and the payment stays unanswered.
    const Host::StandInHost host({.settings = Support::ParseJson(R"({"answers": {
        "init": {"delay": 2, "text": "garbage"}, "login": {"outcome": "failure"}, "pay": {"outcome": "silence"}}})")});
    const MessageSink& sink = MessageSink::Named("SdkGameObject");
    HostObject::Activity().Call("initSdk", {""});
    HostObject::Activity().Call("showLoginView");
    HostObject::Activity().Call("ShowChargeView", {"{}"});

    engine.Advance(1.9);
    EXPECT_THAT(sink.Messages, ElementsAre("OnloginOnFailed cancelled"));
    engine.Advance(0.2);
    EXPECT_THAT(sink.Messages, ElementsAre("OnloginOnFailed cancelled", "OnInitResult garbage"));
    EXPECT_THROW(HostObject::Activity().Call("noSuchMethod"), Support::NotImplementedError);
}

TEST(StandInHost, LogsEachCallWithItsSecretsMasked) {
    Testing::TestEngine engine;
    const std::string log = engine.Runtime.Options.DataFolder + "/host.log";
    const Host::StandInHost host({.logFile = log});
    const HostObject activity = HostObject::Activity();
    // The last two arguments are masked by their position here. The calls below hide a token
    // inside JSON and one inside an address, up to the next &.
    HostObject{"com.tavorogame.morvane.TXCos"}.Call("InitConfig", {activity, "12", "here", "hush", "hush"});
    activity.Call("ShowChargeView", {R"({"amount":6.0,"user":{"accessToken":"hush"}})"});
    activity.Call("SdkCallFunc", {"showVQWebDialog", "http://a/?token=hush&b=\xff\n"});
    // Bytes are logged by their count alone, and an empty value as null.
    activity.Call("shareImage", {Support::Bytes(3), 7, true, {}});

    EXPECT_EQ(
        Support::ReadTextFile(log),
        R"({"class":"com.tavorogame.morvane.TXCos","method":"InitConfig","args":[{"object":"Activity"},"12","here","***","***"]}
{"class":"Activity","method":"ShowChargeView","args":["{\"amount\":6.0,\"user\":{\"accessToken\":\"***\"}}"]}
{"class":"Activity","method":"SdkCallFunc","args":["showVQWebDialog","http://a/?token=***&b=�\n"]}
{"class":"Activity","method":"shareImage","args":[{"bytes":3},7,true,null]}
)");
}

}  // namespace
