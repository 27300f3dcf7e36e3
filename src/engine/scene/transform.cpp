/*
 * Keeps scene objects in a tree and works out their place in the world by walking it. World values
 * are computed on each call by recursing through mParent, and the world setters convert into the
 * parent's space and store only the local value. SetParent makes its checks before Attach touches
 * a child list, so a refused move leaves the tree as it was. RectTransform derives its local
 * position from its anchors and its parent's rectangle, which the shared code reaches through the
 * virtual LocalPosition and SetLocalPosition.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "support/error.h"

namespace Engine {
namespace {

// A division by a zero scale would put infinity or NaN into the stored place. (6, 4, 2) by (2, 0,
// 1) gives (3, 0, 2).
Vector3 DivideOrZero(Vector3 value, Vector3 by) {
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = by[axis] == 0 ? 0 : value[axis] / by[axis];
    return value;
}

}  // namespace

Transform& Transform::Root() {
    return mParent ? mParent->Root() : *this;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlace) {
    if (parent == mParent || Owner().IsDying())
        return;
    CheckNewParent(parent);

    // Read before Attach, as afterwards the same calls would go through the new parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    Attach(parent);
    Owner().SetSceneRoot(parent == nullptr);
    if (keepWorldPlace) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 6 below a parent of scale 3 becomes 2; below a parent of scale 0 it
        // becomes 0 and is lost.
        LocalScale = parent ? DivideOrZero(scale, parent->WorldScale()) : scale;
    }
    Owner().RefreshActive();
}

void Transform::CheckNewParent(const Transform* parent) const {
    if (parent && parent->Owner().IsDying())
        throw Support::ArgumentError("'{}' cannot move below an object that is being destroyed", Name());
    // IsChildOf holds for the node itself too, so it cannot become its own parent. A cycle would
    // make the walks endless.
    if (parent && parent->IsChildOf(*this))
        throw Support::ArgumentError("'{}' cannot move below itself", Name());
    // No parent means the root of the scene, so a template's node is refused there as well.
    if (Owner().IsInScene() != (!parent || parent->Owner().IsInScene()))
        throw Support::ArgumentError("'{}' cannot move between a template and the scene", Name());
    CheckDepthBelow(parent);
}

// Adds the levels of the moved tree to those above it: a node with one level of children below a
// parent that has one ancestor makes 2 + 2 = 4.
void Transform::CheckDepthBelow(const Transform* parent) const {
    int depth = Height();
    for (; parent; parent = parent->mParent)
        ++depth;
    if (depth > kMaxDepth)
        throw Support::ArgumentError("'{}' would be nested deeper than {}", Name(), kMaxDepth);
}

int Transform::Height() const {
    int below = 0;
    for (const Transform* child : mChildren)
        below = std::max(below, child->Height());
    return below + 1;
}

void Transform::Attach(Transform* parent) {
    if (mParent) {
        std::vector<Transform*>& siblings = mParent->mChildren;
        // base() lies one past the element found, hence the - 1. This relies on a node being
        // listed by its parent.
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
    }
    mParent = parent;
    if (parent)
        parent->mChildren.push_back(this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsChildOf(ancestor));
}

Transform* Transform::Find(std::string_view path) {
    if (path.empty())
        return this;
    const std::string_view name = path.substr(0, path.find('/'));
    // The min covers the last name, where the position after the slash would lie past the end.
    // "a/b" gives "a" and "b"; "b" gives "b" and an empty rest, at which the child returns itself.
    const std::string_view rest = path.substr(std::min(path.size(), name.size() + 1));
    for (Transform* child : mChildren) {
        // Siblings may share a name: if the first "a" has no "b" below it, the next "a" is tried.
        if (Transform* found = child->Name() == name ? child->Find(rest) : nullptr)
            return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    return mParent
               ? static_cast<int>(std::ranges::find(mParent->mChildren, this) - mParent->mChildren.begin())
               : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent)
        return;
    std::vector<Transform*>& siblings = mParent->mChildren;
    std::erase(siblings, this);
    // The index counts the siblings without this one: in a, b, c, moving a to 1 gives b, a, c.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

Vector3 Transform::Position() const {
    return mParent ? mParent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    return mParent ? mParent->Rotation() * LocalRotation : LocalRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // The conjugate is the inverse only for a unit quaternion, and LocalRotation can be written
    // with any length.
    LocalRotation = mParent ? glm::conjugate(glm::normalize(mParent->Rotation())) * rotation : rotation;
}

Vector3 Transform::WorldScale() const {
    return mParent ? mParent->WorldScale() * LocalScale : LocalScale;
}

Matrix Transform::LocalToParent() const {
    Matrix matrix = glm::mat4_cast(glm::normalize(LocalRotation));
    // Scaling the columns applies the scale before the rotation, the order TransformPoint uses;
    // the two must agree.
    for (int axis = 0; axis < 3; ++axis)
        matrix[axis] *= LocalScale[axis];
    matrix[3] = Vector4(LocalPosition(), 1);
    return matrix;
}

Matrix Transform::LocalToWorld() const {
    return mParent ? mParent->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = LocalPosition() + glm::normalize(LocalRotation) * (LocalScale * local);
    return mParent ? mParent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse: the ancestors first, then the shift, the turn and the
    // scale.
    const Vector3 inParent = mParent ? mParent->InverseTransformPoint(world) : world;
    return DivideOrZero(glm::conjugate(glm::normalize(LocalRotation)) * (inParent - LocalPosition()),
                        LocalScale);
}

void Transform::Describe(Fields& fields) {
    fields("position", mLocalPosition);
    fields("rotation", LocalRotation);
    fields("scale", LocalScale);
}

bool Transform::CanBeDestroyed() const {
    const std::vector<Component*>& components = Owner().Components();
    // The node is held while it stands first among its object's components.
    return components.empty() || components.front() != this;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = Cast<RectTransform>(Parent());
    return parent ? parent->LocalRect() : Rect{};
}

// With equal anchors the parent is not asked, which ends the recursion. A parent 200 wide with
// anchors 0.25 and 0.75 and a SizeDelta of 10 gives 200 * 0.5 + 10 = 110.
Rect RectTransform::LocalRect() const {
    const Vector2 size =
        AnchorMin == AnchorMax ? SizeDelta : ParentRect().Size() * (AnchorMax - AnchorMin) + SizeDelta;
    return {-size.x * Pivot.x, -size.y * Pivot.y, size.x, size.y};
}

Vector2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentRect();
    return parent.Min() + parent.Size() * glm::mix(AnchorMin, AnchorMax, Pivot);
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    AnchoredPosition = Vector2(position);
    mLocalPosition.z = position.z;
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    SizeDelta = max - min;
    // The inverse of OffsetMin: corners 10 and 110 with pivot 0.5 give size 100 and position 60,
    // and 60 - 50 is 10 again.
    AnchoredPosition = min + SizeDelta * Pivot;
}

Vector3 RectTransform::LocalPosition() const {
    return {AnchorPoint() + AnchoredPosition, mLocalPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // Only z is kept in mLocalPosition; x and y live in AnchoredPosition, so a change of the
    // parent's size moves the node.
    SetAnchoredPosition3D({Vector2(position) - AnchorPoint(), position.z});
}

void RectTransform::Describe(Fields& fields) {
    fields("anchorMin", AnchorMin);
    fields("anchorMax", AnchorMax);
    fields("pivot", Pivot);
    fields("position", AnchoredPosition);
    fields("size", SizeDelta);
    fields("z", mLocalPosition.z);
    fields("rotation", LocalRotation);
    fields("scale", LocalScale);
}

}  // namespace Engine
