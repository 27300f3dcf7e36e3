#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/scene/transform.h"

namespace Binding {
namespace {

using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector3;

Transform* ChildAt(const Transform& node, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= node.Children().size())
        throw Support::RangeError("\"{}\" has no child {}", node.Name(), index);
    return node.Children()[index];
}

}  // namespace

void BindTransforms(Registry& registry) {
    registry.Class<Transform>("Engine.Transform")
        .Property("parent", &Transform::Parent,
                  [](Transform& node, Transform* parent) { node.SetParent(parent); })
        .AllowNil()
        .ReadOnly("root", &Transform::Root)
        .ReadOnly("childCount", [](const Transform& node) { return node.Children().size(); })
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::LocalRotation)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::LocalScale)
        .ReadOnly("lossyScale", &Transform::WorldScale)
        .ReadOnly("forward", [](const Transform& node) { return node.Rotation() * Vector3(0, 0, 1); })
        .Method("SetParent", &Transform::SetParent)
        .Defaults(nullptr, true)
        .Method("IsChildOf", &Transform::IsChildOf)
        .Method("Find", &Transform::Find)
        .Method("GetChild", &ChildAt)
        .Method("GetSiblingIndex", &Transform::SiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", [](Transform& node) { node.SetSiblingIndex(0); })
        .Method("SetAsLastSibling",
                [](Transform& node) { node.SetSiblingIndex(std::numeric_limits<int>::max()); })
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint);

    registry.Class<RectTransform>("Engine.RectTransform")
        .Property("anchorMin", &RectTransform::AnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax)
        .Property("pivot", &RectTransform::Pivot)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition)
        .Property("anchoredPosition3D", &RectTransform::AnchoredPosition3D,
                  &RectTransform::SetAnchoredPosition3D)
        .Property("sizeDelta", &RectTransform::SizeDelta)
        .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
        .ReadOnly("rect", &RectTransform::LocalRect);
}

}  // namespace Binding
