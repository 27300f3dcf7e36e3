/*
 * Gives scripts tweens in three parts: the handle of a running tween, the easing names, and the
 * table of operations that start one. The operations end in Tweens::Start, mostly with a function
 * that receives the share of the way covered and writes the result to a node or passes it to a
 * script function. The handle that comes back is then adjusted through chained setters before the
 * first step is applied. For that reason node movements read their starting value in the first
 * step, not in the call that creates them.
 */
#include "binding/registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace Game {
namespace {

using Engine::Ease;
using Engine::GameObject;
using Engine::Transform;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;
using Handle = std::shared_ptr<Tween>;

// Sets a member and gives the tween back, so that scripts can chain the calls.
template <class T>
auto Setter(T Tween::*member) {
    // The member pointer is captured, so one template yields a setter for each setting, with the
    // value type deduced from the member. The value is taken by copy and moved in, which spares a
    // second copy of a function such as OnComplete.
    return [member](Handle tween, T value) {
        // A tween that has ended or been cancelled drops the value silently. An OnComplete set
        // that late is therefore neither stored nor called.
        if (tween->IsRunning())
            (*tween).*member = std::move(value);
        // Returned whether or not the value was applied, so a chain on a finished tween still runs
        // to its end without an error.
        return tween;
    };
}

// Moves one vector of an object's node, from where it is once the delay is over.
template <auto Get, auto Set>
Handle TweenNode(GameObject& object, Vector3 goal, float seconds) {
    // Kept behind a shared pointer because the lambda's call operator is const and could not fill
    // an optional of its own, and because copies of the lambda must share one start.
    const auto start = std::make_shared<std::optional<Vector3>>();
    return Tweens::Start(&object, seconds,
                         [target = Engine::Ref<GameObject>(&object), start, goal](float way) {
                             // Read once, at the first step, and kept for later passes, so a
                             // repeated movement begins at the same place each time. If a node
                             // stands at x 0 when the tween is made, is moved to 10 during the
                             // delay and has the goal 20, half the way gives 15, not 10.
                             if (!*start)
                                 *start = std::invoke(Get, target->Node());
                             // The mix isn't clamped, so an easing that overshoots carries the
                             // node past its goal: from 0 to 10, a way of 1.1 gives 11. Euler
                             // angles are mixed number by number, so going from 350 to 10 degrees
                             // passes through 180 and doesn't take the short turn.
                             std::invoke(Set, target->Node(), glm::mix(**start, goal, way));
                         });
}

// LocalScale is assigned directly, so it can serve as the getter through std::invoke, but
// TweenNode needs something callable with a value as its setter.
void SetScale(Transform& node, Vector3 scale) {
    node.LocalScale = scale;
}

// Works in double, since a float can't hold every whole number above 16777216 and a large counter
// would skip values. From 100 to 300, a way of 0.25 calls the function with 150, and a way of
// exactly 1 gives the end value without rounding.
Handle TweenValue(Engine::Ref<Engine::Object> target, double from, double to, float seconds,
                  std::function<void(double)> onUpdate) {
    return Tweens::Start(std::move(target), seconds,
                         [=](float way) { onUpdate(std::lerp(from, to, static_cast<double>(way))); });
}

}  // namespace

void BindTweenHandle(Binding::Registry& registry) {
    registry.Class<Tween>("TweenHandle")
        .Doc(
            "One running movement of Tween, advanced each frame by game time. Starting it applies nothing "
            "yet, so its settings can still be made in the same frame. Each setter changes it only while it "
            "runs, and gives it back, so that calls chain. An error in its functions is logged and cancels "
            "it. Main thread.")
        .ReadOnly("IsRunning", &Tween::IsRunning)
        .Doc("False once it has ended or been cancelled.")
        .Method("SetEase", Setter(&Tween::Easing))
        .Doc("How the way covered follows the time; Linear by default.")
        .Method("SetDelay", Setter(&Tween::Delay))
        .Doc("Seconds before it begins.")
        .Method("SetPasses", Setter(&Tween::Passes))
        .Doc(
            "How many times it runs, or Tween.FOREVER (-1); 1 by default, and any other count below 1 runs "
            "once.")
        .Method("SetPingPong", Setter(&Tween::PingPong))
        .Doc("Every second pass runs backward.")
        .Method("SetIgnoreTimeScale", Setter(&Tween::IgnoreTimeScale))
        .Doc("Counts unscaled time in place of game time.")
        .Method("SetOnComplete", Setter(&Tween::OnComplete))
        .Doc("A function called once when the last pass ends; not after a cancellation.")
        .Method("Cancel", &Tween::Cancel)
        .Doc("Stops it where it is; the OnComplete function does not run.");
}

void BindTweenEase(Binding::Registry& registry) {
    registry
        .Enum<Ease>("TweenEase", {{"Linear", Ease::Linear},
                                  {"InQuad", Ease::InQuad},
                                  {"OutQuad", Ease::OutQuad},
                                  {"InOutQuad", Ease::InOutQuad},
                                  {"InCubic", Ease::InCubic},
                                  {"OutCubic", Ease::OutCubic},
                                  {"InOutCubic", Ease::InOutCubic},
                                  {"InBack", Ease::InBack},
                                  {"OutBack", Ease::OutBack}})
        .Doc("How a tween's way follows its time: In starts slowly, Out ends slowly, Back overshoots.");
}

void BindTween(Binding::Registry& registry) {
    // The node operations are one template with different accessor pairs. Both accessors of a pair
    // must use the same space: reading the world position but setting the local one would make a
    // child node jump at the first step.
    registry.Static("Tween")
        .Doc(
            "Moves objects and values over game time. Each operation starts a TweenHandle; one that has a "
            "target ends when the target is destroyed. Main thread.")
        .Constant("FOREVER", Tween::kForever)
        .Doc("Passes for a tween that never ends.")
        .StaticMethod("Move", &TweenNode<&Transform::Position, &Transform::SetPosition>)
        .Doc(
            "(object, goal, seconds): moves the object's node to a world position, from where it is once "
            "the delay is over.")
        .StaticMethod("MoveLocal", &TweenNode<&Transform::LocalPosition, &Transform::SetLocalPosition>)
        .Doc("The same with the local position.")
        .StaticMethod("RotateLocal",
                      &TweenNode<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>)
        .Doc("The same with the local Euler angles, in degrees.")
        .StaticMethod("Scale", &TweenNode<&Transform::LocalScale, &SetScale>)
        .Doc("The same with the local scale.")
        .StaticMethod("Value", &TweenValue)
        .Doc(
            "(target, from, to, seconds, function): calls the function each frame with the number on its "
            "way from one value to the other. The target may be nil.")
        .StaticMethod("DelayedCall",
                      [](float seconds, Support::Action action) {
                          // A tween with no target and no step function serves as a plain timer,
                          // whose length is the delay. The action can be attached after Start
                          // because nothing is applied yet at that point. Having no target, it
                          // isn't tied to any object's life; a script stops it through the
                          // returned handle or with Reset.
                          return Setter(&Tween::OnComplete)(Tweens::Start(nullptr, seconds, nullptr),
                                                            std::move(action));
                      })
        .Doc("Calls the function once, the seconds of game time later.")
        .StaticMethod("Cancel", &Tweens::Cancel)
        .Doc("Cancels every tween of the object; their OnComplete functions do not run.")
        .StaticMethod("IsTweening", &Tweens::IsTweening)
        .Doc("Whether a tween of the object runs.")
        .StaticMethod("Reset", &Tweens::Reset)
        .Doc("Cancels every tween.");
}

}  // namespace Game
