#pragma once

// Values that move to a goal over game time. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "support/event.h"

namespace Engine {

// In starts slowly, Out ends slowly; Back overshoots.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

// Maps 0..1 of the time to the way covered, 0 at the start and 1 at the end.
float ApplyEase(Ease ease, float time);

// One movement. Starting it applies nothing yet, so its members can still be set.
struct Tween {
    static constexpr int kForever = -1;

    float Duration = 0;  // of one pass, in seconds
    float Delay = 0;
    Ease Easing = Ease::Linear;
    int Passes = 1;
    bool PingPong = false;  // every second pass runs backward
    bool IgnoreTimeScale = false;
    Ref<Object> Target;  // if given, its destruction cancels the tween

    std::function<void(float way)> Apply;
    Support::Action OnComplete;  // not after a cancellation

    bool IsRunning() const { return mIsRunning; }
    void Cancel();

private:
    friend class Tweens;

    void Advance(double seconds);

    double mElapsed = 0;
    bool mIsRunning = true;
};

// The running tweens. An exception from a callback is logged and cancels its tween.
class Tweens {
public:
    Tweens();
    ~Tweens();

    static std::shared_ptr<Tween> Start(Ref<Object> target, float duration,
                                        std::function<void(float way)> apply);
    static void Cancel(const Ref<Object>& target);
    static bool IsTweening(const Ref<Object>& target);
    // Cancels every tween.
    static void Reset();

private:
    static Tweens& Get();
    void Update();

    std::vector<std::shared_ptr<Tween>> mTweens;
};

}  // namespace Engine
