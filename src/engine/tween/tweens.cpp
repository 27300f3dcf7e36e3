/*
 * Advances the running tweens once a frame from a step in the loop's Update phase. Start puts a
 * tween on the list, Update hands it the frame's time, and Advance turns the time elapsed into an
 * eased fraction for Apply. Cancelling only marks a tween and drops its callbacks; Update takes it
 * off the list after the loop, so callbacks may cancel freely.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"

namespace Engine {
namespace {

constexpr std::string_view kTweenStep = "Tweens";

float Quad(float t) {
    return t * t;
}

float Cubic(float t) {
    return t * t * t;
}

// Negative early on, about -0.1 at 0.4, so Apply must bear values outside 0..1.
float Back(float t) {
    constexpr float kOvershoot = 1.70158f;  // by a tenth of the way
    return t * t * (t + kOvershoot * (t - 1));
}

float Out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}

// Two half-size curves joined at 0.5: with Quad, 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float ApplyEase(Ease ease, float time) {
    switch (ease) {
    case Ease::InQuad:
        return Quad(time);
    case Ease::OutQuad:
        return Out(Quad, time);
    case Ease::InOutQuad:
        return InOut(Quad, time);
    case Ease::InCubic:
        return Cubic(time);
    case Ease::OutCubic:
        return Out(Cubic, time);
    case Ease::InOutCubic:
        return InOut(Cubic, time);
    case Ease::InBack:
        return Back(time);
    case Ease::OutBack:
        return Out(Back, time);
    default:
        return time;
    }
}

// The callbacks go too: a script's closure that holds its own tween would keep both alive.
void Tween::Cancel() {
    mIsRunning = false;
    Apply = nullptr;
    OnComplete = nullptr;
}

void Tween::Advance(double seconds) {
    mElapsed += seconds;
    constexpr double kSlack = 1e-6;  // frame times are floats, and their sum falls just short
    const double time = mElapsed + kSlack - Delay;
    if (time < 0)
        return;

    const bool takesTime = Duration > 0;
    const int lastPass = std::max(Passes, 1) - 1;
    // Without a duration the tween ends at once, even with kForever, and nothing is divided by
    // zero. With Duration 2 and 3 passes it ends at 6; a time of 5 is halfway through pass 2,
    // counted from 0.
    const bool isOver = !takesTime || (Passes != kForever && time >= Duration * (lastPass + 1.0));
    const double pass = isOver ? lastPass : std::floor(time / Duration);
    const double fraction = isOver ? 1 : time / Duration - pass;
    const bool isBackward = PingPong && std::fmod(pass, 2) == 1;
    // Called through a copy, as the callback may cancel its own tween and so clear Apply while it
    // runs.
    if (const auto apply = Apply)
        apply(ApplyEase(Easing, static_cast<float>(isBackward ? 1 - fraction : fraction)));

    if (isOver) {
        // Taken out before Cancel clears it; the callback then finds the tween no longer running.
        Support::Action completed = std::move(OnComplete);
        Cancel();
        Support::RunOnce(completed);
    }
}

Tweens::Tweens() {
    Runtime::Get().Loop.Add(Phase::Update, kTweenStep, [this] { Update(); });
}

Tweens::~Tweens() {
    if (Runtime* runtime = Runtime::TryGet())
        runtime->Loop.Remove(Phase::Update, kTweenStep);
    // Callers may still hold tweens, so their callbacks are dropped here.
    for (const auto& tween : mTweens)
        tween->Cancel();
}

Tweens& Tweens::Get() {
    return Runtime::Get().Service<Tweens>();
}

std::shared_ptr<Tween> Tweens::Start(Ref<Object> target, float duration, std::function<void(float)> apply) {
    const auto tween = std::make_shared<Tween>();
    tween->Target = std::move(target);
    tween->Duration = duration;
    tween->Apply = std::move(apply);
    Get().mTweens.push_back(tween);
    return tween;
}

void Tweens::Cancel(const Ref<Object>& target) {
    for (const auto& tween : Get().mTweens) {
        // An empty target matches nothing; otherwise it would cancel the tweens that have no
        // target.
        if (target && tween->Target == target)
            tween->Cancel();
    }
}

bool Tweens::IsTweening(const Ref<Object>& target) {
    return target && std::ranges::any_of(Get().mTweens, [&](const auto& tween) {
               return tween->IsRunning() && tween->Target == target;
           });
}

void Tweens::Reset() {
    for (const auto& tween : Get().mTweens)
        tween->Cancel();
}

// Callbacks may start tweens, but only this function takes any off the list.
void Tweens::Update() {
    // The count is fixed first, so a tween started by a callback waits for the next frame.
    // Indexing survives the list growing.
    for (std::size_t at = 0, count = mTweens.size(); at < count; ++at) {
        Tween& tween = *mTweens[at];
        const float seconds = tween.IgnoreTimeScale ? Time().UnscaledDeltaTime() : Time().DeltaTime();
        if (!tween.IsRunning() || tween.Target.IsDestroyed() || !Guarded([&] { tween.Advance(seconds); }))
            tween.Cancel();
    }
    std::erase_if(mTweens, [](const auto& tween) { return !tween->IsRunning(); });
}

}  // namespace Engine
