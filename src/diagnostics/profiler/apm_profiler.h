#pragma once

#include "diagnostics/profiler/android_profiler.h"
#include "engine/scene/behaviour.h"

namespace Diagnostics {

// The performance monitor. It samples every frame and uploads to the host's plug-in every five seconds.
//
// It lives on the hidden object "APMProfiler" for the whole process. Until the host has answered Init with
// success, collecting and tagging are refused; nothing is queued. A failing host call reaches the caller.
class APMProfiler : public Engine::Behaviour {
    ENGINE_OBJECT(APMProfiler, Engine::Behaviour);

    using InitCallback = std::function<void(const ProfilerCb&)>;

    static APMProfiler& Instance();

    // The scripts' heap in kilobytes.
    std::function<int32_t()> luaMemoryCb;

    // Does nothing without an `appId`. `callback` hears of every answer, good or bad.
    void Init(const std::string& appId, InitCallback callback, const std::string& deviceId,
              const std::string& gameJson);
    // Forgets the tags and the host's answer: a new Init is needed.
    void Dispose();

    void StartCollect();
    void StopCollect();
    void SetCollectTime(float seconds);
    // Open and close a named section.
    void StartTag(const std::string& tag);
    void StopTag(const std::string& tag);

    // These need no answer from the host. They ignore an empty text and a latency below 1.
    void ShowLog();
    void SetDomainName(const std::string& domainName);
    void SetUserId(const std::string& userId);
    void SetExpand(const std::string& expand);
    void PostNetworkLatency(int32_t latency);
    // See ProfilerCtrl.
    void AddProfilerTag(const std::string& name, int32_t categoryId, int32_t unitId);
    void DeleteProfilerTag(const std::string& name);
    void ResetProfilerTag(const std::string& tags);
    std::string GetJsonData() { return mProfiler.GetJsonData(); }

    // Takes a ProfilerCb. A "stop" ends the sampling for the rest of the process.
    void OnMsg(const std::string& msg);
    bool OnMessage(std::string_view method, const std::string& text) override;

private:
    void Update() override;
    void OnApplicationFocus(bool) override { mLastFrameTime.reset(); }

    bool IsInit() const { return mProfilerBean && mProfilerBean->status; }
    // Logs the refusal of `action` when the host has not answered with success.
    bool Allows(std::string_view action) const;
    void OnInitAnswer(const ProfilerCb& answer);

    AndroidProfiler mProfiler{[this] { return luaMemoryCb ? luaMemoryCb() : -1; }};
    InitCallback mInitCb;
    std::optional<ProfilerCb> mProfilerBean;  // the host's last message
    std::optional<double> mLastFrameTime;     // none: the next frame only starts the clock
    float mTimer = 0;                         // since the last upload
    float mCollectTime = 5;
    bool mIsCollect = false;
    bool mIsTotalState = true;
};

}  // namespace Diagnostics
