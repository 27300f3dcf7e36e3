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
    return [member](Handle tween, T value) {
        if (tween->IsRunning())
            (*tween).*member = std::move(value);
        return tween;
    };
}

// Moves one vector of an object's node, from where it is once the delay is over.
template <auto Get, auto Set>
Handle TweenNode(GameObject& object, Vector3 goal, float seconds) {
    const auto start = std::make_shared<std::optional<Vector3>>();
    return Tweens::Start(&object, seconds,
                         [target = Engine::Ref<GameObject>(&object), start, goal](float way) {
                             if (!*start)
                                 *start = std::invoke(Get, target->Node());
                             std::invoke(Set, target->Node(), glm::mix(**start, goal, way));
                         });
}

void SetScale(Transform& node, Vector3 scale) {
    node.LocalScale = scale;
}

Handle TweenValue(Engine::Ref<Engine::Object> target, double from, double to, float seconds,
                  std::function<void(double)> onUpdate) {
    return Tweens::Start(std::move(target), seconds,
                         [=](float way) { onUpdate(std::lerp(from, to, static_cast<double>(way))); });
}

}  // namespace

void BindTweenHandle(Binding::Registry& registry) {
    registry.Class<Tween>("TweenHandle")
        .ReadOnly("IsRunning", &Tween::IsRunning)
        .Method("SetEase", Setter(&Tween::Easing))
        .Method("SetDelay", Setter(&Tween::Delay))
        .Method("SetPasses", Setter(&Tween::Passes))
        .Method("SetPingPong", Setter(&Tween::PingPong))
        .Method("SetIgnoreTimeScale", Setter(&Tween::IgnoreTimeScale))
        .Method("SetOnComplete", Setter(&Tween::OnComplete))
        .Method("Cancel", &Tween::Cancel);
}

void BindTweenEase(Binding::Registry& registry) {
    registry.Enum<Ease>("TweenEase", {{"Linear", Ease::Linear},
                                      {"InQuad", Ease::InQuad},
                                      {"OutQuad", Ease::OutQuad},
                                      {"InOutQuad", Ease::InOutQuad},
                                      {"InCubic", Ease::InCubic},
                                      {"OutCubic", Ease::OutCubic},
                                      {"InOutCubic", Ease::InOutCubic},
                                      {"InBack", Ease::InBack},
                                      {"OutBack", Ease::OutBack}});
}

void BindTween(Binding::Registry& registry) {
    registry.Static("Tween")
        .Constant("FOREVER", Tween::kForever)
        .StaticMethod("Move", &TweenNode<&Transform::Position, &Transform::SetPosition>)
        .StaticMethod("MoveLocal", &TweenNode<&Transform::LocalPosition, &Transform::SetLocalPosition>)
        .StaticMethod("RotateLocal",
                      &TweenNode<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>)
        .StaticMethod("Scale", &TweenNode<&Transform::LocalScale, &SetScale>)
        .StaticMethod("Value", &TweenValue)
        .StaticMethod("DelayedCall",
                      [](float seconds, Support::Action action) {
                          return Setter(&Tween::OnComplete)(Tweens::Start(nullptr, seconds, nullptr),
                                                            std::move(action));
                      })
        .StaticMethod("Cancel", &Tweens::Cancel)
        .StaticMethod("IsTweening", &Tweens::IsTweening)
        .StaticMethod("Reset", &Tweens::Reset);
}

}  // namespace Game
