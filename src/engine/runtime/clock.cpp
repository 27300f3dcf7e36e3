/*
 * Advances real, game and fixed time. BeginFrame moves the first two on, then repeated
 * BeginFixedStep calls let fixed time catch up with game time.
 */
#include "engine/runtime/clock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using std::chrono::steady_clock;
using std::chrono::system_clock;

Clock::Duration Clock::FromSeconds(double seconds) {
    constexpr double kLongest = 1e9;  // scripts may pass anything, NaN included
    return Duration(seconds > 0 ? std::llround(std::min(seconds, kLongest) * 1e6) : 0);
}

system_clock::time_point Clock::WallNow() const {
    return mRealStart ? system_clock::now() : WallStart + mReal;
}

Clock::Duration Clock::RealTime() const {
    return mRealStart ? std::chrono::duration_cast<Duration>(steady_clock::now() - *mRealStart) : mReal;
}

void Clock::FollowRealTime() {
    // Backdating the start makes RealTime go on from mReal without a jump.
    mRealStart = steady_clock::now() - mReal;
}

void Clock::BeginFrame(Duration real, Duration counted) {
    constexpr float kFastest = 100;
    ++mFrameCount;
    mRealDelta = real;
    mReal += real;
    // A negative or NaN scale gives 0, so game time never runs backwards.
    mDelta = FromSeconds(ToSeconds(counted) * std::min(TimeScale, kFastest));
    mGame += mDelta;
}

bool Clock::BeginFixedStep() {
    // The floor of one millisecond keeps a zero step from being due forever. With 20 ms steps, 50
    // ms of game time allows two and leaves 10 ms over.
    const Duration step = std::max(FromSeconds(FixedDeltaTime), Duration(1000));
    mInFixedStep = mFixed + step <= mGame;
    if (mInFixedStep)
        mFixed += step;
    return mInFixedStep;
}

}  // namespace Engine
