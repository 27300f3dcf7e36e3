/*
 * Counts low samples, fps jumps and big janks, and turns a count that reaches its limit into a
 * small JSON text. OnFrame first advances the cool-down, then runs the checks in order of rank.
 * The first check that raises an alarm starts the cool-down, which mutes the ones after it, so a
 * frame yields one alarm at most.
 */
#include "diagnostics/profiler/threshold_watch.h"

#include <cmath>
#include <utility>

#include "diagnostics/profiler/profiler_log.h"

namespace Diagnostics {

using ProfilerLog::Log;

std::optional<std::string> ThresholdWatch::OnFrame(float time, const std::optional<Second>& second) {
    if (mLimits.exception_mark_status != 1)
        return std::nullopt;
    // Done before the checks, so the frame that ends the cool-down is already counted.
    if (mIsCooling) {
        mCoolingTimer += time;
        if (mCoolingTimer >= static_cast<float>(mLimits.exception_cold_cd)) {
            mIsCooling = false;
            mCoolingTimer = 0;
        }
    }
    if (second) {
        CheckLowFps(*second);
        CheckJitter(second->fps);
    }
    CheckBigJank(time * 1000, second.has_value());
    return std::exchange(mRaised, std::nullopt);
}

void ThresholdWatch::CheckLowFps(const Second& second) {
    const int window = mLimits.exception_low_fps_cd;
    if (!mIsCooling) {
        ++mLowFpsSamples;
        if (mLimits.exception_fps_val > 0 && window > 0 && mLimits.exception_low_fps_num > 0) {
            // Whole-number division rounds down: 55 percent of 30 is 16, so 16.2 fps is not low.
            // The 64-bit product cannot overflow.
            const int64_t lowestFps = int64_t{second.targetFrameRate} * mLimits.exception_fps_val / 100;
            if (second.fps < static_cast<double>(lowestFps))
                ++mLowFrameCount;
            // The alarm waits for the full window: with 10 samples and a limit of 3, three early
            // low ones raise it at the tenth. Cooling halts this window.
            if (mLowFpsSamples >= window && mLowFrameCount >= mLimits.exception_low_fps_num) {
                Log("已经满足后台的低帧累计发生次数：{}", mLowFrameCount);
                Raise(1, mLowFrameCount);
            }
        }
    }
    if (mLowFpsSamples >= window)
        mLowFpsSamples = mLowFrameCount = 0;
}

void ThresholdWatch::CheckJitter(double fps) {
    // The negative start value means that there is no earlier second, so the first one is no jump.
    const double change = mLastFps > 0 ? std::abs(fps - mLastFps) : 0;
    mIsFpsShake = mLimits.exception_fps_jitter > 0 && change > mLimits.exception_fps_jitter;
    mLastFps = fps;
    if (!mIsCooling && mIsFpsShake)
        ++mFpsShakeCount;
    // Unlike the low-fps window, this one also advances during a cool-down.
    if (++mJitterSamples < kJitterWindow)
        return;
    const int limit = mLimits.exception_fps_jitter_num;
    if (!mIsCooling && limit > 0 && mFpsShakeCount >= limit) {
        Log("已经超出后台的{}秒FPS抖动次数：{}", kJitterWindow, mFpsShakeCount);
        Raise(2, mFpsShakeCount);
    }
    mJitterSamples = mFpsShakeCount = 0;
}

void ThresholdWatch::CheckBigJank(float costMs, bool closesSecond) {
    constexpr float kBigJankMs = 125;
    const auto [third, second, last] = mLastFrameCosts;
    const bool hasHistory = third > 0 && second > 0 && last > 0;
    // Zeros in the history mean that fewer than three frames came before. After three frames of 40
    // ms one of 130 counts; after three of 140 it does not.
    if (!mIsCooling && hasHistory && costMs > kBigJankMs && (third + second + last) / 3 < costMs) {
        Log("BigJank current frame cost：{:.7G}", costMs);
        ++mBigJankCount;
    }
    if (closesSecond) {
        if (!mIsCooling && mLimits.exception_big_jank > 0 && mBigJankCount >= mLimits.exception_big_jank) {
            Log("已经超出后台1s的BigJank次数：{}", mBigJankCount);
            Raise(4, mBigJankCount);
        }
        mBigJankCount = 0;
    }
    mLastFrameCosts = {second, last, costMs};
}

void ThresholdWatch::Raise(int code, int count) {
    mIsCooling = true;
    // Code 4 with a count of 3 gives {"4":"3"}.
    mRaised = fmt::format(R"({{"{}":"{}"}})", code, count);
}

}  // namespace Diagnostics
