#pragma once

#include <array>

#include "diagnostics/profiler/profiler_cb.h"

namespace Diagnostics {

// Watches for low fps (alarm "1"), fps jitter ("2") and big janks ("4"). One alarm is raised at a time, in
// that order of rank, and nothing is counted until its cool-down has passed.
class ThresholdWatch {
public:
    static constexpr int kJitterWindow = 5;  // samples

    struct Second {
        double fps;
        int targetFrameRate;
    };

    // The counters and a running cool-down carry over to the new limits.
    void SetLimits(const std::optional<ExceptionArg>& limits) { mLimits = limits.value_or(ExceptionArg()); }

    // Takes a frame of `time` seconds, and the second that it closes, if any. Gives the text of the alarm
    // that this frame raised.
    std::optional<std::string> OnFrame(float time, const std::optional<Second>& second);

    // Whether the fps of the last second jumped.
    bool IsFpsShake() const { return mIsFpsShake; }

private:
    void CheckLowFps(const Second& second);
    void CheckJitter(double fps);
    void CheckBigJank(float costMs, bool closesSecond);
    void Raise(int code, int count);

    ExceptionArg mLimits;
    std::optional<std::string> mRaised;  // within OnFrame only
    bool mIsCooling = false;
    float mCoolingTimer = 0;

    int mLowFpsSamples = 0;
    int mLowFrameCount = 0;

    double mLastFps = -1;
    bool mIsFpsShake = false;
    int mJitterSamples = 0;
    int mFpsShakeCount = 0;

    std::array<double, 3> mLastFrameCosts{};  // milliseconds, oldest first
    int mBigJankCount = 0;
};

}  // namespace Diagnostics
