/*
 * Gathers frame times and counter readings into one JSON text per second and hands the waiting
 * texts over as an array. OnUpdate adds frames to the running second; when that is full, the
 * threshold watch judges it, OnTimeUp turns it into a sample, and an alarm goes out last. Tags are
 * set up before StartRecord, which marks those present for reading. The stamps build on the latest
 * reading of the device's clock, which Init, UpdateServerTime and OnTimeUp share.
 */
#include "diagnostics/profiler/profiler_ctrl.h"

#include <algorithm>

#include <fmt/chrono.h>
#include <fmt/ranges.h>

#include "engine/runtime/clock.h"
#include "engine/runtime/counters.h"
#include "engine/runtime/runtime.h"
#include "support/error.h"
#include "support/json.h"
#include "support/text.h"

namespace Diagnostics {
namespace {

constexpr float kSampleSeconds = 1;
constexpr size_t kMaxSamples = 5;
// The index of "timenanoseconds" in kUnitNames; the two must stay in step.
constexpr int32_t kNanoseconds = 1;

// By number, from 1 as in Engine::CounterCategory.
constexpr std::string_view kCategoryNames[] = {"memory",           "input",     "vr",    "loading", "network",
                                               "lighting",         "particles", "video", "audio",   "ai",
                                               "animation",        "physics",   "gui",   "scripts", "render",
                                               "virtualtexturing", "internal"};
// By number, from 0.
constexpr std::string_view kUnitNames[] = {"undefined", "timenanoseconds", "bytes",
                                           "count",     "percent",         "frequencyhz"};

// Since 1970 by the local wall clock, so the time zone counts.
int64_t DeviceMillis() {
    using namespace std::chrono;
    const auto now = Engine::Time().WallNow();
    const std::tm local = fmt::localtime(system_clock::to_time_t(now));
    // tm_gmtoff is in seconds east of UTC, so at UTC+2 this adds 7,200,000 ms. Both readings
    // behind a stamp contain the offset, so it cancels out there while the zone's offset stays the
    // same.
    return duration_cast<milliseconds>(now.time_since_epoch() + seconds(local.tm_gmtoff)).count();
}

int32_t TagNumber(const std::string& text) {
    const auto number = Support::ParseNumber<int32_t>(text);
    if (!number)
        throw Support::FormatError("\"{}\" is no category or unit number", text);
    return *number;
}

}  // namespace

void ProfilerCtrl::Init() {
    mDeviceMillis = DeviceMillis();
}

void ProfilerCtrl::UpdateServerTime(int64_t serverTime) {
    // Bounded, so that no time from outside can overflow the sums made with it.
    constexpr int64_t kLimit = INT64_MAX / 4;
    // With a device reading of 1,000 and a server time of 5,000 the difference is 4,000; a sample
    // closed at device time 2,000 is then stamped 6,000. OnTimeUp renews the reading, so the
    // difference always refers to the latest one.
    mTimeDiff = std::clamp(serverTime, -kLimit, kLimit) - mDeviceMillis;
}

void ProfilerCtrl::ThresholdMonitoring(const ProfilerCb& bean, AlarmSender sender) {
    // A message without limits sets them all to 0, which also switches the watch off, as that runs
    // only with exception_mark_status at 1.
    mWatch.SetLimits(bean.exceptionArg);
    mAlarmSender = std::move(sender);
}

void ProfilerCtrl::AddProfilerTag(const std::string& name, int32_t categoryId, int32_t unitId) {
    // The name alone is the key: a second tag of the same name is ignored, whatever its numbers,
    // and before they are checked.
    if (std::ranges::count(mTags, name, &ProfilerInfo::name))
        return;
    if (categoryId < 1 || categoryId > std::ssize(kCategoryNames) || unitId < 0 ||
        unitId >= std::ssize(kUnitNames))
        throw Support::ArgumentError("tag {}: no category {} or no unit {}", name, categoryId, unitId);
    // Both JSON names are made once here, as they are needed again for every sample. "Main Thread"
    // with 17 and 1 becomes "main_thread" in the group internal_timenanoseconds.
    mTags.push_back(
        {.name = name,
         .categoryId = categoryId,
         .isNanoseconds = unitId == kNanoseconds,
         .jsonName = Support::ToJsonText(Support::ReplaceAll(Support::ToLower(name), " ", "_")),
         .jsonTypeName = fmt::format("{}_{}", kCategoryNames[categoryId - 1], kUnitNames[unitId])});
}

void ProfilerCtrl::DeleteProfilerTag(const std::string& name) {
    std::erase_if(mTags, [&](const ProfilerInfo& tag) { return tag.name == name; });
}

void ProfilerCtrl::SetInitProfiler(std::string_view tags) {
    mTags.clear();
    // Without a '{', `open` is npos, the search for '}' from there fails too, and the loop ends.
    // Text outside braces is skipped, and so is a last tag that is never closed. When a tag
    // throws, those before it stay added.
    for (size_t open, close; (close = tags.find('}', open = tags.find('{'))) != tags.npos;) {
        const std::string_view tag = tags.substr(open + 1, close - open - 1);
        tags.remove_prefix(close + 1);
        if (tag.empty())
            continue;
        const std::vector<std::string> parts = Support::Split(tag, "|");
        if (parts.size() < 3)
            throw Support::FormatError("the tag \"{}\" lacks its category or unit", tag);
        AddProfilerTag(parts[0], TagNumber(parts[1]), TagNumber(parts[2]));
    }
}

void ProfilerCtrl::StartRecord() {
    // Clears the running second as well, so that frames from before the start do not end up in the
    // first sample.
    StopRecord();
    for (ProfilerInfo& tag : mTags)
        tag.isRecording = true;
}

void ProfilerCtrl::StopRecord() {
    mSamples.clear();
    mSecond = {};
    for (ProfilerInfo& tag : mTags)
        tag.isRecording = false;
}

void ProfilerCtrl::Dispose() {
    StopRecord();
    mTags.clear();
}

void ProfilerCtrl::OnUpdate(float time) {
    // Seven significant digits: a frame of 0.0166667 s is written as 16.6667.
    const std::string cost = fmt::format("{:.7G}", time * 1000);
    if (mSecond.frameCount++ > 0)
        mSecond.frameTimes += ',';
    mSecond.frameTimes += cost;
    // The fps is that of the times as they are uploaded, so the server arrives at the same figure.
    mSecond.totalMs += Support::ParseNumber<double>(cost).value_or(0);
    mSecond.timer += time;

    std::optional<ThresholdWatch::Second> closed;
    // 60 frames that add up to 1,000 ms give 60 fps; one frame of 2 s gives 0.5 and closes a
    // single sample. The timer restarts at 0, without the surplus.
    if (mSecond.timer >= kSampleSeconds)
        closed = {mSecond.frameCount / mSecond.totalMs * 1000, Engine::Runtime::Get().TargetFrameRate};
    // Must come before OnTimeUp, which writes the watch's jitter flag for this very second into
    // the sample. The alarm is sent after it, so a sender that calls GetJsonData finds that sample
    // included.
    const std::optional<std::string> alarm = mWatch.OnFrame(time, closed);
    if (closed)
        OnTimeUp();
    if (alarm && mAlarmSender)
        mAlarmSender(*alarm);
}

void ProfilerCtrl::OnTimeUp() {
    mDeviceMillis = DeviceMillis();
    // The object stays open here: AppendCounters adds its groups first, and the closing brace
    // follows on storing.
    std::string sample =
        fmt::format(R"({{"frameTimes":[{}],"ts":"{}","targetFrameRate":"{}","fps_jitter_count":"{:d}")",
                    mSecond.frameTimes, std::abs(mTimeDiff + mDeviceMillis),
                    Engine::Runtime::Get().TargetFrameRate, mWatch.IsFpsShake());
    mSecond.frameTimes.clear();
    mSecond = {.frameTimes = std::move(mSecond.frameTimes)};  // keeps its room

    AppendCounters(sample);
    // Without an upload the oldest sample makes room, so at most five wait.
    if (mSamples.size() >= kMaxSamples)
        mSamples.pop_front();
    mSamples.push_back(std::move(sample += '}'));
}

void ProfilerCtrl::AppendCounters(std::string& sample) const {
    // Groups stand in the order of their first entries.
    std::vector<std::pair<std::string_view, std::string>> groups;
    // Puts a comma before each member but the first of its group. The group names are views of a
    // literal or of the tags' own strings, which outlive this call.
    const auto add = [&](std::string_view group, std::string_view quotedName, const std::string& value) {
        auto found = std::ranges::find_if(groups, [&](const auto& entry) { return entry.first == group; });
        std::string& members =
            found == groups.end() ? groups.emplace_back(group, "").second : found->second += ',';
        fmt::format_to(std::back_inserter(members), R"({}:"{}")", quotedName, value);
    };

    // The group has the name that category 1 with unit 2 yields, so tagged memory counters in
    // bytes join the scripts' heap in one object. 2,048 kilobytes are written as 2097152.
    if (const int64_t kilobytes = mLuaMemory(); kilobytes >= 1)
        add("memory_bytes", R"("lua_memory")", fmt::to_string(kilobytes * 1024));
    for (const ProfilerInfo& tag : mTags) {
        const auto category = static_cast<Engine::CounterCategory>(tag.categoryId);
        const int64_t value = tag.isRecording ? Engine::Counters::Read(category, tag.name) : 0;
        // Times go out in milliseconds: 16,600,000 ns become "16.6". Other values are written as
        // whole numbers.
        add(tag.jsonTypeName, tag.jsonName,
            tag.isNanoseconds ? fmt::format("{:.7G}", static_cast<float>(value) * 0.000001f)
                              : fmt::to_string(value));
    }
    for (const auto& [group, members] : groups)
        fmt::format_to(std::back_inserter(sample), R"(,"{}":{{{}}})", group, members);
}

std::string ProfilerCtrl::GetJsonData() {
    return fmt::format("[{}]", fmt::join(std::exchange(mSamples, {}), ","));
}

}  // namespace Diagnostics
