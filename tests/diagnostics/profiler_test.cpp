/*
 * Drives the profiler with frames of chosen length and compares the samples and alarms that the
 * host receives. The fixture plays the host's part: Init, the "init" answer with its time stamp
 * and limits, then StartCollect. After that, engine steps alone move the clock, close a sample
 * about every second and trigger uploads. Alarm tests count whole seconds at a given frame rate,
 * and the tag tests use the sampler without the profiler around it. The profiler is a single
 * shared instance.
 */
#include <gmock/gmock.h>

#include "diagnostics/profiler/apm_profiler.h"
#include "diagnostics/profiler/profiler_ctrl.h"
#include "engine/assets/texture.h"
#include "engine/scene/game_object.h"
#include "support/error.h"
#include "support/json.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_engine.h"

namespace {

using Diagnostics::APMProfiler;
using Support::Json;
using testing::ElementsAre;
using testing::IsEmpty;

struct Profiler : testing::Test {
    // Runs the frame that only starts the clock.
    void Start(Json limits = nullptr) {
        // Tests name only the limits they are about; the status that goes with them is added here.
        // Without limits, exceptionArg is null.
        if (!limits.is_null())
            limits["exception_mark_status"] = 1;
        monitor.Init("7", nullptr, "", "{}");
        monitor.OnMsg(
            Json{{"type", "init"}, {"status", true}, {"ts", "5000"}, {"exceptionArg", limits}}.dump());
        monitor.StartCollect();
        engine.Runtime.Step(0);
    }
    // Powers of two add up to a second exactly.
    void Seconds(int count, int fps) {
        for (int frame = 0; frame < count * fps; ++frame)
            engine.Runtime.Step(1.0 / fps);
    }
    // Gives the first argument of each recorded call of the method, leaving the record in place,
    // so the results grow over a test.
    std::vector<std::string> Sent(std::string_view method) const {
        std::vector<std::string> texts;
        for (const auto& call : host.CallsOf(method))
            texts.push_back(call.Text(0));
        return texts;
    }
    std::vector<std::string> Alarms() const { return Sent("thresholdMonitorU2N"); }

