#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "diagnostics/profiler/threshold_watch.h"

namespace Diagnostics {

// The monitor's sampler. Every second it closes a sample: that second's frame times and one reading of each
// tagged engine counter. The last five samples wait for the upload. Main thread only.
class ProfilerCtrl {
public:
    using AlarmSender = std::function<void(const std::string& alarm)>;

    // `luaMemory` gives the scripts' heap in kilobytes, or less than 1 for no reading.
    explicit ProfilerCtrl(std::function<int32_t()> luaMemory) : mLuaMemory(std::move(luaMemory)) {}

    // Reads the device's clock. A later UpdateServerTime says what the server's clock showed at the last
    // reading, and samples are stamped accordingly.
    void Init();
    void UpdateServerTime(int64_t serverTime);
    void ThresholdMonitoring(const ProfilerCb& bean, AlarmSender sender);

    // `name` is the engine's counter. Categories are 1 to 17 and units 0 to 5; any other number throws. A
    // tag reads 0 until the next StartRecord.
    void AddProfilerTag(const std::string& name, int32_t categoryId, int32_t unitId);
    void DeleteProfilerTag(const std::string& name);
    // Replaces all tags by those in a text such as "{Main Thread|17|1}{Asset Count|1|3}".
    void SetInitProfiler(std::string_view tags);

    void StartRecord();
    // Drops the samples that were not uploaded.
    void StopRecord();
    // Also removes the tags. The threshold watch keeps its state.
    void Dispose();

    // Takes a frame of `time` seconds.
    void OnUpdate(float time);
    // Takes the waiting samples, as a JSON array with the oldest first.
    std::string GetJsonData();

private:
    struct ProfilerInfo {
        std::string name;
        int32_t categoryId;
        bool isNanoseconds;
        std::string jsonName;      // quoted
        std::string jsonTypeName;  // the group that it is listed in
        bool isRecording = false;
    };
    struct RunningSecond {
        float timer = 0;
        std::string frameTimes;  // milliseconds, joined by commas
        int frameCount = 0;
        double totalMs = 0;
    };

    void OnTimeUp();
    void AppendCounters(std::string& sample) const;

    std::function<int32_t()> mLuaMemory;
    std::vector<ProfilerInfo> mTags;
    RunningSecond mSecond;
    std::deque<std::string> mSamples;  // each a JSON object
    int64_t mDeviceMillis = 0;         // the last reading of the device's clock
    int64_t mTimeDiff = 0;             // server time minus device time
    ThresholdWatch mWatch;
    AlarmSender mAlarmSender;
};

}  // namespace Diagnostics
