#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Engine {

// The node of a scene object: its place in the tree and in space. Nothing is cached, so the plain members
// can simply be written.
class Transform : public Component {
    ENGINE_OBJECT(Transform, Component);

    // Walks over the tree recurse, so its depth is bounded.
    static constexpr int kMaxDepth = 256;

    Quaternion LocalRotation = kNoRotation;
    Vector3 LocalScale{1};

    Transform* Parent() const { return mParent; }
    Transform& Root();
    // Null moves it to the root of the scene. Throws ArgumentError for a parent below itself, a tree that
    // would get too deep, or a move between a template and a scene.
    void SetParent(Transform* parent, bool keepWorldPlace = true);
    bool IsChildOf(const Transform& ancestor) const;  // at any depth; true for itself

    // Copy it before calling anything that may change it.
    const std::vector<Transform*>& Children() const { return mChildren; }
    // A direct child by name, or a path "a/b" of such names; inactive ones included. Empty gives itself.
    Transform* Find(std::string_view path);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped

    virtual Vector3 LocalPosition() const { return mLocalPosition; }
    virtual void SetLocalPosition(Vector3 position) { mLocalPosition = position; }
    Vector3 LocalEulerAngles() const { return ToEuler(LocalRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { LocalRotation = FromEuler(degrees); }

    // In the world.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    Vector3 WorldScale() const;  // ignores the skew of turned, unevenly scaled parents

    Matrix LocalToParent() const;
    Matrix LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const;
    // An axis that is scaled to nothing gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;

    void Describe(Fields& fields) override;

protected:
    // A node goes only with its object.
    bool CanBeDestroyed() const override;

    Vector3 mLocalPosition{0};

private:
    friend class GameObject;
    friend class TreeBuilder;

    void Attach(Transform* parent);
    void CheckNewParent(const Transform* parent) const;
    void CheckDepthBelow(const Transform* parent) const;
    int Height() const;

    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
};

// The node of an interface element: a rectangle placed against its parent's. Anchors and pivot are
// fractions, (0, 0) at the lower left; the rest is in the parent's units.
class RectTransform final : public Transform {
    ENGINE_OBJECT(RectTransform, Transform);

    Vector2 AnchorMin{0.5f};
    Vector2 AnchorMax{0.5f};
    Vector2 Pivot{0.5f};
    Vector2 AnchoredPosition{0};  // of the pivot, from its own fraction of the anchors' span
    Vector2 SizeDelta{100};       // size beyond the anchors' span

    // In its own space, where the pivot is the origin.
    Rect LocalRect() const;

    Vector3 AnchoredPosition3D() const { return {AnchoredPosition, mLocalPosition.z}; }
    void SetAnchoredPosition3D(Vector3 position);

    // The lower left and upper right corners, from their anchors. Setting one leaves the other.
    Vector2 OffsetMin() const { return AnchoredPosition - SizeDelta * Pivot; }
    Vector2 OffsetMax() const { return OffsetMin() + SizeDelta; }
    void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    void Describe(Fields& fields) override;

private:
    Rect ParentRect() const;
    Vector2 AnchorPoint() const;
    void SetOffsets(Vector2 min, Vector2 max);
};

}  // namespace Engine