    Testing::TestEngine engine;
    Testing::RecordingHost host;
    APMProfiler& monitor = APMProfiler::Instance();
};

// The first three frames add up to 1033.3 ms and close a sample at 5000 + 1033 = 6033; the fourth
// closes one at 7033. The stamps count from the host's "ts", not from the wall clock set here.
// Main thread time is that of the sample's last frame. The Lua callback's 3 becomes 3072 bytes,
// and 4 x 2 pixels at four bytes make 32.
TEST_F(Profiler, UploadsTheTextThatTheServiceExpects) {
    const auto texture = Engine::Create<Engine::Texture2D>(4, 2);
    Engine::Time().WallStart = std::chrono::system_clock::from_time_t(1'700'000'000);
    engine.Runtime.TargetFrameRate = 45;
    monitor.luaMemoryCb = [] { return 3; };
    monitor.ResetProfilerTag(
        "{Main Thread|17|1}, {}{Game Object Count|1|3}{Texture Memory|1|2}{Asset Count|1|3}{Other|16|5}");
    Start();
    monitor.SetCollectTime(2);
    for (const double seconds : {0.0333, 0.25, 0.75, 1.0})
        engine.Runtime.Step(seconds);

    const auto counters = [](std::string_view mainThread) {
        return fmt::format(R"("targetFrameRate":"45","fps_jitter_count":"0",)"
                           R"("memory_bytes":{{"lua_memory":"3072","texture_memory":"32"}},)"
                           R"("internal_timenanoseconds":{{"main_thread":"{}"}},)"
                           R"("memory_count":{{"game_object_count":"1","asset_count":"1"}},)"
                           R"("virtualtexturing_frequencyhz":{{"other":"0"}})",
                           mainThread);
    };
    EXPECT_THAT(Sent("insertGameInfo"),
                ElementsAre(R"([{"frameTimes":[33.3,250,750],"ts":"6033",)" + counters("750") +
                            R"(},{"frameTimes":[1000],"ts":"7033",)" + counters("1000") + "}]"));
}

// Fourteen seconds give two uploads. The second spans seconds 8 to 14 but keeps only 10 to 14, so
// its first stamp is 5000 + 10 * 1000 = 15000. Nothing is left to collect right after an upload.
TEST_F(Profiler, KeepsTheLastFiveSamplesEachWithOnlyItsOwnFrames) {
    Start();
    monitor.SetCollectTime(7);
    Seconds(14, 2);
    ASSERT_EQ(Sent("insertGameInfo").size(), 2);
    const Json upload = Json::parse(Sent("insertGameInfo")[1]);
    ASSERT_EQ(upload.size(), 5);
    EXPECT_EQ(upload[0]["ts"], "15000");
    for (const Json& sample : upload)
        EXPECT_EQ(sample["frameTimes"].dump(), "[500,500]");
    EXPECT_EQ(monitor.GetJsonData(), "[]");
}

TEST_F(Profiler, DoesNotCountTheTimeOutOfFocusAsAFrame) {
    Start();
    engine.Runtime.SetFocused(false);
    // Counted as a frame, these 30 seconds would stand in the sample ahead of the 1000 ms.
    engine.Runtime.Step(30);
    Seconds(1, 1);
    EXPECT_THAT(monitor.GetJsonData(), testing::StartsWith(R"([{"frameTimes":[1000],)"));
}

TEST_F(Profiler, RaisesTheLowFpsAlarmAgainOnlyAfterItsCoolDown) {
    engine.Runtime.TargetFrameRate = 33;  // 50% is 16, in whole numbers
    // Seconds are judged in windows of three. The first window has one slow second, too few for
    // the limit of two; the next has three and raises the alarm with that count. The cool-down of
    // four then skips seconds 7 to 9, and 10 to 12 form the next window.
    Start({{"exception_fps_val", 50},
           {"exception_low_fps_cd", 3},
           {"exception_low_fps_num", 2},
           {"exception_cold_cd", 4}});
    Seconds(2, 16);
    Seconds(1, 8);
    EXPECT_THAT(Alarms(), IsEmpty());
    Seconds(3, 8);
    EXPECT_THAT(Alarms(), ElementsAre(R"({"1":"3"})"));
    Seconds(5, 8);  // the fourth is the first that counts again
    EXPECT_EQ(Alarms().size(), 1);
    Seconds(1, 8);
    EXPECT_EQ(Alarms().size(), 2);
}

// The rate changes by 16 each second, above the limit of 10. Windows last five seconds: the first
// has 4 changes, as its first second has nothing before it. The window ending at 10 falls into the
// cool-down that runs to 11, so the next alarm comes at 15, with 5 changes.
TEST_F(Profiler, RaisesTheJitterAlarmAtTheEndOfAWindowOutsideItsCoolDown) {
    Start({{"exception_fps_jitter", 10}, {"exception_fps_jitter_num", 3}, {"exception_cold_cd", 6}});
    for (int second = 0; second < 14; ++second) {
        EXPECT_EQ(Alarms().size(), second < 5 ? 0 : 1) << second;
        Seconds(1, second % 2 ? 32 : 16);
    }
    Seconds(1, 16);
    EXPECT_THAT(Alarms(), ElementsAre(R"({"2":"4"})", R"({"2":"5"})"));
}

TEST_F(Profiler, SendsTheBigJankAlarmOnceEvenAcrossAFrameOfNoLength) {
    Start({{"exception_big_jank", 1}, {"exception_cold_cd", 2}});
    // Twelve frames of 62.5 ms and one of 250 ms make exactly one second, with the long frame at
    // its end.
    const auto jankySecond = [&] {
        for (int frame = 0; frame < 12; ++frame)
            engine.Runtime.Step(0.0625);
        engine.Runtime.Step(0.25);
    };
    jankySecond();
    // A frame of no length right after a full second must not close that second again and repeat
    // its alarm.
    engine.Runtime.Step(0);
    jankySecond();
    EXPECT_THAT(Alarms(), ElementsAre(R"({"4":"1"})"));
    Seconds(2, 16);
    EXPECT_EQ(Alarms().size(), 1);
    jankySecond();
    EXPECT_EQ(Alarms().size(), 2);
}

// Before the host's answer, neither call reaches it. After its stop, a new start is still passed
// on as "start()", but the six seconds that follow leave no insertGameInfo call.
TEST_F(Profiler, RefusesToCollectBeforeTheAnswerAndNeverSamplesAfterTheHostsStop) {
    monitor.StartCollect();
    monitor.StartTag("early");
    EXPECT_THAT(host.Take(), IsEmpty());
    // 18 is refused as a tag's second part, here and in a tag text; 17 is accepted elsewhere in
    // these tests.
    EXPECT_THROW(monitor.AddProfilerTag("x", 18, 0), Support::ArgumentError);

    Start();
    monitor.OnMsg(R"({"type":"stop","status":true})");
    Start();
    Seconds(6, 2);
    EXPECT_THAT(host.Take(), ElementsAre(R"(init("7", "", "{}"))", "start()", "stop()",
                                         R"(init("7", "", "{}"))", "start()"));
}

TEST(ProfilerTags, ATagTextReplacesEveryTagByThoseInBracesEachWithItsThreeParts) {
    const Testing::TestEngine engine;
    Diagnostics::ProfilerCtrl sampler([] { return 0; });
    // One update of a second closes one sample. Its object members are the tag groups; plain
    // values and the frame list are passed over.
    const auto groupsOfOneSample = [&](std::string_view tags) {
        sampler.SetInitProfiler(tags);
        sampler.StartRecord();
        sampler.OnUpdate(1);
        const Json sample = Json::parse(sampler.GetJsonData()).at(0);
        std::vector<std::string> groups;
        for (const auto& group : sample.items()) {
            if (group.value().is_object())
                for (const auto& entry : group.value().items())
                    groups.push_back(group.key() + "." + entry.key());
        }
        return groups;
    };
    sampler.AddProfilerTag("Old", 1, 3);
    EXPECT_THAT(
        groupsOfOneSample("x}{Main Thread|17|1}, {}{Asset Count|1|3|more}{Asset Count|14|2}{Open|1|2"),
        ElementsAre("internal_timenanoseconds.main_thread", "memory_count.asset_count"))
        << "the tag added before is gone, a name counts once, and a tag needs both braces";
    EXPECT_THAT(groupsOfOneSample(""), IsEmpty());

    // Too few parts or a part that is no number is an error of the text, while a number out of
    // range is an error of the argument.
    EXPECT_THROW(sampler.SetInitProfiler("{Asset Count|1}"), Support::Error);
    EXPECT_THROW(sampler.SetInitProfiler("{Asset Count|one|3}"), Support::Error);
    EXPECT_THROW(sampler.SetInitProfiler("{Asset Count|18|3}"), Support::ArgumentError);
}

}  // namespace
