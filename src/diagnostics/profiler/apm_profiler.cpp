/*
 * Controls when the performance monitor samples and uploads. Init asks the host to start, and its
 * answer arrives through OnMessage and OnMsg, which keep it in mProfilerBean; its status opens the
 * calls guarded by Allows. After StartCollect, Update measures the time between frames, feeds the
 * sampler and uploads once mCollectTime has passed. A "stop" message clears mIsTotalState, and
 * Update then does nothing more.
 */
#include "diagnostics/profiler/apm_profiler.h"

#include "diagnostics/profiler/profiler_log.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/engine_log.h"
#include "engine/scene/hidden_object.h"
#include "support/error.h"
#include "support/text.h"

namespace Diagnostics {

using ProfilerLog::Log;

APMProfiler& APMProfiler::Instance() {
    return Engine::HiddenSingleton<APMProfiler>();
}

void APMProfiler::Init(const std::string& appId, InitCallback callback, const std::string& deviceId,
                       const std::string& gameJson) {
    Engine::LogInfo("Performance monitor 1.17.9");
    if (appId.empty())
        return;
    // Stored before the host is called, so an answer that arrives during the call finds it.
    mInitCb = std::move(callback);
    mProfiler.Init(appId, deviceId, gameJson);
}

void APMProfiler::Dispose() {
    mProfiler.Dispose();
    mProfilerBean.reset();
}

bool APMProfiler::Allows(std::string_view action) const {
    if (!IsInit())
        Log("{}被阻拦，尚未初始。", action);
    return IsInit();
}

void APMProfiler::StartCollect() {
    // Allows comes first, so a refusal is logged whatever mIsCollect says. A second start while
    // collecting does nothing.
    if (!Allows("开始启动数据采集") || mIsCollect)
        return;
    // Without this, the time spent stopped could count as one long frame.
    mLastFrameTime.reset();
    mIsCollect = true;
    mProfiler.StartCollect();
}

void APMProfiler::StopCollect() {
    if (!Allows("暂停数据采集") || !mIsCollect)
        return;
    // mTimer keeps its value: stopped at 3 of 5 seconds, the monitor uploads after 2 more seconds
    // of sampled frames.
    mIsCollect = false;
    mLastFrameTime.reset();
    mProfiler.StopCollect();
}

void APMProfiler::SetCollectTime(float seconds) {
    // Update reads this at each sampled frame, so a change also applies to the interval under way.
    // With 0, each sampled frame uploads.
    if (Allows("设置采集间隔时间"))
        mCollectTime = seconds;
}

void APMProfiler::StartTag(const std::string& tag) {
    if (Allows("开始记录标签") && !tag.empty())
        mProfiler.BeginTag(tag);
}

void APMProfiler::StopTag(const std::string& tag) {
    if (Allows("结束记录标签"))
        mProfiler.EndTag(tag);
}

void APMProfiler::ShowLog() {
    ProfilerLog::ShowLog();
    mProfiler.ShowLog();
}

void APMProfiler::SetDomainName(const std::string& domainName) {
    if (!domainName.empty())
        mProfiler.SetDomainName(domainName);
}

void APMProfiler::SetUserId(const std::string& userId) {
    if (userId.empty())
        Log("用户id无效");
    else
        mProfiler.SetUserId(userId);
}

void APMProfiler::SetExpand(const std::string& expand) {
    if (expand.empty())
        Log("拓展参数无效");
    else
        mProfiler.SetExpand(expand);
}

void APMProfiler::PostNetworkLatency(int32_t latency) {
    if (latency <= 0)
        Log("latency参数无效");
    else
        mProfiler.PostNetworkLatency(latency);
}

void APMProfiler::AddProfilerTag(const std::string& name, int32_t categoryId, int32_t unitId) {
    if (!name.empty())
        mProfiler.AddTag(name, categoryId, unitId);
}

void APMProfiler::DeleteProfilerTag(const std::string& name) {
    if (!name.empty())
        mProfiler.DeleteTag(name);
}

void APMProfiler::ResetProfilerTag(const std::string& tags) {
    if (!tags.empty())
        mProfiler.ResetTag(tags);
}

bool APMProfiler::OnMessage(std::string_view method, const std::string& text) {
    if (method != "OnMsg")
        return false;
    OnMsg(text);
    return true;
}

void APMProfiler::OnMsg(const std::string& msg) {
    Log("MSG={}", msg);
    const ProfilerCb message = ProfilerCb::Parse(msg);
    // Kept before the message is handled, because StopCollect and the Init callback may ask
    // IsInit, which reads it. Each message replaces the one before, whatever its type.
    mProfilerBean = message;
    if (message.exceptionArg)
        Log("exception_mark_status={}", message.exceptionArg->exception_mark_status);
    if (message.type == "init") {
        OnInitAnswer(message);
    } else if (message.type == "stop") {
        Log("强制停止");
        // Cleared before StopCollect, so that sampling ends even if that call returns early or the
        // host throws.
        mIsTotalState = false;
        StopCollect();
    }
}

void APMProfiler::OnInitAnswer(const ProfilerCb& answer) {
    if (answer.status) {
        // The time is needed only on success. A text that is no integer throws before the sampler
        // gets the time or the thresholds.
        const auto serverTime = Support::ParseNumber<int64_t>(answer.ts);
        if (!serverTime)
            throw Support::FormatError("the monitor's server time \"{}\" is no integer", answer.ts);
        mProfiler.UpdateServerTime(*serverTime);
        Log("更新了服务器时间：{}", answer.ts);
        mProfiler.ThresholdMonitoring(answer, [this](const std::string& alarm) {
            Log("阀值监控的外部回调={}", alarm);
            mProfiler.ThresholdMonitorU2N(alarm);
        });
    }
    Log("init : {}", answer.status ? "success" : "fail");
    // The copy lets the callback call Init, which replaces mInitCb, without destroying the
    // function that is running.
    if (const InitCallback callback = mInitCb)
        callback(answer);
}

void APMProfiler::Update() {
    if (!IsInit() || !mIsCollect || !mIsTotalState)
        return;
    const double now = Engine::Time().SinceStartup();
    // Stores this frame's time and takes the previous one in a single step. After a reset there is
    // none, so the frame only starts the clock.
    const std::optional<double> last = std::exchange(mLastFrameTime, now);
    if (!last)
        return;
    // Subtracts in double and narrows only the small difference, since a float of the whole
    // running time would lose precision as it grows.
    const auto frameTime = static_cast<float>(now - *last);
    mProfiler.OnUpdate(frameTime);
    mTimer += frameTime;
    // With frames of 0.5 seconds and the starting interval of 5, the tenth measured frame uploads.
    // Any excess is dropped: 5.3 restarts at 0, not at 0.3.
    if (mTimer >= mCollectTime) {
        // Reset before the upload, so that a failing host is tried again after a full interval and
        // not on the next frame.
        mTimer = 0;
        mProfiler.Collect();
    }
}

}  // namespace Diagnostics
