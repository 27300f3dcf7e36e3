/*
 * Holds an object's components and its place in the tree, and keeps the active flags in step with
 * both. An object is active when its own flag is set, it is not dying, and its parent is active
 * or, without a parent, it is a scene root. Changes to this go through RefreshActive, which first
 * sets the flags of the whole subtree and then lets the components run their callbacks. The node
 * is itself a component and stays first in the list. Searches walk the tree depth first.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "support/error.h"

namespace Engine {
namespace {

// Depth first, until `visit` returns true.
template <class Visit>
bool Walk(const GameObject& object, bool includeInactive, Visit&& visit) {
    // The starting object is visited even if it is inactive. Children are judged by their own
    // flag, so a search that begins inside an inactive tree still goes down. The visitor must not
    // change the tree, as the child lists are walked in place.
    return visit(object) || std::ranges::any_of(object.Node().Children(), [&](const Transform* child) {
               return (includeInactive || child->Owner().ActiveSelf()) &&
                      Walk(child->Owner(), includeInactive, visit);
           });
}

}  // namespace

GameObject::GameObject(std::string name) : mNode(new Transform), mComponents{mNode} {
    SetName(std::move(name));
    mNode->mOwner = this;
}

Ref<GameObject> GameObject::Create(std::string name) {
    Ref<GameObject> object = new GameObject(std::move(name));
    // Made a root before the refresh, because an object without a parent is active only as a scene
    // root.
    object->SetSceneRoot(true);
    object->RefreshActive();
    return object;
}

GameObject* GameObject::Find(std::string_view path) {
    const bool rootsOnly = path.starts_with('/');
    path.remove_prefix(rootsOnly ? 1 : 0);
    // "/Canvas/Menu/Play" gives first "Canvas" and rest "Menu/Play". For "Canvas" alone, first is
    // the whole path and min keeps the start of rest at the end, so rest is empty.
    const std::string_view first = path.substr(0, path.find('/'));
    const std::string_view rest = path.substr(std::min(path.size(), first.size() + 1));

    GameObject* found = nullptr;
    const auto matches = [&](const GameObject& object) {
        const Transform* node = object.Name() == first ? object.Node().Find(rest) : nullptr;
        // An inactive match does not end the search; a later object of the same name may still be
        // found.
        if (node && node->Owner().ActiveInHierarchy())
            found = &node->Owner();
        return found != nullptr;
    };
    // Roots first: the objects that are looked up all the time, such as the host's receivers, are roots.
    const std::vector<GameObject*>& roots = Runtime::Get().Scene().AllRoots();
    if (std::ranges::none_of(roots, [&](const GameObject* root) { return matches(*root); }) && !rootsOnly)
        std::ranges::find_if(roots, [&](const GameObject* root) { return Walk(*root, false, matches); });
    return found;
}

RectTransform* GameObject::RectNode() const {
    return Cast<RectTransform>(mNode);
}

RectTransform& GameObject::EnsureRectNode() {
    if (RectTransform* rect = RectNode())
        return *rect;

    Transform* old = mNode;
    auto* rect = new RectTransform;
    rect->mOwner = this;
    // Parent and children are taken out of the old node, so that destroying it below leaves the
    // tree alone. The new node takes the same slot among its siblings, which keeps their order.
    rect->mParent = std::exchange(old->mParent, nullptr);
    rect->mChildren = std::exchange(old->mChildren, {});
    if (rect->mParent)
        *std::ranges::find(rect->mParent->mChildren, old) = rect;
    for (Transform* child : rect->mChildren)
        child->mParent = rect;
    rect->LocalRotation = old->LocalRotation;
    rect->LocalScale = old->LocalScale;
    rect->SetLocalPosition(old->LocalPosition());

    // The new node is in place before the old one goes, so the object has a valid node throughout.
    // References to the old node must be fetched again after this.
    mComponents.front() = mNode = rect;
    DestroyNow(old);
    return *rect;
}

void GameObject::SetActive(bool active) {
    mActiveSelf = active;
    RefreshActive();
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    // An object has exactly one node, so asking for a node type returns or upgrades that one
    // instead of adding a second.
    if (&type == &RectTransform::StaticType())
        return EnsureRectNode();
    if (&type == &Transform::StaticType())
        return *mNode;
    if (!type.NewComponent)
        throw Support::ArgumentError("{} is not a component that can be added", type.Name);
    if (IsDying())
        throw Support::StateError("cannot add a {} to '{}', which is being destroyed", type.Name, Name());

    Component* component = type.NewComponent();
    // The owner is set only after construction, which is why a component's constructor cannot use
    // it. SyncState comes last, so Awake and OnEnable already find the component in the list; on
    // an active object they run before this method returns.
    component->mOwner = this;
    if (component->NeedsRect())
        EnsureRectNode();
    mComponents.push_back(component);
    component->SyncState();
    return *component;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    const auto found = std::ranges::find_if(mComponents, [&](Component* c) { return c->Type().IsA(type); });
    return found == mComponents.end() ? nullptr : *found;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (Component* component : mComponents) {
        // Climbs the base types, so the name of a base class finds a derived component as well.
        for (const TypeInfo* type = &component->Type(); type; type = type->Base) {
            if (type->Name == typeName)
                return component;
        }
    }
    return nullptr;
}

Component* GameObject::GetComponentInParent(const TypeInfo& type) const {
    // Begins with this object itself and does not ask whether any object is active.
    for (const Transform* node = mNode; node; node = node->Parent()) {
        if (Component* found = node->Owner().GetComponent(type))
            return found;
    }
    return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    Walk(*this, includeInactive, [&](const GameObject& object) {
        found = object.GetComponent(type);
        return found != nullptr;
    });
    return found;
}

std::vector<Component*> GameObject::GetComponentsInChildren(const TypeInfo& type,
                                                            bool includeInactive) const {
    std::vector<Component*> found;
    Walk(*this, includeInactive, [&](const GameObject& object) {
        std::ranges::copy_if(object.mComponents, std::back_inserter(found),
                             [&](Component* component) { return component->Type().IsA(type); });
        // Never ends the walk early, so all matches are collected, parents before their children.
        return false;
    });
    return found;
}

bool GameObject::SendMessage(std::string_view method, const std::string& text) {
    bool received = false;
    for (Behaviour* behaviour : GetComponents<Behaviour>()) {
        // Read again for each receiver, as an earlier one may have deactivated the object or
        // destroyed a component. A receiver that throws counts as having received the message.
        if (mActiveInHierarchy && !behaviour->IsDestroyed() &&
            !Guarded([&] { received |= behaviour->OnMessage(method, text); }))
            received = true;
    }
    return received;
}

// Every OnDisable of the tree comes first; an object's OnDestroy still finds its children and siblings.
void GameObject::TearDown() {
    // The object is dying by now, so this turns the whole subtree inactive and runs its OnDisable
    // callbacks.
    RefreshActive();
    // Walks a copy, because an OnDestroy may remove components from the list.
    for (Component* component : std::vector(mComponents))
        component->NotifyDestroy();
    while (!mNode->mChildren.empty()) {
        Transform* child = mNode->mChildren.back();
        // Happens when a child's OnDestroy destroys its parent. The child is only detached, which
        // still shortens the list, so the loop comes to its end.
        if (child->Owner().IsDying())  // it is being destroyed further up the stack
            child->Attach(nullptr);
        else
            DestroyNow(&child->Owner());
    }
    mNode->Attach(nullptr);
    SetSceneRoot(false);
    // The list is taken away first, so that a component's own teardown finds nothing to erase from
    // the one being walked. The node is among these components and must not be used afterwards.
    const std::vector<Component*> components = std::exchange(mComponents, {});
    for (Component* component : components)
        DestroyNow(component);
}

bool GameObject::IsKeptByHandles() const {
    // A scene root is held by the scene and a child by its parent; an object that is neither lives
    // only as long as handles to it.
    return !mSceneRoot && !mNode->Parent();
}

void GameObject::SetSceneRoot(bool sceneRoot) {
    if (sceneRoot == mSceneRoot)
        return;
    std::vector<GameObject*>& roots = Runtime::Get().Scene().mRoots;
    // Searched from the back. With roots A, B, C and this object B, base() points at C and one
    // less is B. The flag guarantees that the object is listed, without which the erase would be
    // invalid.
    if (sceneRoot)
        roots.push_back(this);
    else
        roots.erase(std::find(roots.rbegin(), roots.rend(), this).base() - 1);
    mSceneRoot = sceneRoot;
}

bool GameObject::IsInScene() const {
    // Only the top object of a tree carries the flag, so the question goes to the root.
    return mNode->Root().Owner().mSceneRoot;
}

// All flags of the tree are right before the first callback runs.
void GameObject::RefreshActive() {
    std::vector<Component*> affected;
    RefreshActiveFlags(affected);
    SyncComponents(affected);
}

void GameObject::SyncComponents(const std::vector<Component*>& components) {
    for (Component* component : components) {
        // Comes before SyncState, so a behaviour's routines are stopped by the time its OnDisable
        // runs.
        if (!component->Owner().mActiveInHierarchy)
            component->OnOwnerDeactivated();
        component->SyncState();
    }
}

void GameObject::RefreshActiveFlags(std::vector<Component*>& affected) {
    const Transform* parent = mNode->Parent();
    const bool active =
        mActiveSelf && !IsDying() && (parent ? parent->Owner().mActiveInHierarchy : mSceneRoot);
    // Descendants derive their flag from this one, so if it stays the same there is nothing to
    // update below.
    if (active == mActiveInHierarchy)
        return;
    // Set before the recursion, since the children read it. If a parent wakes, a child whose own
    // flag is off stays inactive, and its subtree is left out.
    mActiveInHierarchy = active;
    affected.insert(affected.end(), mComponents.begin(), mComponents.end());
    for (Transform* child : mNode->Children())
        child->Owner().RefreshActiveFlags(affected);
}

}  // namespace Engine
