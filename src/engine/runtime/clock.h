#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

// The engine's time, in seconds, for the main thread. It counts whole microseconds, so that steps of 0.05
// add up exactly. Until Runtime::Run takes over it moves only with Runtime::Step.
class Clock {
public:
    using Duration = std::chrono::microseconds;
    static Duration FromSeconds(double seconds);

    float TimeScale = 1;
    float FixedDeltaTime = 0.02f;
    // What WallNow gives at the start of a clock that is stepped by hand.
    std::chrono::system_clock::time_point WallStart = std::chrono::system_clock::now();

    std::int64_t FrameCount() const { return mFrameCount; }

    // Game time at the start of the frame: scaled, and short of what long stalls took.
    double Now() const { return ToSeconds(mGame); }
    Duration GameTime() const { return mGame; }
    // Game time since the frame before; during a fixed step, the length of that step.
    float DeltaTime() const { return mInFixedStep ? FixedDeltaTime : static_cast<float>(ToSeconds(mDelta)); }

    // Real time at the start of the frame, and since the frame before.
    double UnscaledNow() const { return ToSeconds(mReal); }
    Duration UnscaledTime() const { return mReal; }
    float UnscaledDeltaTime() const { return static_cast<float>(ToSeconds(mRealDelta)); }

    // These two also move during a frame, when the clock follows real time.
    double SinceStartup() const { return ToSeconds(RealTime()); }
    std::chrono::system_clock::time_point WallNow() const;

private:
    friend class Runtime;

    static double ToSeconds(Duration duration) { return static_cast<double>(duration.count()) / 1e6; }

    Duration RealTime() const;
    void FollowRealTime();
    void BeginFrame(Duration real, Duration counted);
    bool BeginFixedStep();  // false when none is due

    std::optional<std::chrono::steady_clock::time_point> mRealStart;
    Duration mReal{}, mRealDelta{}, mGame{}, mDelta{}, mFixed{};
    std::int64_t mFrameCount = 0;
    bool mInFixedStep = false;
};

// The running engine's clock.
Clock& Time();

}  // namespace Engine
