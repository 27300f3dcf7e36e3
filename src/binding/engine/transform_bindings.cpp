/*
 * Lets scripts read and change where scene objects stand, both in the tree and in space, and how
 * interface rectangles are laid out. Most entries point straight at engine members; lambdas step
 * in where a script's view differs from the engine's signature, and ChildAt adds a bounds check.
 * Pairs of names such as position and localPosition are two views of one placement, so writing one
 * changes what the other reads.
 */
#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/scene/transform.h"

namespace Binding {
namespace {

using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector3;

// Returns the child itself, not a copy, and raises an error instead of giving nil, so a loop
// should run from 0 to childCount - 1.
Transform* ChildAt(const Transform& node, int index) {
    // The sign is tested first, so the cast to an unsigned type sees no negative number. With
    // three children, 0 to 2 pass while -1 and 3 raise the error; a node without children refuses
    // every index.
    if (index < 0 || static_cast<std::size_t>(index) >= node.Children().size())
        throw Support::RangeError("\"{}\" has no child {}", node.Name(), index);
    return node.Children()[index];
}

}  // namespace

void BindTransforms(Registry& registry) {
    // The parent setter wraps SetParent because a property passes one value, and so leaves the
    // second argument to its C++ default. For SetParent itself, take an unturned, unscaled parent
    // at (10, 0, 0) with a child at local (1, 0, 0): moved to the root, the child ends at (11, 0,
    // 0) with true and at (1, 0, 0) with false. SetAsLastSibling passes the largest int and relies
    // on the clamping: among four siblings it gives index 3. The forward vector uses rotation
    // alone, so scale does not stretch it; an unturned node gives (0, 0, 1).
    registry.Class<Transform>("Engine.Transform")
        .Doc(
            "The node of a scene object: its place in the tree and in space. Positions are in world units, "
            "angles in degrees.")
        .Property("parent", &Transform::Parent,
                  [](Transform& node, Transform* parent) { node.SetParent(parent); })
        .AllowNil()
        .Doc("Setting it keeps the world placement; nil moves the object to the root.")
        .ReadOnly("root", &Transform::Root)
        .ReadOnly("childCount", [](const Transform& node) { return node.Children().size(); })
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Doc("The rotation in the world, in degrees, each from 0 to less than 360.")
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::LocalRotation)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::LocalScale)
        .ReadOnly("lossyScale", &Transform::WorldScale)
        .Doc("The scale in the world; it ignores the skew of turned, unevenly scaled parents.")
        .ReadOnly("forward", [](const Transform& node) { return node.Rotation() * Vector3(0, 0, 1); })
        .Doc("The node's z axis in the world.")
        .Method("SetParent", &Transform::SetParent)
        .Defaults(nullptr, true)
        .Doc(
            "Nil moves it to the root. With true (the default) it keeps its world placement, else its local "
            "one. Raises an error for a parent below itself, a tree that would get too deep, or a move "
            "between a template and a scene.")
        .Method("IsChildOf", &Transform::IsChildOf)
        .Doc("At any depth; true for the node itself.")
        .Method("Find", &Transform::Find)
        .Doc(
            "A direct child by name, or a path \"a/b\" of such names, inactive ones included; nil when there "
            "is none.")
        .Method("GetChild", &ChildAt)
        .Doc("By index from 0. Raises an error for an index outside the children.")
        .Method("GetSiblingIndex", &Transform::SiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Doc("Its index among its parent's children, clamped; does nothing at the root.")
        .Method("SetAsFirstSibling", [](Transform& node) { node.SetSiblingIndex(0); })
        .Method("SetAsLastSibling",
                [](Transform& node) { node.SetSiblingIndex(std::numeric_limits<int>::max()); })
        .Method("TransformPoint", &Transform::TransformPoint)
        .Doc("From the node's local space to the world.")
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Doc("From the world to the node's local space; an axis scaled to nothing gives 0.");

    // The placement values are tied together, so writing one moves others. Horizontally, take a
    // parent 200 wide, anchors at 0.25 and 0.75, a pivot of 0.5, an anchoredPosition of 0 and a
    // sizeDelta of 20. The anchors span 50 to 150, so the width is 100 + 20 = 120 and the pivot
    // lies at 100. The edges are then at 40 and 160, which makes offsetMin -10 and offsetMax 10,
    // and rect runs from -60 to 60.
    registry.Class<RectTransform>("Engine.RectTransform")
        .Doc(
            "The node of an interface element: a rectangle placed against its parent's. Anchors and pivot "
            "are fractions, (0, 0) at the lower left; the rest is in the parent's units.")
        .Property("anchorMin", &RectTransform::AnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax)
        .Property("pivot", &RectTransform::Pivot)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition)
        .Doc("Of the pivot, from its own fraction of the anchors' span.")
        .Property("anchoredPosition3D", &RectTransform::AnchoredPosition3D,
                  &RectTransform::SetAnchoredPosition3D)
        .Property("sizeDelta", &RectTransform::SizeDelta)
        .Doc("The size beyond the anchors' span.")
        .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
        .Doc(
            "offsetMin and offsetMax are the lower left and upper right corners, from their anchors; setting "
            "one leaves the other.")
        .ReadOnly("rect", &RectTransform::LocalRect)
        .Doc("In its own space, where the pivot is the origin.");
}

}  // namespace Binding
